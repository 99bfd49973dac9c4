#pragma once
// Brings a player's stored state up to the calendar before a request is served: a new day
// renews the daily offers and lifts the victory chest's limit, a new event clears the event
// ladder, and the tracks of the season pass and the horde are laid out when missing. Season
// endings and new missions are settled only when the player downloads their state, because the
// client shows them only then.

#include "server/request_context.h"

#include <cstdint>

namespace ombrel::server {

void KeepUp(RequestContext& context);

// Fills the missions and renews the supplies of a new day; for a login's first download also
// ends a finished season and returns whether one ended.
struct DownloadNews {
    bool seasonChanged = false;
    std::int32_t lastSeasonBankGold = 0;
};
void RefreshMissions(RequestContext& context);
DownloadNews SettleForDownload(RequestContext& context);

// The shop's daily offers for a day, the same for every request of that day.
void RollDailyOffers(RequestContext& context, std::int32_t day);

// A fresh mission for the player, not among those held or recently seen.
protocol::Mission NewMission(RequestContext& context);

}  // namespace ombrel::server
