#pragma once
// The bot that takes an unanswered room. It passes for a player of about the caller's strength:
// a human-looking name, a ranking near the caller's, eight catalogue cards and two turrets at
// the caller's level. A bot id always contains "BOT", and the same id always gives the same bot,
// so its profile can be shown later.

#include "protocol/battle_replies.h"
#include "protocol/player_info.h"

#include <string>

namespace ombrel::server {

struct GameConfig;

protocol::PlayerJoinedData MakeBot(const GameConfig& config, const protocol::PlayerInfo& caller,
                                   const std::string& botId);

}  // namespace ombrel::server
