#pragma once
// The record a finished battle leaves for the history and the replay TV. Each participant's
// result report writes that participant's side as it stood before the battle (name, trophies,
// level, deck, squad badge), their stars and their trophy change; the first report also writes
// the opponent, a bot or a player who has not reported yet, from what the server knows of them.

#include "server/request_context.h"
#include "server/storage/match_store.h"

#include <cstdint>
#include <string>

namespace ombrel::server {

struct ReportedSide {
    bool host = true;
    std::int32_t stars = 0;
    std::int32_t rivalStars = 0;
    std::int32_t rankingReward = 0;
    std::int32_t simId = 0;
    std::string gameMode;  // as settled: ONLINE, ONLINE_BOT, ONLINE_EVENT_BOT, FRIENDLY, ...
};

// `match` is the match as loaded before this report settled it. Call after the caller's rewards
// are in their state.
void RecordBattleSide(RequestContext& context, const storage::MatchRow& match, const ReportedSide& side);

}  // namespace ombrel::server
