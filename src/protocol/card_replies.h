#pragma once
// Replies about cards and chests: what a chest opening gave, and the cost and gain of an upgrade.

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace ombrel::protocol {

// Slot codes of a chest opening besides the four slots 0..3.
inline constexpr int kRewardChestSlot = -1;  // a victory, event, season or daily offer chest
inline constexpr int kFreeChestSlot = -2;
inline constexpr int kBoughtChestSlot = -3;  // bought with cores

// Cards of one unit given by a reward; an empty id means no card.
struct UnitReward {
    std::string UnitRewardID;
    std::int32_t UnitRewardAmount = 0;
    bool IsNew = false;  // the unit was not owned before
};
BOOST_DESCRIBE_STRUCT(UnitReward, (), (UnitRewardID, UnitRewardAmount, IsNew))

struct DeckUnitAddData {
    std::string UnitID;
    std::int32_t Index = 0;
};
BOOST_DESCRIBE_STRUCT(DeckUnitAddData, (), (UnitID, Index))

struct ChestRewardOutputData {
    std::int32_t TotalRewards = 0;
    std::int32_t OpenedSlot = 0;
    std::vector<UnitReward> UnitsRewarded;
    std::int32_t SoftCurrencyAmount = 0;
    std::int32_t HardCurrencyAmount = 0;
    std::int64_t NextFreeChestTimeStamp = 0;
    std::int32_t HardCurrencyToForceOpen = 0;
    bool DeckWasModified = false;
    std::vector<DeckUnitAddData> DeckUnitsAdded;
};
BOOST_DESCRIBE_STRUCT(ChestRewardOutputData, (),
                      (TotalRewards, OpenedSlot, UnitsRewarded, SoftCurrencyAmount, HardCurrencyAmount,
                       NextFreeChestTimeStamp, HardCurrencyToForceOpen, DeckWasModified, DeckUnitsAdded))

// The record's name keeps its historical spelling; its reply key is "UnitUpgradeData".
struct UnitUpgrdeOutputData {
    bool UpgradeSuccessful = false;
    std::int32_t IncreasedExp = 0;
    bool PlayerLevelUp = false;
    std::int32_t LevelUpSoftCurrencyReward = 0;
    std::int32_t LevelUpHardCurrencyReward = 0;
    std::int32_t CurrentPlayerLevel = 0;
    std::int32_t SoftCurrencySpent = 0;
    std::int32_t UnitCardsSpent = 0;
};
BOOST_DESCRIBE_STRUCT(UnitUpgrdeOutputData, (),
                      (UpgradeSuccessful, IncreasedExp, PlayerLevelUp, LevelUpSoftCurrencyReward,
                       LevelUpHardCurrencyReward, CurrentPlayerLevel, SoftCurrencySpent, UnitCardsSpent))

}  // namespace ombrel::protocol
