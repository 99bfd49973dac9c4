#pragma once
// Everything the server keeps about one player, stored as one document: the records the client
// downloads, in the form it downloads them.

#include "protocol/card_records.h"
#include "protocol/chest_records.h"
#include "protocol/player_info.h"

#include <boost/describe/class.hpp>

namespace ombrel::server {

struct PlayerState {
    protocol::PlayerInfo info;
    protocol::PlayerChests chests;
    protocol::PlayerUnits units;
};
BOOST_DESCRIBE_STRUCT(PlayerState, (), (info, chests, units))

struct GameConfig;

// A new player: tutorial step 0, arena 0, four empty chest slots and the starting decks.
PlayerState NewPlayerState(const GameConfig& config, const std::string& userId, std::int64_t nowMs);

}  // namespace ombrel::server
