/*
 * Loads a stored player by id and parses the row's document into a PlayerState. LoadOther keeps
 * the row beside the state so that Save can write the document back under the same id, while
 * ReadPlayer returns the state alone.
 */
#include "server/other_player.h"

#include "core/io/json_mapping.h"

namespace ombrel::server {
namespace {

// Counted in bytes; an empty or longer id gives nothing without a store lookup.
constexpr std::size_t kLongestId = 96;

}  // namespace

void OtherPlayer::Save(RequestContext& context) {
    row.document = io::RecordToText(state);
    context.store.UpdateDocument(row.userId, row.document);
}

std::optional<OtherPlayer> LoadOther(RequestContext& context, const std::string& userId) {
    if (userId == context.userId) return std::nullopt;
    auto row = userId.empty() || userId.size() > kLongestId ? std::nullopt : context.store.LoadPlayer(userId);
    if (!row) return std::nullopt;
    auto state = io::ParseRecord<PlayerState>(row->document, "player");
    return OtherPlayer{std::move(*row), std::move(state)};
}

std::optional<PlayerState> ReadPlayer(RequestContext& context, const std::string& userId) {
    auto row = userId.empty() || userId.size() > kLongestId ? std::nullopt : context.store.LoadPlayer(userId);
    if (!row) return std::nullopt;
    return io::ParseRecord<PlayerState>(row->document, "player");
}

}  // namespace ombrel::server
