/*
 * Stores where a player stands in the rotating modes and what has been won there, as plain records
 * that travel whole. Event and horde progress both keep their reward track as a list of
 * EventReward, whose Collected flag marks what has been taken. Enum twins begin as NONE and need
 * filling after a read, except on the horde track.
 */
#pragma once
// Progress outside the ladder: the running event, medals, and horde mode with its special units.

#include "protocol/reward_records.h"
#include "protocol/shared_enums.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace ombrel::protocol {

struct PlayerEvents {
    std::int32_t LastSeenEvent = 0;
    std::int32_t LastProcessedEvent = 0;
    // A single flag, so it tells whether the reset was used but not how often.
    bool AdDefeatResetUsed = false;
    std::int32_t CurrentEventWin = 0;
    std::int32_t CurrentEventLoses = 0;
    std::int32_t TotalEventsCompleted = 0;
    std::int32_t TotalLosesReset = 0;
    std::int32_t CurrentEventWinStreak = 0;
    std::vector<EventReward> CurrentEventsRewards;
};
BOOST_DESCRIBE_STRUCT(PlayerEvents, (),
                      (LastSeenEvent, LastProcessedEvent, AdDefeatResetUsed, CurrentEventWin,
                       CurrentEventLoses, TotalEventsCompleted, TotalLosesReset, CurrentEventWinStreak,
                       CurrentEventsRewards))

struct MedalData {
    std::string ItemType;  // E_RewardType name (MEDAL)
    E_RewardType ItemTypeEnum = E_RewardType::NONE;
    std::string ItemID;  // E_Medals name
    E_Medals ItemIDEnum = E_Medals::NONE;
    // A number, not a flag, so compare it with zero to learn whether the player has the medal.
    std::int32_t Owned = 0;
    std::string Date;
};
BOOST_DESCRIBE_STRUCT(MedalData, (), (ItemType, ItemTypeEnum, ItemID, ItemIDEnum, Owned, Date))

struct PlayerMedals {
    std::vector<MedalData> Medals;
};
BOOST_DESCRIBE_STRUCT(PlayerMedals, (), (Medals))

struct PlayerSpecialUnits {
    std::string SpecialUnitID;
    std::int32_t AdsUsed = 0;
    // Belongs to one unit id. A unit with no entry in the list has no stored count at all, so
    // treat a failed lookup as its own case.
    std::int32_t Amount = 0;  // uses held
};
BOOST_DESCRIBE_STRUCT(PlayerSpecialUnits, (), (SpecialUnitID, AdsUsed, Amount))

struct PlayerHorde {
    std::int32_t LastSeenHorde = 0;
    std::int32_t CurrentHordeLevel = 0;
    std::int32_t MaxHordeLevel = 0;
    std::vector<PlayerSpecialUnits> SpecialUnits;
    // Empty slots keep their place as text, so the list's size counts slots, not equipped units.
    // Skip "NONE" before looking an id up in SpecialUnits.
    std::vector<std::string> EquipedSpecialUnits;  // "NONE" for an empty slot
    std::vector<EventReward> CurrentHordeRewards;  // item ids may be special units: twins stay unfilled
};
BOOST_DESCRIBE_STRUCT(PlayerHorde, (),
                      (LastSeenHorde, CurrentHordeLevel, MaxHordeLevel, SpecialUnits, EquipedSpecialUnits,
                       CurrentHordeRewards))

}  // namespace ombrel::protocol
