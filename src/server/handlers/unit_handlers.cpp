// Cards: upgrades at the tables' prices with the player's experience and level-ups, the
// new-card mark, the upgrade tutorial, and the horde's special units (bought, equipped, used).

#include "core/io/json_access.h"
#include "server/game_config.h"
#include "server/handlers/handler_table.h"
#include "server/handlers/reply_wrap.h"
#include "server/request_error.h"
#include "server/rewards.h"

#include <algorithm>

namespace ombrel::server {
namespace {

// UpdateUnitTutorial accepts steps 0 to 10 inclusive.
constexpr std::int64_t kLastUpgradeTutorialStep = 10;
// EquipSpecialUnit finds the other slot as 1 - slot, so that line holds only while there are
// exactly two.
constexpr std::int64_t kSpecialUnitSlots = 2;

// Collects every entry with this id, since the list may hold duplicates. The result is never
// empty, so callers may take front() unchecked. The pointers reach into UnlockedUnits and go stale
// once that vector grows.
std::vector<protocol::PlayerUnitData*> OwnedEntries(RequestContext& context, const std::string& unitId) {
    std::vector<protocol::PlayerUnitData*> entries;
    for (auto& unit : context.player.units.UnlockedUnits)
        if (unit.UnitID == unitId) entries.push_back(&unit);
    if (entries.empty()) throw Refused(unitId + " is not owned");
    return entries;
}

// The last row that fits wins: rows of another rarity, or too short for the step, are passed over.
// With rows {5, 10} and {7} for one rarity, step 0 gives 7 and step 1 gives 10; step 2 gives no
// value.
std::optional<std::int32_t> TableValue(const std::vector<protocol::RarityInfo>& table,
                                       const std::string& rarity, std::int32_t step) {
    std::optional<std::int32_t> value;
    for (const auto& row : table)
        if (row.Rarity == rarity && step >= 0 && static_cast<std::size_t>(step) < row.Values.size())
            value = row.Values[static_cast<std::size_t>(step)];
    return value;
}

std::string UpdateUnitLevel(RequestContext& context) {
    std::string unitId = context.Text("UNIT_ID");
    const protocol::UnitData* unit = context.config.FindUnit(unitId);
    if (!unit) throw Refused(unitId + " is not a card");
    auto entries = OwnedEntries(context, unitId);
    auto& info = context.player.info;
    const std::string rarity = unit->Rarity;
    // The first entry speaks for all duplicates: its level picks the prices and its card count
    // decides whether they can be paid.
    std::int32_t level = entries.front()->UnitLevel;
    // Price lists count from the rarity's starting level, not from level 0: a card at level 5
    // whose rarity starts at 3 is at step 2, the third price.
    std::int32_t step = level - GameConfig::StartingLevel(rarity);
    const auto& cardCosts = context.config.cardCost.CardUpgradeCost;

    protocol::UnitUpgrdeOutputData reply;
    reply.CurrentPlayerLevel = info.Level;
    // A stored level below the rarity's start makes the step negative; that has to be caught
    // before the cast to an unsigned index below.
    if (level >= context.config.MaxUnitLevel() || step < 0 ||
        static_cast<std::size_t>(step) >= cardCosts.size())
        return WrapRecord("UnitUpgradeData", reply);
    std::int32_t cards = cardCosts[static_cast<std::size_t>(step)];
    // A rarity without a value for this step costs no gold and gives no experience, whereas a step
    // without a card cost has already ended the request.
    std::int32_t gold = TableValue(context.config.goldCost.CardUpgradeGoldCost, rarity, step).value_or(0);
    std::int32_t xp = TableValue(context.config.upgradeXp.CardUpgradeXP, rarity, step).value_or(0);
    // Too few cards or too little gold is an answer, not a fault: the card stays as it was.
    if (entries.front()->UnitAmount < cards || info.SoftCurrency < gold)
        return WrapRecord("UnitUpgradeData", reply);

    // The balance was compared with the price just above, so the result of Spend is not looked at
    // here.
    Spend(info.SoftCurrency, gold);
    // Duplicates get the same change, so entries that agree go on agreeing.
    for (auto* entry : entries) {
        entry->UnitLevel += 1;
        entry->UnitAmount -= cards;
    }
    // Added in 64 bits and capped: 2147483600 plus 100 is stored as 2147483647 instead of
    // overflowing.
    info.Experience =
        static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{info.Experience} + xp, INT32_MAX));
    reply.UpgradeSuccessful = true;
    reply.IncreasedExp = xp;
    reply.SoftCurrencySpent = gold;
    reply.UnitCardsSpent = cards;
    // Runs after the experience is stored and the reply's own fields are set. The player's level
    // is then read again, because the value put in the reply at the start may be out of date.
    LevelUp(context, reply);
    reply.CurrentPlayerLevel = info.Level;
    return WrapRecord("UnitUpgradeData", reply);
}

// Clears the mark on all duplicates; repeating the request changes nothing, and a card that is not
// owned is refused by OwnedEntries.
std::string UpdateUnitNovelty(RequestContext& context) {
    for (auto* entry : OwnedEntries(context, context.Text("UNIT_ID")))
        entry->IsNew = false;
    return "{}";
}

std::string UpdateUnitTutorial(RequestContext& context) {
    auto step = static_cast<std::int32_t>(context.Number("TUTORIAL_STEP", 0, kLastUpgradeTutorialStep));
    auto& info = context.player.info;
    // Only a lower step is refused, so a repeat of the current one passes, and steps may be
    // skipped.
    if (step < info.TutorialUnitUpgradeStep) throw Refused("the upgrade tutorial cannot go back");
    info.TutorialUnitUpgradeStep = step;
    return "{}";
}

// The reference points into the loaded configuration, so nothing is copied. Throws for an unknown
// id, which lets EquipSpecialUnit call it purely as a check.
const protocol::SpecialUnitData& SpecialUnitOf(RequestContext& context, const std::string& id) {
    const auto& specials = context.config.horde.SpecialUnits;
    auto it =
        std::find_if(specials.begin(), specials.end(), [&](const auto& s) { return s.SpecialUnitID == id; });
    if (it == specials.end()) throw Refused(id + " is not a special unit");
    return *it;
}

// Null means there is no entry at all; a found entry may still have an Amount of 0, so callers
// test both. The pointer is good until SpecialUnits grows.
protocol::PlayerSpecialUnits* Held(RequestContext& context, const std::string& id) {
    protocol::PlayerSpecialUnits* found = nullptr;
    for (auto& unit : context.player.horde.SpecialUnits)
        if (unit.SpecialUnitID == id) found = &unit;  // the last entry holds, as on the client
    return found;
}

// Writes the horde as it stands now, so callers make their changes first. The two sums appear only
// under PurchaseUnitOutput; for other keys they are ignored.
std::string HordeReply(std::string_view key, RequestContext& context, std::int32_t gold, std::int32_t cores) {
    std::string body = "{\"PlayerHorde\":" + io::RecordToText(context.player.horde);
    if (key == "PurchaseUnitOutput")
        body += ",\"GoldSpent\":" + std::to_string(gold) + ",\"CoresSpent\":" + std::to_string(cores);
    return WrapJson(key, body + "}");
}

std::string PurchaseSpecialUnit(RequestContext& context) {
    std::string id = context.Text("SPECIAL_UNIT_ID");
    const auto& special = SpecialUnitOf(context, id);
    auto& info = context.player.info;
    if (special.CanUseAds) {
        // A video unit is earned by watched videos: each request counts one, and the needed
        // number is reached for a copy. Pass owners need half, in whole videos.
        std::int32_t needed =
            std::max(1, info.SeasonPass ? special.CurrencyAmount / 2 : special.CurrencyAmount);
        auto* counted = Held(context, id);
        if (!counted)
            counted = &context.player.horde.SpecialUnits.emplace_back(protocol::PlayerSpecialUnits{id, 0, 0});
        // With a CurrencyAmount of 5, a pass owner needs 2 videos: the first request leaves
        // AdsUsed at 1, the second resets it to 0 and adds a copy. The >= also covers a count
        // already past the target, as when a pass halves it midway; the surplus is dropped.
        if (++counted->AdsUsed >= needed) {
            counted->AdsUsed = 0;
            ++counted->Amount;
        }
        return HordeReply("PurchaseUnitOutput", context, 0, 0);
    }
    // Any other currency name is charged as soft currency, at full price even with a pass. A pass
    // turns 25 cores into 12.
    bool cores = special.Currency == "HARD_CURRENCY";
    // Pass owners pay half, in whole cores.
    std::int32_t price = cores && info.SeasonPass ? special.CurrencyAmount / 2 : special.CurrencyAmount;
    // Payment comes before the entry is created, so a refused purchase leaves the horde untouched.
    if (!Spend(cores ? info.HardCurrency : info.SoftCurrency, price))
        throw Refused("not enough to buy " + id);
    auto* held = Held(context, id);
    if (!held) held = &context.player.horde.SpecialUnits.emplace_back(protocol::PlayerSpecialUnits{id, 0, 0});
    ++held->Amount;
    return HordeReply("PurchaseUnitOutput", context, cores ? 0 : price, cores ? price : 0);
}

std::string EquipSpecialUnit(RequestContext& context) {
    std::string id = context.Text("SPECIAL_UNIT_ID");
    auto slot = static_cast<std::size_t>(context.Number("SLOT_NUMBER", 0, kSpecialUnitSlots - 1));
    // Called only for its refusal of unknown ids; the result is not needed.
    SpecialUnitOf(context, id);
    auto* held = Held(context, id);
    if (!held || held->Amount <= 0) throw Refused(id + " is not held");
    auto& horde = context.player.horde;
    if (slot == 1 && horde.CurrentHordeLevel < context.config.horde.HordeLevelUnlockSecondSpecialUnit)
        throw Refused("the second special unit opens at a higher horde level");
    // Brings the list to exactly two places, filling new ones with "NONE", so both indexes below
    // exist whatever was stored.
    horde.EquipedSpecialUnits.resize(kSpecialUnitSlots, "NONE");
    // One unit cannot fill both slots, however many copies are held. Equipping it again in its own
    // slot is accepted.
    if (horde.EquipedSpecialUnits[1 - slot] == id) throw Refused(id + " is already equipped");
    horde.EquipedSpecialUnits[slot] = id;
    return "{}";
}

std::string UseSpecialUnit(RequestContext& context) {
    auto slot = static_cast<std::size_t>(context.Number("SLOT_NUMBER", 0, kSpecialUnitSlots - 1));
    auto& horde = context.player.horde;
    horde.EquipedSpecialUnits.resize(kSpecialUnitSlots, "NONE");
    std::string id = horde.EquipedSpecialUnits[slot];
    // "NONE" marks an empty slot and is never looked up as an id.
    auto* held = id == "NONE" ? nullptr : Held(context, id);
    if (!held || held->Amount <= 0) throw Refused("no special unit is ready in that slot");
    // Using the last copy empties the slot, but the entry stays in the horde with Amount 0 and so
    // keeps its count of watched videos.
    if (--held->Amount == 0) horde.EquipedSpecialUnits[slot] = "NONE";
    return HordeReply("UseSpecialUnitOutput", context, 0, 0);
}

}  // namespace

// The handlers have internal linkage, so this table is the only way to reach them: one not added
// here is never called.
void AddUnitHandlers(HandlerTable& table) {
    table.Add("UPDATE_UNIT_LEVEL", UpdateUnitLevel);
    table.Add("UPDATE_UNIT_NOVELTY", UpdateUnitNovelty);
    table.Add("UPDATE_UNIT_TUTORIAL", UpdateUnitTutorial);
    table.Add("PURCHASE_SPECIAL_UNIT", PurchaseSpecialUnit);
    table.Add("EQUIP_SPECIAL_UNIT", EquipSpecialUnit);
    table.Add("USE_SPECIAL_UNIT", UseSpecialUnit);
}

}  // namespace ombrel::server
