// The shop: gold packs and gold bought with cores, the daily offers, the new-offer mark, and
// the store's core packs and special offers, which carry no real receipt and are granted only
// by a server started with the sandbox store.

#include "core/io/json_access.h"
#include "protocol/shop_replies.h"
#include "server/game_config.h"
#include "server/handlers/handler_table.h"
#include "server/handlers/reply_wrap.h"
#include "server/request_error.h"
#include "server/rewards.h"

#include <algorithm>

namespace ombrel::server {
namespace {

// Turns cores, gold or sandbox store requests into currency, cards and chests. A purchase is first
// looked up in the configuration or in the player's own shop record, so prices and contents come
// from there and not from the request. Ordinary purchases then pay through Spend, while store
// purchases pass RequireSandboxStore and take no payment from the player. Offers that sell once
// carry a purchased mark, tested at the start and set after the goods are handed over. Chests are
// not opened here, only noted for later. This limit caps both the gold exchanged and the core
// amount requested.
constexpr std::int64_t kMostGoldAtOnce = 10'000'000;

std::string GoldShopReward(RequestContext& context) {
    auto reward = context.Member<protocol::E_GoldReward>("GOLD_REWARD");
    const auto& packs = context.config.economy.GoldPacks;
    // The client picks only which pack it wants; the price and the gold are read from the
    // configured entry.
    auto pack = std::find_if(packs.begin(), packs.end(),
                             [&](const GoldPack& p) { return p.Reward == EnumName(reward); });
    if (pack == packs.end()) throw BadRequest("no such gold pack");
    auto& info = context.player.info;
    if (!Spend(info.HardCurrency, pack->Cores)) throw Refused("not enough cores");
    AddGold(info, pack->Gold);
    return WrapRecord("GoldPurchaseOutputData", protocol::GoldPurchaseOutputData{pack->Cores, pack->Gold});
}

// Missing gold paid in cores, rounding the cores up, so the player always gets what was asked.
std::string ExchangeCurrency(RequestContext& context) {
    auto gold = context.Number("SOFT_CURRENCY_NEEDED", 1, kMostGoldAtOnce);
    std::int64_t ratio = context.config.general.CoresToGoldRatio;
    // Integer division rounded up: at 10 gold per core, 95 gold costs (95 + 9) / 10 = 10 cores,
    // while 90 costs exactly 9. The ratio must be at least 1 for this to work.
    std::int64_t cores = (gold + ratio - 1) / ratio;
    auto& info = context.player.info;
    if (!Spend(info.HardCurrency, cores)) throw Refused("not enough cores");
    AddGold(info, gold);
    return WrapRecord("ExchangeCurrencyOutputData",
                      protocol::ExchangeCurrencyOutputData{static_cast<std::int32_t>(gold),
                                                           static_cast<std::int32_t>(cores)});
}

// Both store handlers call this before they read any request field, so without the sandbox store
// nothing is looked up or granted.
void RequireSandboxStore(const RequestContext& context) {
    if (!context.sandboxStore) throw Refused("store purchases cannot be verified by this server");
}

std::string PurchaseCores(RequestContext& context) {
    RequireSandboxStore(context);
    auto amount = context.Number("CORES_AMMOUNT", 1, kMostGoldAtOnce);
    const auto& packs = context.config.economy.CorePacks;
    // The amount doubles as the pack's identity: it must equal a configured pack size, and sums or
    // parts of packs are refused.
    if (std::find(packs.begin(), packs.end(), amount) == packs.end())
        throw Refused("the store sells no such core pack");
    AddCores(context.player.info, amount);
    return WrapRecord("CoresPurchaseOutputData",
                      protocol::CoresPurchaseOutputData{static_cast<std::int32_t>(amount)});
}

std::string PurchaseDailyOffer(RequestContext& context) {
    auto& offers = context.player.shop.PlayerDailyOffers;
    // The range ends at the last offer, so an accepted number is a valid index. With no offers it
    // would run from 0 to -1, which leaves no number to accept.
    auto slot = static_cast<std::size_t>(
        context.Number("SLOT_NUMBER", 0, static_cast<std::int64_t>(offers.size()) - 1));
    auto& offer = offers[slot];
    if (offer.ItemPurchased) throw Refused("this offer was bought already");
    const auto& slots = context.config.economy.DailyOffers;
    // A slot past the end of the configured list has no level requirement; the size check also
    // keeps the lookup inside that list.
    if (slot < slots.size() && context.player.info.Level < slots[slot].UnlockLevel)
        throw Refused("this offer needs a higher level");
    auto& info = context.player.info;
    // Both amounts are noted before payment, since the reply reports differences from them.
    std::int32_t goldBefore = info.SoftCurrency;
    std::int32_t coresBefore = info.HardCurrency;
    // A price of 0 leaves that currency out of the payment.
    if (offer.PriceGems > 0 && !Spend(info.HardCurrency, offer.PriceGems)) throw Refused("not enough cores");
    if (offer.PriceGold > 0 && !Spend(info.SoftCurrency, offer.PriceGold)) throw Refused("not enough gold");

    protocol::DailyOfferPurchaseOutputData reply;
    reply.ItemType = offer.ItemType;
    reply.ItemID = offer.ItemID;
    reply.ItemAmount = offer.ItemAmount;
    reply.CardID = offer.CardID;
    reply.PurchasedSlot = static_cast<std::int32_t>(slot);
    if (offer.ItemType == "CURRENCY") {
        if (offer.ItemID == "HARD_CURRENCY")
            AddCores(info, offer.ItemAmount);
        else
            AddGold(info, offer.ItemAmount);
    } else if (offer.ItemType == "CARD") {
        if (offer.CardID.empty()) throw Refused("this card offer is empty");
        reply.UnitReward = AddCards(context.config, context.player, offer.CardID, offer.ItemAmount);
    } else {
        // The chest is opened next, as already paid.
        for (std::int32_t i = 0; i < offer.ItemAmount; ++i)
            context.player.book.OwedChests.push_back({"DAILY_OFFER", offer.ItemID, info.CurrentArena, true});
    }
    // offer refers to the entry in the player's shop, so this mark is what refuses a second
    // purchase of the slot.
    offer.ItemPurchased = true;
    reply.PurchaseCompleted = true;
    // The reported balances are net changes, not totals: a card bought for 50 cores gives -50
    // cores and 0 gold.
    reply.SoftCurrencyBalance = info.SoftCurrency - goldBefore;
    reply.HardCurrencyBalance = info.HardCurrency - coresBefore;
    return WrapRecord("DailyOfferPurchaseOutputData", reply);
}

std::string RemoveOffersNovelty(RequestContext& context) {
    for (auto& offer : context.player.shop.ActiveDynamicOffers)
        offer.IsNew = false;
    return "{}";
}

// An offer's card is a unit id or "RANDOM" followed by a rarity.
protocol::UnitReward GrantOfferCard(RequestContext& context, const protocol::OfferItem& item) {
    std::string id = item.CardID;
    // The prefix is six letters long and the rest is the rarity, so "RANDOMRARE" draws from "RARE"
    // with the player's current arena taken into account.
    if (id.rfind("RANDOM", 0) == 0) {
        auto drawn = RandomCardId(context, id.substr(6), context.player.info.CurrentArena);
        // When no card can be drawn the reward stays empty and nothing is thrown, so the rest of
        // the offer still goes through.
        if (!drawn) return {};
        id = *drawn;
    }
    if (!context.config.FindUnit(id)) throw Refused("the offer's card " + id + " is not in the catalogue");
    return AddCards(context.config, context.player, id, item.ItemAmount);
}

std::string DynamicOfferReward(RequestContext& context) {
    RequireSandboxStore(context);
    std::string offerId = context.Text("OFFER_ID");
    std::string storeId = context.Text("OFFER_STORE_ID");
    auto& shop = context.player.shop;
    // An offer whose time has run out counts as absent, even while it is still in the list.
    auto offer =
        std::find_if(shop.ActiveDynamicOffers.begin(), shop.ActiveDynamicOffers.end(), [&](const auto& o) {
            return o.OfferData.OfferID == offerId && o.OfferExpireTimestamp > context.nowMs;
        });
    if (offer == shop.ActiveDynamicOffers.end()) throw Refused("no such offer is on show");
    auto& items = offer->OfferData.OfferStoreIDs;
    auto item =
        std::find_if(items.begin(), items.end(), [&](const auto& i) { return i.OfferStoreID == storeId; });
    if (item == items.end()) throw Refused("the offer sells no " + storeId);
    if (item->IsPurchased) throw Refused("this item was bought already");

    protocol::DynamicOfferPurchaseOutputData reply;
    // The slot is the item's position within its offer, counted from 0.
    reply.OfferSlot = static_cast<std::int32_t>(item - items.begin());
    auto& info = context.player.info;
    // Currency is only summed in the reply here and credited once after the loop: items of 100 and
    // 50 cores become one credit of 150. Cards and chests take effect as they are met.
    for (const auto& content : item->OfferItems) {
        if (content.ItemType == "CURRENCY") {
            bool cores = content.ItemID == "HARD_CURRENCY";
            (cores ? reply.HardCurrencyAmount : reply.SoftCurrencyAmount) += content.ItemAmount;
        } else if (content.ItemType == "CARD") {
            reply.UnitRewarded = GrantOfferCard(context, content);
        } else {
            // Chests of one type share an entry: 2 already queued and 3 bought become 5. A new
            // entry is made only for a type not yet queued.
            auto queued = std::find_if(shop.QueuedOfferChests.begin(), shop.QueuedOfferChests.end(),
                                       [&](const auto& q) { return q.ChestType == content.ItemID; });
            if (queued != shop.QueuedOfferChests.end())
                queued->ChestAmount += content.ItemAmount;
            else
                shop.QueuedOfferChests.push_back({content.ItemID, {}, content.ItemAmount});
        }
    }
    AddGold(info, reply.SoftCurrencyAmount);
    AddCores(info, reply.HardCurrencyAmount);
    item->IsPurchased = true;
    ++shop.TotalDynamicOffersPurchases;
    // Evaluated after the mark above, so the item just bought counts; an offer with one item is
    // sold out at once.
    bool soldOut = std::all_of(items.begin(), items.end(), [](const auto& i) { return i.IsPurchased; });
    if (soldOut) {
        // The creation time keeps two runs of the same offer apart. New entries go to the back and
        // the front one is dropped past 20, so the list holds the latest 20.
        shop.LastOffersIDs.push_back(offerId + "@" + std::to_string(offer->OfferCreatedTimestamp));
        if (shop.LastOffersIDs.size() > 20) shop.LastOffersIDs.erase(shop.LastOffersIDs.begin());
        // Must come last: offer, items and item all refer into the entry being erased and may not
        // be used afterwards.
        shop.ActiveDynamicOffers.erase(offer);
    }
    // The reply carries the whole queue, including chests left from earlier purchases.
    reply.QueuedOfferChests = shop.QueuedOfferChests;
    return WrapRecord("DynamicOfferPurchaseOutputData", reply);
}

}  // namespace

void AddShopHandlers(HandlerTable& table) {
    table.Add("GET_SHOP_GOLD_REWARD", GoldShopReward);
    table.Add("EXCHANGE_CURRENCY", ExchangeCurrency);
    table.Add("PURCHASE_CORES", PurchaseCores);
    table.Add("PURCHASE_DAILY_OFFER", PurchaseDailyOffer);
    table.Add("REMOVE_OFFERS_NOVELTY", RemoveOffersNovelty);
    table.Add("GET_DYNAMIC_OFFER_REWARD", DynamicOfferReward);
}

}  // namespace ombrel::server
