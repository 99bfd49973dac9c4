#pragma once
// What a squad hears of a member's progress, for the handlers outside the squad rules: the season
// pass bought, which gifts cores to every other member, and new trophies and arena (after a
// battle, the tutorial or a season's reset), with a notice in the chat when the arena is a new one.

#include "server/request_context.h"

namespace ombrel::server {

// Each does nothing for a player in no squad. Both are called once the caller's own state holds
// the change.
void TellSquadSeasonPass(RequestContext& context);
void TellSquadRanking(RequestContext& context, bool promoted);

}  // namespace ombrel::server
