/*
 * Describes what a player has been asked to do, how far each task has got and what it pays.
 * PlayerMissions is the root: it owns the active missions by value, each of which holds a copy of
 * its definition, and it also owns the daily supplies and the chest progress. Enum twins start as
 * NONE and are filled from the text beside them after reading. The records do no arithmetic, so
 * counters and flags agree just as far as the sender keeps them in step.
 */
#pragma once
// Quests (missions) and daily supplies. Completing missions earns points toward the mission
// chest; the daily supplies are collected one after another.

#include "protocol/shared_enums.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace ombrel::protocol {

struct MissionReward {
    std::string ItemID;  // E_RewardItem name
    E_RewardItem ItemIDEnum = E_RewardItem::NONE;
    // A list of amounts for one item, where DailyReward holds a single amount. It may be empty, so
    // check before taking the first stack.
    std::vector<std::int32_t> ItemStacks;
};
BOOST_DESCRIBE_STRUCT(MissionReward, (), (ItemID, ItemIDEnum, ItemStacks))

struct MissionData {
    std::string MissionID;
    std::string MissionType;  // E_MissionType name
    E_MissionType MissionTypeEnum = E_MissionType::NONE;
    std::string MissionSubType;  // E_MissionSubType name
    E_MissionSubType MissionSubTypeEnum = E_MissionSubType::NONE;
    std::int32_t MissionRequiredAmount = 0;
    std::int32_t MissionPoints = 0;
    std::int32_t ArenaUnlock = 0;
    // Empty by default, so test for that before looking a card up.
    std::string CardID;  // for missions about one card
    std::vector<protocol::MissionReward> MissionRewards;
};
BOOST_DESCRIBE_STRUCT(MissionData, (),
                      (MissionID, MissionType, MissionTypeEnum, MissionSubType, MissionSubTypeEnum,
                       MissionRequiredAmount, MissionPoints, ArenaUnlock, CardID, MissionRewards))

struct Mission {
    bool MissionCompleted = false;
    std::int32_t MissionProgressPoints = 0;
    // Amount and item of a single reward kept with the mission itself, separate from the
    // MissionRewards list in its definition.
    std::int32_t MissionRewardAmount = 0;
    std::string MissionReward;  // E_RewardItem name
    E_RewardItem MissionRewardEnum = E_RewardItem::NONE;
    // The member has the same name as its type. The qualified name keeps the declaration valid,
    // since a bare MissionData would change its meaning inside the class.
    protocol::MissionData MissionData;
};
BOOST_DESCRIBE_STRUCT(Mission, (),
                      (MissionCompleted, MissionProgressPoints, MissionRewardAmount, MissionReward,
                       MissionRewardEnum, MissionData))

struct DailyReward {
    std::string ItemID;  // E_RewardItem name
    E_RewardItem ItemIDEnum = E_RewardItem::NONE;
    std::int32_t ItemAmount = 0;
    bool Collected = false;
    std::int32_t MissionPoints = 0;
};
BOOST_DESCRIBE_STRUCT(DailyReward, (), (ItemID, ItemIDEnum, ItemAmount, Collected, MissionPoints))

struct PlayerMissions {
    std::int32_t LastDayRefresh = 0;
    std::int32_t CurrentMissionChestPoints = 0;
    std::int32_t TotalMissionsCompleted = 0;
    std::int32_t ChestIteration = 0;
    std::int32_t NeededMissionChestPoints = 0;
    std::vector<Mission> ActiveMissions;
    std::vector<std::string> LastMissionsIDs;
    std::string CurrentChestType;  // E_ChestType name of the mission chest
    E_ChestType CurrentChestTypeEnum = E_ChestType::NONE;
    bool FreeRefresh = false;
    std::int32_t HoursToNextRefresh = 0;
    std::int32_t MinutesToNextRefresh = 0;
    // 64 bits wide, unlike the counters: a present-day time in milliseconds since 1970 is far
    // beyond 2,147,483,647.
    std::int64_t LastDailyRewardCollectedTimestamp = 0;
    std::vector<DailyReward> DailyRewards;
};
BOOST_DESCRIBE_STRUCT(PlayerMissions, (),
                      (LastDayRefresh, CurrentMissionChestPoints, TotalMissionsCompleted, ChestIteration,
                       NeededMissionChestPoints, ActiveMissions, LastMissionsIDs, CurrentChestType,
                       CurrentChestTypeEnum, FreeRefresh, HoursToNextRefresh, MinutesToNextRefresh,
                       LastDailyRewardCollectedTimestamp, DailyRewards))

}  // namespace ombrel::protocol
