#pragma once
// The player's own squad as the downloads show it: the looks, members, applicants (for promoted
// members and above), the stored chat and the open requests, with the player's own rank and
// counters. Donations that arrived while the player was away are shown once.

#include "protocol/squad_records.h"
#include "server/request_context.h"

namespace ombrel::server {

protocol::PlayerSquad OwnSquadForDownload(RequestContext& context);

}  // namespace ombrel::server
