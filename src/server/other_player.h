#pragma once
// Another player's stored state, as a request that concerns them reads it, and changes and writes
// it back within its own transaction. The state is read as stored (its tracks packed), so written
// back it keeps what it held; only the document changes, never the columns beside it.

#include "server/player_state.h"
#include "server/request_context.h"
#include "server/storage/player_store.h"

#include <optional>
#include <string>

namespace ombrel::server {

struct OtherPlayer {
    storage::PlayerRow row;
    PlayerState state;

    void Save(RequestContext& context);
};

// Another player by id; nothing for the caller themself, an id no player holds or one too long
// to be an id.
std::optional<OtherPlayer> LoadOther(RequestContext& context, const std::string& userId);

// Only the state, to read: a player the caller names, who may be the caller.
std::optional<PlayerState> ReadPlayer(RequestContext& context, const std::string& userId);

}  // namespace ombrel::server
