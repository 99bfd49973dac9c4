#pragma once
// What a finished friendly battle leaves in the chat of the squad both players belong to: one
// result line naming the match and both players, which the squad's chat shows as a row with the
// battle's details and replay.

#include "server/request_context.h"

#include <string>

namespace ombrel::server {

// Posts the result of a friendly battle once, when its first side reports. Nothing when the two
// players are not members of one squad.
void PostSquadFriendlyResult(RequestContext& context, const std::string& matchId, const std::string& hostId,
                             const std::string& guestId);

}  // namespace ombrel::server
