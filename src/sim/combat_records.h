#pragma once
// The small records of combat: altered states carried by attacks, the buff slots of a unit and
// the combat block that units, turrets and delayed hits share. Plain data only; explicit padding
// members keep every byte of the frame defined, so its memory image can be checksummed.

#include <array>
#include <cstdint>

#include <boost/describe.hpp>

#include "lockstep/fixed_point.h"
#include "sim/battle_enums.h"

namespace ombrel::sim {

using lockstep::FP;
using lockstep::FPVector2;

struct AlteredStateData {
    static constexpr std::uint32_t kHashSeed = 79;
    E_AlteredState StateType = E_AlteredState::NONE;
    bool isMainWeapon = false;
    std::uint8_t _pad0[3] = {};
    FP Timer;       // seconds the state lasts
    FP Multiplier;  // speed factor, damage per tick or shield amount, by state
};
BOOST_DESCRIBE_STRUCT(AlteredStateData, (), (StateType, isMainWeapon, Timer, Multiplier))

// The states one attack carries: never more than five.
struct AlteredStateInfo {
    static constexpr std::uint32_t kHashSeed = 83;
    static constexpr int kSize = 5;
    std::array<AlteredStateData, kSize> AlteredStates = {};

    AlteredStateData& At(int i) { return AlteredStates.at(static_cast<std::size_t>(i)); }
    const AlteredStateData& At(int i) const { return AlteredStates.at(static_cast<std::size_t>(i)); }
};
BOOST_DESCRIBE_STRUCT(AlteredStateInfo, (), (AlteredStates))

struct Buff {
    static constexpr std::uint32_t kHashSeed = 61;
    bool isActive = false;
    std::uint8_t _pad0[7] = {};
    FP Timer;     // remaining seconds
    FP Value;     // multiplier or amount
    FP AuxValue;  // remaining capacity of a damage shield
    E_AlteredState alteredState = E_AlteredState::NONE;
    std::uint8_t _pad1[4] = {};
};
BOOST_DESCRIBE_STRUCT(Buff, (), (isActive, Timer, Value, AuxValue, alteredState))

// Health, attack clocks and buffs of a unit or turret; a delayed hit keeps a copy of its attacker's.
struct DynamicData {
    static constexpr std::uint32_t kHashSeed = 59;
    static constexpr int kBuffCount = 10;
    std::int32_t CurrentHealth = 0;
    std::uint8_t _pad0[4] = {};
    FP MainAttackTime;
    std::int32_t MainAttackRealDamage = 0;
    std::int32_t SecondaryAttackRealDamage = 0;
    std::int32_t IncreasingDamage = 0;
    std::int32_t MaxRealHealth = 0;
    FP MovSpeedMultiplier;
    FP AtkSpeedMultiplier;
    FP Speed;
    std::array<Buff, kBuffCount> Buffs = {};

    Buff& BuffAt(int i) { return Buffs.at(static_cast<std::size_t>(i)); }
    const Buff& BuffAt(int i) const { return Buffs.at(static_cast<std::size_t>(i)); }
};
BOOST_DESCRIBE_STRUCT(DynamicData, (),
                      (CurrentHealth, MainAttackTime, MainAttackRealDamage, SecondaryAttackRealDamage,
                       IncreasingDamage, MaxRealHealth, MovSpeedMultiplier, AtkSpeedMultiplier, Speed, Buffs))

struct SkillDisablement {
    static constexpr std::uint32_t kHashSeed = 67;
    bool fromStun = false;    // off while the owner is stunned
    bool fromShield = false;  // off while the owner is shielded
};
BOOST_DESCRIBE_STRUCT(SkillDisablement, (), (fromStun, fromShield))

}  // namespace ombrel::sim
