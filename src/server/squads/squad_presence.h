#pragma once
// What a squad hears of a member's presence, for the connection and battle handlers outside the
// squad rules: whether the member is in the game and whether in a battle, as status lines that
// are pushed to the members and never stored, and the end of a challenge whose owner's line has
// gone, since only its owner could withdraw it.

#include "server/request_context.h"

namespace ombrel::server {

// Each does nothing for a player in no squad.
void TellSquadOnline(RequestContext& context, bool online);
void TellSquadInsideMatch(RequestContext& context, bool insideMatch);
void WithdrawChallengeOfGonePlayer(RequestContext& context);

}  // namespace ombrel::server
