/*
 * Keeps entries in a list, newest at the front, and finds them by user through a map of list
 * iterators. Both change together, so no iterator outlives its entry.
 */
#include "server/player_cache.h"

namespace ombrel::server {

std::optional<PlayerCache::Kept> PlayerCache::Take(const std::string& userId, std::int64_t revision) {
    auto found = byUser_.find(userId);
    if (found == byUser_.end()) return std::nullopt;
    auto entry = found->second;
    byUser_.erase(found);
    std::optional<Kept> kept;
    if (entry->revision == revision) kept = std::move(entry->kept);
    // A revision mismatch drops the entry too, for it is stale.
    entries_.erase(entry);
    return kept;
}

void PlayerCache::Keep(const std::string& userId, std::int64_t revision, std::string document,
                       PlayerState state) {
    if (capacity_ == 0) return;
    if (auto found = byUser_.find(userId); found != byUser_.end()) {
        entries_.erase(found->second);
        byUser_.erase(found);
    }
    entries_.push_front({userId, revision, {std::move(document), std::move(state)}});
    byUser_[userId] = entries_.begin();
    if (entries_.size() > capacity_) {
        // The map goes first, for its key is read from the entry pop_back destroys.
        byUser_.erase(entries_.back().userId);
        entries_.pop_back();
    }
}

}  // namespace ombrel::server
