#pragma once
// The components of the four entity kinds. A new entity's components are all zero until its
// creator fills them, so a zero value must always mean "nothing yet": no target, no owner, the
// SPAWNING state. Explicit padding members keep every byte defined for the memory checksum.

#include <cstdint>

#include <boost/describe.hpp>

#include "lockstep/player_ref.h"
#include "sim/asset_ref.h"
#include "sim/battle_enums.h"
#include "sim/combat_records.h"
#include "sim/entity_ref.h"

namespace ombrel::sim {

using lockstep::PlayerRef;

struct UnitFields {
    E_UnitState UnitState = E_UnitState::SPAWNING;
    E_UnitState ChangingState = E_UnitState::SPAWNING;  // requested; committed in the unit's state step
    PlayerRef PlayerOwner;
    AssetRefPathNodeAsset _TargetNode;  // the lane node the unit walks to
    EntityRef CurrentUnitTarget;
    EntityRef InstigatorUnit;  // whose skill or trigger created this unit
    AssetRefUnitDataAsset _UnitData;
    std::uint8_t _pad0[4] = {};
    FP deployTimer;       // seconds spent spawning
    bool droped = false;  // arrived by drop pod
    std::uint8_t _pad1[3] = {};
    std::int32_t Level = 0;
    std::int32_t TriggerSpawnPosition = 0;  // 0..4 for an event trigger, else -1
    std::uint8_t _pad2[4] = {};
    FP targetTimer;  // seconds since the target last changed
    bool wasStuned = false;
    std::uint8_t _pad3[7] = {};
    FP lifetimeHitTimer;  // seconds since the last self-damage of a short-lived unit
};
BOOST_DESCRIBE_STRUCT(UnitFields, (),
                      (UnitState, ChangingState, PlayerOwner, _TargetNode, CurrentUnitTarget, InstigatorUnit,
                       _UnitData, deployTimer, droped, Level, TriggerSpawnPosition, targetTimer, wasStuned,
                       lifetimeHitTimer))

struct TurretFields {
    E_TurretLoc Loc = E_TurretLoc::NONE;
    bool Enabled = false;  // false once disabled by a base hit or overtime
    std::uint8_t _pad0[3] = {};
    E_UnitState UnitState = E_UnitState::SPAWNING;
    E_UnitState ChangingState = E_UnitState::SPAWNING;
    PlayerRef PlayerOwner;
    EntityRef CurrentUnitTarget;
    AssetRefUnitDataAsset _UnitData;
    std::uint8_t _pad1[4] = {};
    FP deployTimer;
    std::int32_t Level = 0;
    std::uint8_t _pad2[4] = {};
    FP targetTimer;
};
BOOST_DESCRIBE_STRUCT(TurretFields, (),
                      (Loc, Enabled, UnitState, ChangingState, PlayerOwner, CurrentUnitTarget, _UnitData,
                       deployTimer, Level, targetTimer))

struct ProjectileFields {
    PlayerRef PlayerOwner;
    E_ProjectileType ProjectileType = E_ProjectileType::LINEAR;
    FPVector2 TargetPosition;
    FPVector2 OriginPosition;
    FP AreaRange;  // radius of the damage at impact
    std::int32_t Damage = 0;
    std::uint8_t _pad0[4] = {};
    FP FlightTime;
    FP LaunchTime;            // seconds since launch; lands on reaching FlightTime
    bool IsFromUnit = false;  // fired by a unit rather than a turret
    std::uint8_t _pad1[7] = {};
    sim::AlteredStateInfo AlteredStateInfo;
    std::int32_t OwnerCode = 0;
    AssetRefUnitDataAsset _UnitData;
    std::int32_t Level = 0;
    std::uint8_t _pad2[4] = {};
};
BOOST_DESCRIBE_STRUCT(ProjectileFields, (),
                      (PlayerOwner, ProjectileType, TargetPosition, OriginPosition, AreaRange, Damage,
                       FlightTime, LaunchTime, IsFromUnit, AlteredStateInfo, OwnerCode, _UnitData, Level))

// One skill of an owner's unit data, copied at creation, plus its run-time clocks.
struct UnitSkillFields {
    bool Triggered = false;
    bool Enabled = false;
    std::uint8_t _pad0[2] = {};
    E_SkillOwnerType OwnerType = E_SkillOwnerType::NONE;
    FP ExecutionTime;  // accumulated towards the next execution
    FP AreaLifeTime;   // remaining life of an area effect
    E_SkillID SkillID = E_SkillID::NONE;
    E_SkillTrigger SkillTrigger = E_SkillTrigger::NONE;
    E_SkillType SkillType = E_SkillType::NONE;
    E_SkillMode SkillMode = E_SkillMode::NONE;
    E_AlteredState SkillBuffType = E_AlteredState::NONE;
    std::int32_t HealthPercentage = 0;
    FP FloatParam1;
    FP FloatParam2;
    FP FloatParam3;
    std::int32_t IntParam1 = 0;
    std::int32_t IntParam2 = 0;
    std::int32_t SkillLevel = 0;
    std::int32_t OwnerInitLevel = 0;
    EntityRef UnitOwner;
    PlayerRef PlayerOwner;
    std::int32_t OwnerCode = 0;
    std::uint8_t _pad1[4] = {};
    sim::AlteredStateInfo AlteredStateInfo;
    SkillDisablement SkillDisablementInfo;
    std::uint8_t _pad2[6] = {};
};
BOOST_DESCRIBE_STRUCT(UnitSkillFields, (),
                      (Triggered, Enabled, OwnerType, ExecutionTime, AreaLifeTime, SkillID, SkillTrigger,
                       SkillType, SkillMode, SkillBuffType, HealthPercentage, FloatParam1, FloatParam2,
                       FloatParam3, IntParam1, IntParam2, SkillLevel, OwnerInitLevel, UnitOwner, PlayerOwner,
                       OwnerCode, AlteredStateInfo, SkillDisablementInfo))

}  // namespace ombrel::sim
