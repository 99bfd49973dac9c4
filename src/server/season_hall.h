#pragma once
// The hall of fame of finished seasons. The first request served after a season ended writes down
// that season's best players before anyone's trophies are reset (a reset waits for each player's
// next download), so the hall shows the standings as the season closed. The seasons' download
// carries the hall, oldest season first.

#include "protocol/world_records.h"
#include "server/request_context.h"

#include <vector>

namespace ombrel::server {

inline constexpr int kHallOfFamePlayers = 10;

void RecordFinishedSeason(RequestContext& context);
std::vector<protocol::SeasonTopPlayers> HallOfFame(RequestContext& context);

}  // namespace ombrel::server
