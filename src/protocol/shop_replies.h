/*
 * Plain data records for what comes back after buying, swapping currency, changing missions,
 * collecting rewards or linking a creator. The structs hold no logic: a handler fills one, and the
 * BOOST_DESCRIBE_STRUCT line after each gives generic code its member names and types at compile
 * time. Every number, flag and enum has a starting value, so a freshly made reply never carries
 * garbage.
 */
#pragma once
// Replies of the shop, currency exchange, missions, reward tracks and creator codes.

#include "protocol/card_replies.h"
#include "protocol/mission_records.h"
#include "protocol/shared_enums.h"
#include "protocol/shop_records.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace ombrel::protocol {

struct GoldPurchaseOutputData {
    std::int32_t HardCurrencySpent = 0;
    std::int32_t SoftCurrencyRewarded = 0;
};
// The empty parentheses mean no base classes. A member missing from the last list still compiles
// but is invisible to code that walks the description, so a new field goes in both places.
BOOST_DESCRIBE_STRUCT(GoldPurchaseOutputData, (), (HardCurrencySpent, SoftCurrencyRewarded))

struct CoresPurchaseOutputData {
    std::int32_t HardCurrencyPurchased = 0;
};
BOOST_DESCRIBE_STRUCT(CoresPurchaseOutputData, (), (HardCurrencyPurchased))

struct ExchangeCurrencyOutputData {
    // The two amounts stand in the opposite order to GoldPurchaseOutputData. Filled by position,
    // {10, 500} means 10 rewarded and 500 spent here, but 10 spent and 500 rewarded there.
    std::int32_t SoftCurrencyRewarded = 0;
    std::int32_t HardCurrencySpent = 0;
};
BOOST_DESCRIBE_STRUCT(ExchangeCurrencyOutputData, (), (SoftCurrencyRewarded, HardCurrencySpent))

struct DailyOfferPurchaseOutputData {
    std::string ItemType;
    E_ShopItemType ItemTypeEnum = E_ShopItemType::NONE;
    std::string ItemID;
    // Both enums start at NONE, so a writer that sets just the one that fits leaves the other at
    // NONE.
    E_ChestType ItemIDChestEnum = E_ChestType::NONE;
    E_Currencies ItemIDCurrencyEnum = E_Currencies::NONE;
    std::int32_t ItemAmount = 0;
    std::string CardID;
    std::int32_t PurchasedSlot = 0;
    bool PurchaseCompleted = false;
    // To be added to what the player holds, not stored over it: 500 in hand with -120 here leaves
    // 380.
    std::int32_t SoftCurrencyBalance = 0;  // a signed change
    std::int32_t HardCurrencyBalance = 0;  // a signed change
    // The type is qualified because the member has the same name, which would otherwise change the
    // meaning of UnitReward inside the struct.
    protocol::UnitReward UnitReward;
};
BOOST_DESCRIBE_STRUCT(DailyOfferPurchaseOutputData, (),
                      (ItemType, ItemTypeEnum, ItemID, ItemIDChestEnum, ItemIDCurrencyEnum, ItemAmount,
                       CardID, PurchasedSlot, PurchaseCompleted, SoftCurrencyBalance, HardCurrencyBalance,
                       UnitReward))

struct DynamicOfferPurchaseOutputData {
    std::int32_t OfferSlot = 0;
    UnitReward UnitRewarded;
    std::int32_t SoftCurrencyAmount = 0;
    std::int32_t HardCurrencyAmount = 0;
    // A reader replaces its own queue with this one. With two chests waiting and one bought, three
    // arrive, and appending them would show five.
    std::vector<QueuedChest> QueuedOfferChests;  // the whole queue after the purchase
};
BOOST_DESCRIBE_STRUCT(DynamicOfferPurchaseOutputData, (),
                      (OfferSlot, UnitRewarded, SoftCurrencyAmount, HardCurrencyAmount, QueuedOfferChests))

struct RefreshMissionOutputData {
    bool RefreshDone = false;
    std::int32_t HardCurrencySpent = 0;
    // Zero is also the starting value, so the index means something only when RefreshDone is true.
    std::int32_t MissionRefreshedIndex = 0;
    Mission NewMission;
};
BOOST_DESCRIBE_STRUCT(RefreshMissionOutputData, (),
                      (RefreshDone, HardCurrencySpent, MissionRefreshedIndex, NewMission))

struct ForceMissionOutputData {
    std::int32_t HardCurrencySpent = 0;
    Mission NewMission;
};
BOOST_DESCRIBE_STRUCT(ForceMissionOutputData, (), (HardCurrencySpent, NewMission))

inline constexpr const char* kDailyRewardMissionId = "DAILY";

struct MissionRewardOutputData {
    std::string ItemID;
    E_RewardItem ItemIDEnum = E_RewardItem::NONE;
    UnitReward UnitRewarded;
    std::int32_t SoftCurrencyAmount = 0;
    std::int32_t HardCurrencyAmount = 0;
    std::int64_t LastCollectionTimestamp = 0;
    std::int32_t RewardIndex = 0;
    std::string MissionID;  // kDailyRewardMissionId for a daily supply
    std::int32_t MissionPoints = 0;
};
BOOST_DESCRIBE_STRUCT(MissionRewardOutputData, (),
                      (ItemID, ItemIDEnum, UnitRewarded, SoftCurrencyAmount, HardCurrencyAmount,
                       LastCollectionTimestamp, RewardIndex, MissionID, MissionPoints))

// The reward of an event, season or horde track.
struct EventRewardOutputData {
    // Read this before ItemID, since it decides whether that text is a unit's id or an
    // E_RewardItem name.
    bool IsSpecialUnit = false;
    std::string ItemID;  // E_RewardItem name, or the special unit's id
    std::int32_t ItemAmount = 0;
    E_RewardItem ItemIDEnum = E_RewardItem::NONE;
    UnitReward UnitRewarded;
    std::int32_t SoftCurrencyAmount = 0;
    std::int32_t HardCurrencyAmount = 0;
    std::int32_t RewardIndex = 0;
    // A number, unlike the bool above, so code that goes by member type handles it as 0 or 1 and
    // not as false or true.
    std::int32_t IsPassReward = 0;
};
BOOST_DESCRIBE_STRUCT(EventRewardOutputData, (),
                      (IsSpecialUnit, ItemID, ItemAmount, ItemIDEnum, UnitRewarded, SoftCurrencyAmount,
                       HardCurrencyAmount, RewardIndex, IsPassReward))

struct GetMissionChestOutputData {
    std::string NewChestType;
    std::int32_t NeededMissionPoints = 0;
};
BOOST_DESCRIBE_STRUCT(GetMissionChestOutputData, (), (NewChestType, NeededMissionPoints))

struct CreatorLinkOutputData {
    std::string CreatorNickName;
    // Two separate flags, so an unknown creator and a link that was already there can be told
    // apart.
    bool CreatorExists = false;
    bool LinkAlreadyExists = false;
    std::int64_t CreatorLinkTimestamp = 0;
};
BOOST_DESCRIBE_STRUCT(CreatorLinkOutputData, (),
                      (CreatorNickName, CreatorExists, LinkAlreadyExists, CreatorLinkTimestamp))

}  // namespace ombrel::protocol
