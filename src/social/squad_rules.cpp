/*
 * Turns plain numbers and protocol records into decisions and short texts for the squad screens,
 * with no widget or state of its own. A donation passes through DonationState: InitialStatus
 * judges the row before a click, then Click judges each click and is the one function here that
 * changes its argument, by raising the unsent batch. Timestamps come in as milliseconds and are
 * cut to whole seconds before any comparison. Missing records or empty tables give false, a null
 * pointer or an empty optional, so callers must test the result.
 */
#include "social/squad_rules.h"

#include <algorithm>

namespace ombrel::social {
namespace {

int RarityOrder(protocol::E_CardRarity rarity) {
    return static_cast<int>(rarity);
}

}  // namespace

bool PlayerHasSquad(const protocol::PlayerSquad* squad) {
    if (!squad) return false;
    const std::string& id = squad->SquadID;
    return !id.empty() && id != protocol::kNoSquad && id != " ";
}

// Kicking and demoting need a strictly higher viewer rank, so nobody acts on an equal or on
// themselves. Promoting also needs the new rank to stay below the viewer's: a co-leader (2) may
// raise a member (0 < 1) but not a promoted one (1 < 1 fails). A leader (3) may raise either of
// those, yet no co-leader, because the member must be under rank 2.
MemberActions ActionsFor(int viewerRank, int memberRank) {
    MemberActions actions;
    actions.kick = memberRank < viewerRank;
    actions.promote = memberRank < kCoLeaderRank && memberRank < viewerRank - 1;
    actions.demote = memberRank > kMemberRank && memberRank < viewerRank;
    return actions;
}

// The largest unit that is not zero wins and the rest is cut off: 93,600 seconds reads "1d", not a
// day and two hours. A time ahead of nowMs gives no positive part, so it also yields nothing.
std::optional<std::string> AgeText(std::int64_t nowMs, std::int64_t thenMs) {
    const std::int64_t seconds = (nowMs - thenMs) / 1000;
    const std::int64_t days = seconds / 86400, hours = seconds % 86400 / 3600, minutes = seconds % 3600 / 60;
    if (days > 0) return std::to_string(days) + "d";
    if (hours > 0) return std::to_string(hours) + "h";
    if (minutes > 0) return std::to_string(minutes) + "m";
    return std::nullopt;
}

std::string LastSeenText(std::int64_t nowMs, std::int64_t lastSeenMs) {
    return AgeText(nowMs, lastSeenMs).value_or("1m");
}

// The result points into config, so it is good only while that table stays unchanged. A negative
// arena reads the first entry.
const protocol::DonationsArenasInfo* LimitsForArena(const protocol::SquadsConfigData& config, int arena) {
    const auto& limits = config.ArenaLimits;
    if (limits.empty()) return nullptr;
    return &limits[static_cast<std::size_t>(std::clamp(arena, 0, static_cast<int>(limits.size()) - 1))];
}

int DonationWeight(bool common) {
    return common ? 1 : kRareDonationWeight;
}

DonateStatus InitialStatus(const DonationState& s) {
    if (s.ownRequest) return DonateStatus::OWN_DONATION;
    if (s.owned <= 0) return DonateStatus::NO_CARDS;
    if (s.alreadyGiven >= s.perRequestLimit) return DonateStatus::MAX_CARDS_SLOT;
    // A rare card needs ten free places in the budget.
    if (s.dailyUsed >= s.dailyLimit || (!s.common && s.dailyUsed + kRareDonationWeight >= s.dailyLimit))
        return DonateStatus::MAX_CARDS_DAILY;
    return DonateStatus::ACTIVE;
}

// An accepted click already reports the state that the next click would meet. With a limit of 4
// and 2 given, the first click leaves 3 and stays ACTIVE; the second reaches 4 and is accepted
// with MAX_CARDS_SLOT.
ClickResult Click(DonationState& s) {
    const int weight = DonationWeight(s.common);
    ClickResult result;
    const bool roomInRequest = s.batch + s.alreadyGiven < s.perRequestLimit;
    if (roomInRequest && weight * s.batch + s.dailyUsed < s.dailyLimit &&
        s.received + s.batch < s.requested && s.batch < s.owned) {
        ++s.batch;
        result.accepted = true;
        if (s.batch + s.alreadyGiven >= s.perRequestLimit)
            result.after = DonateStatus::MAX_CARDS_SLOT;
        else if (weight * s.batch + s.dailyUsed >= s.dailyLimit)
            result.after = DonateStatus::MAX_CARDS_DAILY;
        else if (s.owned - s.batch <= 0)
            result.after = DonateStatus::NO_CARDS;
        else if (s.batch + s.received >= s.requested)
            result.after = DonateStatus::NONE;
        return result;
    }
    if (!roomInRequest)
        result.after = DonateStatus::MAX_CARDS_SLOT;
    else if (s.batch >= s.owned)
        result.after = DonateStatus::NO_CARDS;
    else if (s.received + s.batch >= s.requested)
        result.after = DonateStatus::NONE;
    else
        result.after = DonateStatus::MAX_CARDS_DAILY;
    return result;
}

std::vector<protocol::PlayerUnitData> RequestableCards(const std::vector<protocol::PlayerUnitData>& owned,
                                                       const std::vector<protocol::UnitData>& catalogue,
                                                       int maxUnitLevel) {
    struct Entry {
        protocol::PlayerUnitData card;
        // Points into the catalogue to spare a copy; the entries live no longer than this call.
        const protocol::UnitData* unit;
    };
    std::vector<Entry> eligible;
    for (const auto& card : owned) {
        auto unit = std::find_if(catalogue.begin(), catalogue.end(),
                                 [&](const auto& u) { return u.ID == card.UnitID; });
        if (unit == catalogue.end() || !unit->Collectable || card.UnitLevel == maxUnitLevel) continue;
        if (unit->RarityEnum != protocol::E_CardRarity::COMMON &&
            unit->RarityEnum != protocol::E_CardRarity::RARE)
            continue;
        eligible.push_back({card, &*unit});
    }
    std::stable_sort(eligible.begin(), eligible.end(), [](const Entry& a, const Entry& b) {
        if (a.unit->RarityEnum != b.unit->RarityEnum)
            return RarityOrder(a.unit->RarityEnum) < RarityOrder(b.unit->RarityEnum);
        return a.unit->EnergyCost < b.unit->EnergyCost;
    });
    std::vector<protocol::PlayerUnitData> cards;
    for (auto& entry : eligible)
        cards.push_back(entry.card);
    return cards;
}

std::optional<Cooldown> RequestCooldown(std::int64_t nowMs, std::int64_t lastRequestMs, int hoursReset,
                                        int secondsPerCore) {
    const std::int64_t elapsed = (nowMs - lastRequestMs) / 1000;
    const std::int64_t total = std::int64_t{hoursReset} * 3600;
    if (lastRequestMs <= 0 || elapsed >= total) return std::nullopt;
    Cooldown cooldown;
    cooldown.remainingSeconds = total - elapsed;
    cooldown.hours = static_cast<int>(cooldown.remainingSeconds / 3600);
    cooldown.minutes = static_cast<int>(cooldown.remainingSeconds % 3600 / 60);
    // At least one second per core, so that a zero rate cannot divide by zero.
    const std::int64_t perCore = std::max(1, secondsPerCore);
    // Rounds up, so a started block costs a whole core: at 600 seconds per core, 25,200 seconds
    // cost 42 and 25,201 cost 43.
    cooldown.cores = static_cast<int>((cooldown.remainingSeconds + perCore - 1) / perCore);
    return cooldown;
}

}  // namespace ombrel::social
