#pragma once
// The shop: the daily offer slots, the dynamic offers on show and the chests bought in offers
// that wait to be opened. An offered item is a chest (ItemID a chest type), a currency (ItemID a
// currency) or a card (CardID a unit id); its two item twins say which.

#include "protocol/shared_enums.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace ombrel::protocol {

struct ShopSlotData {
    std::string ItemType;  // E_ShopItemType name: CHEST, CURRENCY or CARD
    E_ShopItemType ItemTypeEnum = E_ShopItemType::NONE;
    std::string ItemID;
    E_ChestType ItemIDChestEnum = E_ChestType::NONE;
    E_Currencies ItemIDCurrencyEnum = E_Currencies::NONE;
    std::string CardID;
    std::int32_t ItemAmount = 0;
    std::int32_t PriceGems = 0;  // cores
    std::int32_t PriceGold = 0;
    bool ItemPurchased = false;
};
BOOST_DESCRIBE_STRUCT(ShopSlotData, (),
                      (ItemType, ItemTypeEnum, ItemID, ItemIDChestEnum, ItemIDCurrencyEnum, CardID,
                       ItemAmount, PriceGems, PriceGold, ItemPurchased))

struct OfferItem {
    std::string ItemType;
    E_ShopItemType ItemTypeEnum = E_ShopItemType::NONE;
    std::string ItemID;
    E_ChestType ItemIDChestEnum = E_ChestType::NONE;
    E_Currencies ItemIDCurrencyEnum = E_Currencies::NONE;
    std::string CardID;
    std::int32_t ItemAmount = 0;
    std::int32_t ChestArena = 0;
};
BOOST_DESCRIBE_STRUCT(OfferItem, (),
                      (ItemType, ItemTypeEnum, ItemID, ItemIDChestEnum, ItemIDCurrencyEnum, CardID,
                       ItemAmount, ChestArena))

// One purchasable variant of an offer.
struct OfferStoreIDs {
    std::string OfferStoreID;  // store product id
    std::int32_t OfferSlotSize = 0;
    std::int32_t OfferTier = 0;
    std::int32_t OfferXValue = 0;
    std::vector<OfferItem> OfferItems;
    bool IsPurchased = false;
};
BOOST_DESCRIBE_STRUCT(OfferStoreIDs, (),
                      (OfferStoreID, OfferSlotSize, OfferTier, OfferXValue, OfferItems, IsPurchased))

struct OfferData {
    std::string OfferID;
    std::string OfferType;  // E_DynamicOfferType name
    E_DynamicOfferType OfferTypeEnum = E_DynamicOfferType::NONE;
    std::int32_t OfferHoursDuration = 0;
    std::int32_t OfferGenericTier = 0;
    std::vector<protocol::OfferStoreIDs> OfferStoreIDs;
};
BOOST_DESCRIBE_STRUCT(OfferData, (),
                      (OfferID, OfferType, OfferTypeEnum, OfferHoursDuration, OfferGenericTier,
                       OfferStoreIDs))

struct PlayerOffer {
    std::int64_t OfferCreatedTimestamp = 0;
    std::int64_t OfferExpireTimestamp = 0;
    bool IsNew = false;
    protocol::OfferData OfferData;
};
BOOST_DESCRIBE_STRUCT(PlayerOffer, (), (OfferCreatedTimestamp, OfferExpireTimestamp, IsNew, OfferData))

struct QueuedChest {
    std::string ChestType;
    E_ChestType ChestTypeEnum = E_ChestType::NONE;
    std::int32_t ChestAmount = 0;
};
BOOST_DESCRIBE_STRUCT(QueuedChest, (), (ChestType, ChestTypeEnum, ChestAmount))

struct PlayerShop {
    // The shop shows six daily offers; a document with fewer than five is refused.
    static constexpr int kMinimumDailyOffers = 5;

    std::int32_t LastDayRefresh = 0;
    std::int32_t HoursToNextRefresh = 0;
    std::int32_t MinutesToNextRefresh = 0;
    std::vector<ShopSlotData> PlayerDailyOffers;
    std::int64_t LastOffersCheckTimestamp = 0;
    std::int32_t AveragePurchasesTier = 0;
    std::int32_t TotalDynamicOffersPurchases = 0;
    std::vector<std::string> LastOffersIDs;
    std::vector<PlayerOffer> ActiveDynamicOffers;
    std::vector<QueuedChest> QueuedOfferChests;
};
BOOST_DESCRIBE_STRUCT(PlayerShop, (),
                      (LastDayRefresh, HoursToNextRefresh, MinutesToNextRefresh, PlayerDailyOffers,
                       LastOffersCheckTimestamp, AveragePurchasesTier, TotalDynamicOffersPurchases,
                       LastOffersIDs, ActiveDynamicOffers, QueuedOfferChests))

}  // namespace ombrel::protocol
