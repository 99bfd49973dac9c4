#pragma once
// Who is in the game and who is in a battle, as friends and squad mates hear of it.

#include "server/request_context.h"

namespace ombrel::server {

// The player's game connection has gone without a goodbye: the player is out of the game and
// out of any battle, and a squad challenge only the player could withdraw is withdrawn.
void GoOffline(RequestContext& context);
// The same game takes its login up again: a player the drop took out of the game is back in it.
// Battles are not given back: one that ended meanwhile would leave the player shown in it.
void ComeBack(RequestContext& context);

}  // namespace ombrel::server
