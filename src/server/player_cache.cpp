#include "server/player_cache.h"

namespace ombrel::server {

std::optional<PlayerState> PlayerCache::Take(const std::string& userId, const std::string& document) {
    auto found = byUser_.find(userId);
    if (found == byUser_.end()) return std::nullopt;
    auto entry = found->second;
    byUser_.erase(found);
    std::optional<PlayerState> state;
    if (entry->document == document) state = std::move(entry->state);
    entries_.erase(entry);
    return state;
}

void PlayerCache::Keep(const std::string& userId, std::string document, PlayerState state) {
    if (capacity_ == 0) return;
    if (auto found = byUser_.find(userId); found != byUser_.end()) {
        entries_.erase(found->second);
        byUser_.erase(found);
    }
    entries_.push_front({userId, std::move(document), std::move(state)});
    byUser_[userId] = entries_.begin();
    if (entries_.size() > capacity_) {
        byUser_.erase(entries_.back().userId);
        entries_.pop_back();
    }
}

}  // namespace ombrel::server
