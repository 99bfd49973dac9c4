#pragma once
// What a handler sees of one request: the caller's state (changes are stored when the handler
// returns), the configuration, the time, and checked access to the request's attributes.

#include "core/enum_names.h"
#include "protocol/event_request.h"
#include "server/game_config.h"
#include "server/player_state.h"
#include "server/request_error.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace ombrel::server {

namespace storage {
class Database;
class PlayerStore;
}  // namespace storage

// A message for another player, pushed once the request's changes are committed.
struct Outgoing {
    std::string userId;
    std::string data;  // the "data" object's JSON text
};

struct RequestContext {
    const GameConfig& config;
    storage::Database& database;
    storage::PlayerStore& store;
    const protocol::EventRequest& request;
    std::string userId;
    std::int64_t nowMs = 0;
    bool sandboxStore = false;
    PlayerState& player;
    std::mt19937_64& random;
    std::vector<Outgoing>& outbox;

    // The attribute, which must be present and of its kind; numbers within [min, max].
    std::int64_t Number(std::string_view name, std::int64_t min, std::int64_t max) const;
    std::string Text(std::string_view name) const;
    // A text attribute that must be the name of a member of E.
    template <class E>
    E Member(std::string_view name) const;
    // A uniform draw from [min, max].
    std::int64_t Draw(std::int64_t min, std::int64_t max) const;
};

template <class E>
E RequestContext::Member(std::string_view name) const {
    std::string text = Text(name);
    auto member = EnumFromName<E>(text);
    if (!member) throw BadRequest(std::string(name) + ": \"" + text + "\" is not a known name");
    return *member;
}

}  // namespace ombrel::server
