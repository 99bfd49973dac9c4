#pragma once
// The squad screens' rules, apart from any widget: who may do what to whom, how old a line or a
// last visit reads, what one click on a request row may add to the batch, which cards may be
// asked for and in what order, and what an early request costs.

#include "protocol/card_records.h"
#include "protocol/meta_records.h"
#include "protocol/squad_records.h"
#include "protocol/unit_records.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ombrel::social {

inline constexpr int kMemberRank = 0;
inline constexpr int kPromotedRank = 1;
inline constexpr int kCoLeaderRank = 2;
inline constexpr int kLeaderRank = 3;
inline constexpr int kMostMembers = 50;
// A rare card weighs this much against the daily donation budget; a common card one.
inline constexpr int kRareDonationWeight = 10;

// A squad record that names a squad (not empty, "NONE" or a single space).
bool PlayerHasSquad(const protocol::PlayerSquad* squad);

// The actions a member row offers, for the viewer's rank and the member's.
struct MemberActions {
    bool kick = false;
    bool promote = false;
    bool demote = false;
};
MemberActions ActionsFor(int viewerRank, int memberRank);

// "3d", "5h", "12m" for the span since `thenMs`; nothing under a minute.
std::optional<std::string> AgeText(std::int64_t nowMs, std::int64_t thenMs);
// The span since a member was last seen: as AgeText, but "1m" under a minute.
std::string LastSeenText(std::int64_t nowMs, std::int64_t lastSeenMs);

// The donation limits of an arena: beyond the last entry, the last one.
const protocol::DonationsArenasInfo* LimitsForArena(const protocol::SquadsConfigData& config, int arena);

enum class DonateStatus { NONE, ACTIVE, OWN_DONATION, NO_CARDS, MAX_CARDS_SLOT, MAX_CARDS_DAILY };

// What the local player may still give to one request.
struct DonationState {
    bool ownRequest = false;
    int owned = 0;  // copies of the card held
    bool common = true;
    int requested = 0;
    int received = 0;
    int alreadyGiven = 0;     // by the local player to this request
    int perRequestLimit = 0;  // the most one player gives one request
    int dailyUsed = 0;
    int dailyLimit = 0;
    int batch = 0;  // clicked, not yet sent
};
int DonationWeight(bool common);
// Why the row is greyed before any click, or ACTIVE.
DonateStatus InitialStatus(const DonationState& state);
// One click: whether it is taken into the batch, and how the row stands for the next click
// (ACTIVE, a greyed reason, or NONE when the request is simply full).
struct ClickResult {
    bool accepted = false;
    DonateStatus after = DonateStatus::ACTIVE;
};
ClickResult Click(DonationState& state);

// The cards a player may ask for: owned, below the top level, neither epic nor legendary; commons
// first, each rarity by energy cost, ties in the order owned.
std::vector<protocol::PlayerUnitData> RequestableCards(const std::vector<protocol::PlayerUnitData>& owned,
                                                       const std::vector<protocol::UnitData>& catalogue,
                                                       int maxUnitLevel);

// The request cooldown: the time left and its price in cores, nothing when it is over.
struct Cooldown {
    std::int64_t remainingSeconds = 0;
    int hours = 0;
    int minutes = 0;
    int cores = 0;
};
std::optional<Cooldown> RequestCooldown(std::int64_t nowMs, std::int64_t lastRequestMs, int hoursReset,
                                        int secondsPerCore);

}  // namespace ombrel::social
