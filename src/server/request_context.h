#pragma once
// What a handler sees of one request: the caller's state (changes are stored when the handler
// returns), the configuration, the time, and checked access to the request's attributes.

#include "protocol/event_request.h"
#include "server/game_config.h"
#include "server/player_state.h"

#include <cstdint>
#include <string>

namespace ombrel::server {

namespace storage {
class Database;
class PlayerStore;
}

struct RequestContext {
    const GameConfig& config;
    storage::Database& database;
    storage::PlayerStore& store;
    const protocol::EventRequest& request;
    std::string userId;
    std::int64_t nowMs = 0;
    bool sandboxStore = false;
    PlayerState& player;

    // The attribute, which must be present and of its kind; numbers within [min, max].
    std::int64_t Number(std::string_view name, std::int64_t min, std::int64_t max) const;
    std::string Text(std::string_view name) const;
};

}  // namespace ombrel::server
