// Chests: starting a slot's timer, shortening it by an advert, throwing a chest away, lifting
// the victory chest's daily limit, and opening every kind of chest. A chest outside the slots is
// opened only against what the player is owed: stars for the victory chest, the clock for the
// free chest, a price for the shop's chests, and a written entitlement for all the others.

#include "core/io/json_access.h"
#include "core/io/json_mapping.h"
#include "server/game_config.h"
#include "server/handlers/handler_table.h"
#include "server/handlers/reply_wrap.h"
#include "server/request_error.h"
#include "server/rewards.h"

#include <algorithm>

namespace ombrel::server {
namespace {

using protocol::E_ChestFamily;

// The tutorial tops decks up to this many cards, and a deck that already has this many stops the
// topping up.
constexpr std::int32_t kTutorialDeckSize = 8;
// From this step on CompleteTutorialDeck changes nothing.
constexpr std::int32_t kLastTutorialStep = 6;

// Returns a reference into the player's own state, so what a handler assigns through it changes
// the player directly. The index relies on Number keeping the value between 0 and kSlotCount - 1.
protocol::ChestSlotInfo& SlotOf(RequestContext& context, std::string_view attribute) {
    auto index = context.Number(attribute, 0, protocol::PlayerChests::kSlotCount - 1);
    return context.player.chests.Slots[static_cast<std::size_t>(index)];
}

// A chest type the config does not know has an opening time of 0, so it costs nothing to skip.
std::int64_t OpenTimeMs(const RequestContext& context, const protocol::ChestSlotInfo& slot) {
    const auto* chest = context.config.FindChest(slot.ChestType);
    return chest ? static_cast<std::int64_t>(chest->OpenTimeSeconds) * 1000 : 0;
}

// Milliseconds until a slot's chest opens by itself: all of its time while it waits.
std::int64_t RemainingMs(const RequestContext& context, const protocol::ChestSlotInfo& slot) {
    if (slot.ChestStatus != "OPENING") return OpenTimeMs(context, slot);
    // An advert can move the activation back further than the time left, so the result is held at
    // 0. A three-hour chest started one hour ago gives 10,800,000 - 3,600,000 = 7,200,000.
    return std::max<std::int64_t>(0,
                                  slot.ActivationDateTimeStamp + OpenTimeMs(context, slot) - context.nowMs);
}

// Rounds up twice, to whole seconds and then to whole cores, so a started interval is paid in
// full. With a reducer of 600, 1,201,500 ms become 1202 s and then (1202 + 599) / 600 = 3 cores,
// while 0 ms cost 0. The reducer must be above zero.
std::int32_t CoresToSkip(const RequestContext& context, std::int64_t remainingMs) {
    std::int64_t seconds = (remainingMs + 999) / 1000;
    std::int64_t reducer = context.config.chestRates.HardCurrencyTimeReducerSeconds;
    return static_cast<std::int32_t>((seconds + reducer - 1) / reducer);
}

// The status alone is not enough: a chest whose time has run out stays OPENING until it is opened
// or thrown away, and it must not block the next one.
bool IsUnlocking(const RequestContext& context, const protocol::ChestSlotInfo& slot) {
    return slot.ChestStatus == "OPENING" && RemainingMs(context, slot) > 0;
}

// One chest counts down at a time. An empty slot is an error, but a chest that cannot start now
// gets a normal reply with ActivationSuccessful false and the slot's stamp unchanged.
std::string SetChestActive(RequestContext& context) {
    auto& slot = SlotOf(context, "CHEST_SLOT");
    if (slot.ChestType == "NONE") throw Refused("the slot holds no chest");
    const auto& slots = context.player.chests.Slots;
    // The slot itself is left out by address, which works because slots refers to the same array
    // that slot points into; a copy of the array would break the test.
    bool busy = std::any_of(slots.begin(), slots.end(),
                            [&](const auto& s) { return &s != &slot && IsUnlocking(context, s); });
    // A repeated request for a chest already OPENING must not restart its clock, which would also
    // undo an advert's reduction.
    bool success = slot.ChestStatus != "OPENING" && !busy;
    if (success) {
        slot.ChestStatus = "OPENING";
        slot.ActivationDateTimeStamp = context.nowMs;
    }
    nlohmann::json reply = {
        {"ChestActivationData",
         {{"ActivationDateTimeStamp", slot.ActivationDateTimeStamp}, {"ActivationSuccessful", success}}}};
    return reply.dump();
}

// Hurries the chest by moving its start into the past, so RemainingMs and the client see the gain
// without a separate discount: 30 minutes take 1,800,000 ms off the stamp.
std::string ReduceChestTime(RequestContext& context) {
    auto& slot = SlotOf(context, "SLOT_NUMBER");
    if (slot.ChestStatus != "OPENING") throw Refused("only an unlocking chest can be hurried");
    if (slot.AdUsed) throw Refused("this chest has had its advert");
    if (slot.ChestType == "WOODEN") throw Refused("a wooden chest takes no advert");
    // The figures follow the arena stored with the chest, not the one the player is in now.
    ChestFigures figures =
        FiguresOf(context.config, slot.ChestType, slot.ChestArena, context.player.info.SeasonPass);
    slot.ActivationDateTimeStamp -= static_cast<std::int64_t>(figures.adReduceMins) * 60 * 1000;
    slot.AdUsed = true;
    return "{\"ActivationDateTimeStamp\":" + std::to_string(slot.ActivationDateTimeStamp) + "}";
}

// Works whether or not the chest is unlocking, and pays nothing for it. The check for an empty
// slot also keeps FreeSlots from being raised twice for one chest.
std::string DeleteSlotChest(RequestContext& context) {
    auto& slot = SlotOf(context, "SLOT_NUMBER");
    if (slot.ChestType == "NONE") throw Refused("the slot holds no chest");
    slot = EmptySlot();
    // FreeSlots is a count kept beside the slots, so every place that empties a slot has to raise
    // it, as OpenSlot does too.
    ++context.player.chests.FreeSlots;
    return "{}";
}

// Gives back one opening, not the whole day's: with a limit of 3 and 3 opened, the count falls to
// 2 and Decide allows one more. The stars for that chest must still be earned.
std::string ResetVictoryChest(RequestContext& context) {
    auto& chests = context.player.chests;
    if (chests.AdVictoryResetUsed) throw Refused("the victory chest's limit was lifted already today");
    if (chests.CurrentVictoryOpened < context.config.economy.VictoryChestsPerDay)
        throw Refused("the victory chest is not locked");
    chests.AdVictoryResetUsed = true;
    --chests.CurrentVictoryOpened;
    return "{}";
}

// What is being opened and at what price, decided before anything is drawn.
struct Opening {
    std::string type;
    // The arena handed to OpenChest: the recorded one for slot and owed chests, the player's
    // current one for the others.
    std::int32_t arena = 0;
    std::int32_t price = 0;  // cores, always reported in HardCurrencyToForceOpen
};

// Empties the slot before the price is paid, so when GetChestOpenRewards then refuses for lack of
// cores, the player's changes must be dropped with the request.
Opening OpenSlot(RequestContext& context, std::int32_t index, bool force) {
    auto& chests = context.player.chests;
    auto& slot = chests.Slots[static_cast<std::size_t>(index)];
    if (slot.ChestType == "NONE") throw Refused("the slot holds no chest");
    std::int64_t remaining = RemainingMs(context, slot);
    // EarlyOpeningMs is a tolerance: if it were 2000, a chest with 1500 ms left would open free. A
    // chest whose timer was never started is not ready, whatever its opening time.
    bool ready = slot.ChestStatus == "OPENING" && remaining <= context.config.economy.EarlyOpeningMs;
    // Type and arena are copied here because slot is a reference and is overwritten below.
    Opening opening{slot.ChestType, slot.ChestArena, 0};
    if (!ready) {
        if (!force) throw Refused("the chest is still locked");
        // A chest never started can be forced as well, at the price of its full time. Forcing one
        // that is ready costs nothing.
        opening.price = CoresToSkip(context, remaining);
    }
    slot = EmptySlot();
    ++chests.FreeSlots;
    return opening;
}

// Takes one owed chest of the family and type; nothing owed is a refusal.
OwedChest TakeOwed(RequestContext& context, std::string_view family, const std::string& type, bool paid) {
    auto& owed = context.player.book.OwedChests;
    // Paid is part of the match, so a bought chest and a granted one of the same family and type
    // cannot be taken for each other.
    auto it = std::find_if(owed.begin(), owed.end(), [&](const OwedChest& c) {
        return c.Family == family && c.ChestType == type && c.Paid == paid;
    });
    if (it == owed.end()) throw Refused("no " + type + " chest of this kind is owed");
    // Copied before the erase, which leaves the iterator invalid.
    OwedChest taken = *it;
    owed.erase(it);
    return taken;
}

Opening OpenQueuedOffer(RequestContext& context, const std::string& type) {
    // Mission and supply chests are written in the book; chests bought in offers wait in the
    // shop's queue.
    auto& owed = context.player.book.OwedChests;
    // Looks before taking, because TakeOwed throws when it finds nothing and the shop's queue
    // would then never be tried.
    bool inBook = std::any_of(owed.begin(), owed.end(), [&](const OwedChest& c) {
        return c.Family == "DAILY_OFFER" && c.ChestType == type && !c.Paid;
    });
    if (inBook) {
        OwedChest chest = TakeOwed(context, "DAILY_OFFER", type, false);
        return {type, chest.Arena, 0};
    }
    auto& queue = context.player.shop.QueuedOfferChests;
    auto it = std::find_if(queue.begin(), queue.end(),
                           [&](const auto& q) { return q.ChestType == type && q.ChestAmount > 0; });
    if (it == queue.end()) throw Refused("no " + type + " chest is waiting");
    // An entry goes when its last chest is taken: an amount of 2 becomes 1 and stays, an amount of
    // 1 becomes 0 and is erased.
    if (--it->ChestAmount == 0) queue.erase(it);
    return {type, context.player.info.CurrentArena, 0};
}

// The type comes from the request, so the refusal at the end is what limits the shop to these
// three.
std::int32_t ShopPrice(const RequestContext& context, const std::string& type) {
    const auto& rates = context.config.chestRates;
    if (type == "GIANT") return rates.GiantStoreGemsPrice;
    if (type == "MAGICAL") return rates.MagicalStoreGemsPrice;
    if (type == "SUPER_MAGICAL") return rates.SuperMagicalStoreGemsPrice;
    throw Refused("the shop does not sell " + type + " chests");
}

// Checks the claim and uses it up in one go, returning what to draw and its price. In each family
// the checks come before the first change. The request's type is used only by the families that
// must name one.
Opening Decide(RequestContext& context, E_ChestFamily family, const std::string& type, std::int32_t slot,
               bool force, protocol::ChestRewardOutputData& reply) {
    auto& player = context.player;
    auto& chests = player.chests;
    const auto& economy = context.config.economy;
    // Chests outside the slots are asked for with fixed codes in CHEST_SLOT, and a code that does
    // not fit the family is a bad request.
    auto needSlot = [&](std::int32_t code) {
        if (slot != code) throw BadRequest("this chest family opens with CHEST_SLOT " + std::to_string(code));
    };
    switch (family) {
        case E_ChestFamily::SLOT:
            // The range accepted by GetChestOpenRewards also admits the codes of chests outside
            // the slots, and OpenSlot indexes without checking.
            if (slot < 0 || slot >= protocol::PlayerChests::kSlotCount)
                throw BadRequest("CHEST_SLOT must be a slot");
            return OpenSlot(context, slot, force);
        case E_ChestFamily::FREE:
            needSlot(protocol::kFreeChestSlot);
            if (chests.FreeChestNextTimeStamp > context.nowMs + economy.EarlyOpeningMs)
                throw Refused("the free chest is not ready");
            // Counted from now, not from the old stamp, so missed cycles do not pile up: with a
            // four-hour cycle, a chest due at 8:00 and opened at 13:00 is next due at 17:00.
            chests.FreeChestNextTimeStamp =
                context.nowMs +
                static_cast<std::int64_t>(context.config.chestRates.FreeChestCycleSeconds) * 1000;
            reply.NextFreeChestTimeStamp = chests.FreeChestNextTimeStamp;
            return {economy.FreeChestType, player.info.CurrentArena, 0};
        case E_ChestFamily::VICTORY:
            needSlot(protocol::kRewardChestSlot);
            if (chests.VictoryChestProgress < economy.VictoryChestStars)
                throw Refused("the victory chest is not full");
            if (chests.CurrentVictoryOpened >= economy.VictoryChestsPerDay)
                throw Refused("the victory chest is locked for today");
            // Subtracts the cost instead of clearing the count, so spare stars carry over: 13
            // stars at a cost of 10 leave 3.
            chests.VictoryChestProgress -= economy.VictoryChestStars;
            ++chests.CurrentVictoryOpened;
            return {"VICTORY", player.info.CurrentArena, 0};
        case E_ChestFamily::SHOP:
            needSlot(protocol::kBoughtChestSlot);
            // The force flag is the player's consent to pay.
            if (!force) throw BadRequest("a shop chest is bought with cores");
            return {type, player.info.CurrentArena, ShopPrice(context, type)};
        case E_ChestFamily::DAILY_OFFER:
            // This family has two codes: the bought one takes a paid entry from the book, the
            // reward one an unpaid entry or a queued chest.
            if (slot == protocol::kBoughtChestSlot) {
                OwedChest bought = TakeOwed(context, "DAILY_OFFER", type, true);
                return {type, bought.Arena, 0};
            }
            needSlot(protocol::kRewardChestSlot);
            return OpenQueuedOffer(context, type);
        case E_ChestFamily::EVENT:
        case E_ChestFamily::SEASON: {
            needSlot(protocol::kRewardChestSlot);
            // The enum's name is compared with the Family text in the book, so the two spellings
            // must stay the same.
            OwedChest owed = TakeOwed(context, EnumName(family), type, false);
            return {type, owed.Arena, 0};
        }
        case E_ChestFamily::NONE:
            break;
    }
    throw BadRequest("CHEST_FAMILY names no family of chests");
}

// Picks cards in config order that the player does not own and no deck holds. Decks of six cards
// get two; fewer come back if the config runs out of fitting units.
std::vector<std::string> TutorialCardsToAdd(RequestContext& context) {
    auto& player = context.player;
    auto& decks = player.units.Decks;
    if (decks.empty()) return {};
    std::size_t smallest = decks.front().DeckUnits.size();
    for (const auto& deck : decks) {
        // A deck that is full or fuller than the others leaves the decks as they are.
        if (deck.DeckUnits.size() >= static_cast<std::size_t>(kTutorialDeckSize)) return {};
        smallest = std::min(smallest, deck.DeckUnits.size());
    }
    std::vector<std::string> added;
    for (const auto& unit : context.config.units) {
        if (smallest + added.size() >= static_cast<std::size_t>(kTutorialDeckSize)) break;
        if (unit.Type == "TURRET" || !IsCard(unit) || unit.Arena > 1 || OwnsUnit(player, unit.ID)) continue;
        bool inDeck = std::any_of(decks.begin(), decks.end(), [&](const auto& d) {
            return std::find(d.DeckUnits.begin(), d.DeckUnits.end(), unit.ID) != d.DeckUnits.end();
        });
        if (!inDeck) added.push_back(unit.ID);
    }
    return added;
}

// While the tutorial runs, every chest completes the decks to eight cards (a failed result
// report must not leave the third battle without a full hand), and the first one pays for a
// first upgrade of a deck card.
void CompleteTutorialDeck(RequestContext& context, protocol::ChestRewardOutputData& reply) {
    auto& player = context.player;
    // The step is tested before the counter, so chests opened after the tutorial are not counted.
    if (player.info.TutorialStep >= kLastTutorialStep) return;
    ++player.book.TutorialChestsOpened;
    for (const auto& id : TutorialCardsToAdd(context)) {
        reply.UnitsRewarded.push_back(AddCards(context.config, player, id, 1));
        for (auto& deck : player.units.Decks)
            deck.DeckUnits.push_back(id);
        // The position is zero-based in the first deck after the card is appended: a deck grown
        // from six to seven reports 6.
        reply.DeckUnitsAdded.push_back(
            {id, static_cast<std::int32_t>(player.units.Decks.front().DeckUnits.size()) - 1});
        reply.DeckWasModified = true;
    }
    if (player.book.TutorialUpgradePaid || player.units.Decks.empty()) return;
    // The clamp keeps a stale active deck id inside the list and needs at least one deck, which
    // the check above ensures.
    const auto& deck = player.units.Decks[static_cast<std::size_t>(std::clamp<std::int32_t>(
        player.units.ActiveDeckID, 0, static_cast<std::int32_t>(player.units.Decks.size()) - 1))];
    for (const auto& id : deck.DeckUnits) {
        auto owned = std::find_if(player.units.UnlockedUnits.begin(), player.units.UnlockedUnits.end(),
                                  [&](const auto& u) { return u.UnitID == id; });
        const auto* unit = context.config.FindUnit(id);
        if (owned == player.units.UnlockedUnits.end() || !unit) continue;
        std::string rarity = unit->Rarity;
        // The step indexes the cost tables by upgrades already made: a card at level 4 whose
        // rarity starts at 3 has step 1, the second entry.
        std::int32_t step = owned->UnitLevel - GameConfig::StartingLevel(rarity);
        const auto& costs = context.config.cardCost.CardUpgradeCost;
        // A card with no further upgrade in the table is passed over and the next card of the deck
        // is tried.
        if (step < 0 || static_cast<std::size_t>(step) >= costs.size()) continue;
        std::int32_t missing = costs[static_cast<std::size_t>(step)] - owned->UnitAmount;
        if (missing > 0) {
            // Cards already in the reply get the extra amount on their existing line, so the
            // client sees one line for the card.
            auto line = std::find_if(reply.UnitsRewarded.begin(), reply.UnitsRewarded.end(),
                                     [&](const auto& r) { return r.UnitRewardID == id; });
            AddCards(context.config, player, id, missing);
            if (line != reply.UnitsRewarded.end())
                line->UnitRewardAmount += missing;
            else
                reply.UnitsRewarded.push_back({id, missing, false});
        }
        for (const auto& row : context.config.goldCost.CardUpgradeGoldCost) {
            if (row.Rarity != rarity || static_cast<std::size_t>(step) >= row.Values.size()) continue;
            // Only the shortfall is given: at a cost of 50 with 30 held, 20 are added to both the
            // player and the reply.
            std::int32_t short_ = row.Values[static_cast<std::size_t>(step)] - player.info.SoftCurrency;
            if (short_ > 0) {
                reply.SoftCurrencyAmount += short_;
                AddGold(player.info, short_);
            }
        }
        // Set once a card qualifies, even if nothing was missing. If no card qualifies it stays
        // unset, and a later tutorial chest tries again.
        player.book.TutorialUpgradePaid = true;
        return;
    }
}

// The order matters: Decide settles the claim and price, Spend takes the cores, and only then are
// rewards drawn, so a refused request draws nothing.
std::string GetChestOpenRewards(RequestContext& context) {
    auto slot = static_cast<std::int32_t>(
        context.Number("CHEST_SLOT", protocol::kBoughtChestSlot, protocol::PlayerChests::kSlotCount - 1));
    auto family = context.Member<E_ChestFamily>("CHEST_FAMILY");
    std::string force = context.Text("FORCE_WITH_CURRENCY");
    if (force != "true" && force != "false") throw BadRequest("FORCE_WITH_CURRENCY must be true or false");
    auto type = context.Member<protocol::E_ChestType>("CHEST_TYPE");
    // The three families left out find their type on the server, from the slot, the config or a
    // fixed name, so the request's type is ignored for them.
    bool named =
        family != E_ChestFamily::SLOT && family != E_ChestFamily::FREE && family != E_ChestFamily::VICTORY;
    if (named && type == protocol::E_ChestType::NONE)
        throw BadRequest("this chest family names its chest type");

    protocol::ChestRewardOutputData reply;
    Opening opening = Decide(context, family, std::string(EnumName(type)), slot, force == "true", reply);
    if (!Spend(context.player.info.HardCurrency, opening.price)) throw Refused("not enough cores");
    auto drawn = OpenChest(context, opening.type, opening.arena);
    // Fields are moved over one at a time because Decide may already have put the next free
    // chest's time in the reply.
    reply.UnitsRewarded = std::move(drawn.UnitsRewarded);
    reply.SoftCurrencyAmount = drawn.SoftCurrencyAmount;
    reply.HardCurrencyAmount = drawn.HardCurrencyAmount;
    reply.HardCurrencyToForceOpen = opening.price;
    reply.OpenedSlot = slot;
    // Has to follow the copying above, which would overwrite its additions, and come before the
    // total, which counts them.
    CompleteTutorialDeck(context, reply);
    // Counts kinds of reward, not amounts: 120 gold, no cores and three card lines make 4.
    reply.TotalRewards = (reply.HardCurrencyAmount > 0 ? 1 : 0) + (reply.SoftCurrencyAmount > 0 ? 1 : 0) +
                         static_cast<std::int32_t>(reply.UnitsRewarded.size());
    return WrapRecord("ChestRewardOutputData", reply);
}

}  // namespace

// The handlers are local to this file, so registering them here is what makes them reachable.
void AddChestHandlers(HandlerTable& table) {
    table.Add("SET_CHEST_ACTIVE", SetChestActive);
    table.Add("Reduce_Chest_Time", ReduceChestTime);
    table.Add("DELETE_SLOT_CHEST", DeleteSlotChest);
    table.Add("RESET_VICTORY_CHEST", ResetVictoryChest);
    table.Add("GET_CHEST_OPEN_REWARDS", GetChestOpenRewards);
}

}  // namespace ombrel::server
