#pragma once
// A card's battle data: troop, spell, turret or trigger, with its stats at level 1, the altered
// states its attacks apply and its skills. Found under the unit's id followed by "Data".

#include <cstdint>
#include <string>
#include <vector>

#include "lockstep/asset_database.h"
#include "sim/battle_enums.h"
#include "sim/combat_records.h"

namespace ombrel::sim {

// How one skill is tuned: what it does, when it wakes, how often it fires and its numbers.
struct SkillParameters {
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
};

struct SkillData : SkillParameters {
    std::vector<AlteredStateData> AlteredStates;
};

class UnitDataAsset : public lockstep::Asset {
public:
    static constexpr const char* kGuidSuffix = "Data";

    // The asset of a unit id is found under the id followed by "Data".
    explicit UnitDataAsset(std::string unitId, std::string path = {})
        : Asset(unitId + kGuidSuffix, std::move(path)), ID(std::move(unitId)) {}

    std::string ID;
    std::int32_t Code = 0;
    E_UnitType UnitType = E_UnitType::NONE;
    E_UnitSubType UnitSubType = E_UnitSubType::NONE;
    E_UnitTarget UnitTarget = E_UnitTarget::ENEMY;
    std::int32_t Amount = 0;  // units per card; 0 counts as 1, at most 5
    std::int32_t HP = 0;
    std::int32_t MainDmg = 0;
    FP DamageDelay;
    FP MainAtckSpeed;
    std::int32_t SecondaryDmg = 0;
    FP SecondaryAtckSpeed;
    FP AtckRange;
    FP MinAtckRange;
    FP AreaDmgRange;
    std::int32_t EnergyCost = 0;
    FP Speed;
    FP LifeTime;  // 0 = unlimited
    FP DeployTime;
    std::int32_t InitLevel = 0;
    std::int32_t CurrentLevel = 0;
    FP CollisionRange;
    FP TargetDelay;
    FP ProjectileHeight;
    FP ProjectileGravity;
    std::int32_t LifeStealOnHit = 0;
    std::int32_t LifeStealOnKill = 0;
    std::int32_t StatsBoostOnHit = 0;
    std::int32_t StatsBoostOnKill = 0;
    std::vector<AlteredStateData> AlteredStates;
    std::vector<sim::SkillData> SkillData;  // its skills, in the order they are created

    // The number of units one card makes: Amount, with 0 counting as 1, at most 5.
    int UnitsPerCard() const { return Amount <= 0 ? 1 : (Amount > 5 ? 5 : Amount); }
};

}  // namespace ombrel::sim
