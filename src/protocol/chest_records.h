#pragma once
// The four chest slots and the free and victory chests. A slot the game empties has type and
// status "NONE" and arena and both times -1.

#include "protocol/shared_enums.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace ombrel::protocol {

struct ChestSlotInfo {
    std::string ChestType;  // E_ChestType name
    E_ChestType ChestTypeEnum = E_ChestType::NONE;
    std::int32_t ChestArena = 0;  // contents scale with the arena the chest was won in
    std::string ChestStatus;      // E_ChestStatus name
    E_ChestStatus ChestStatusEnum = E_ChestStatus::NONE;
    std::int64_t ActivationDateTimeStamp = 0;  // the opening timer's start
    std::int64_t ObtainedDateTimeStamp = 0;
    bool AdUsed = false;
};
BOOST_DESCRIBE_STRUCT(ChestSlotInfo, (),
                      (ChestType, ChestTypeEnum, ChestArena, ChestStatus, ChestStatusEnum,
                       ActivationDateTimeStamp, ObtainedDateTimeStamp, AdUsed))

struct PlayerChests {
    static constexpr int kSlotCount = 4;

    std::string PlayerID;
    std::vector<ChestSlotInfo> Slots;
    std::int32_t FreeSlots = 0;
    std::int32_t VictoryChestProgress = 0;  // stars toward the victory chest
    std::int32_t CurrentVictoryOpened = 0;
    bool AdVictoryResetUsed = false;
    std::int64_t FreeChestNextTimeStamp = 0;
};
BOOST_DESCRIBE_STRUCT(PlayerChests, (),
                      (PlayerID, Slots, FreeSlots, VictoryChestProgress, CurrentVictoryOpened,
                       AdVictoryResetUsed, FreeChestNextTimeStamp))

}  // namespace ombrel::protocol
