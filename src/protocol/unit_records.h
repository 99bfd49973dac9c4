#pragma once
// The unit catalogue as the server sends it: one document per unit, spell or turret card, with
// its stats at level 1, its skills and the states its hits apply. The game turns each into a
// battle asset; enumeration texts here are matched after upper-casing, except the archetype.

#include "protocol/shared_enums.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace ombrel::protocol {

struct AlteredStateData {
    std::string StateType;  // E_AlteredState name
    E_AlteredState StateTypeEnum = E_AlteredState::NONE;
    bool isMainWeapon = false;
    float Timer = 0;  // seconds
    float Multiplier = 0;
};
BOOST_DESCRIBE_STRUCT(AlteredStateData, (), (StateType, StateTypeEnum, isMainWeapon, Timer, Multiplier))

struct SkillData {
    std::string SkillID;
    E_SkillID SkillIDEnum = E_SkillID::NONE;
    std::string SkillTrigger;
    E_SkillTrigger SkillTriggerEnum = E_SkillTrigger::NONE;
    std::string SkillType;
    E_SkillType SkillTypeEnum = E_SkillType::NONE;
    std::string SkillMode;
    E_SkillMode SkillModeEnum = E_SkillMode::NONE;
    std::string SkillBuffType;  // E_AlteredState name
    E_AlteredState SkillBuffTypeEnum = E_AlteredState::NONE;
    std::int32_t HealthPercentage = 0;
    float FloatParam1 = 0;
    float FloatParam2 = 0;
    float FloatParam3 = 0;
    std::int32_t IntParam1 = 0;
    std::int32_t IntParam2 = 0;
    std::vector<protocol::AlteredStateData> AlteredStateData;
};
BOOST_DESCRIBE_STRUCT(SkillData, (),
                      (SkillID, SkillIDEnum, SkillTrigger, SkillTriggerEnum, SkillType, SkillTypeEnum,
                       SkillMode, SkillModeEnum, SkillBuffType, SkillBuffTypeEnum, HealthPercentage,
                       FloatParam1, FloatParam2, FloatParam3, IntParam1, IntParam2, AlteredStateData))

struct UnitData {
    std::string ID;         // unique; names the unit's model, icon and battle asset
    std::int32_t Code = 0;  // unique; the battle's events carry it
    std::string Name;
    std::int32_t Amount = 0;  // units per card; 0 counts as 1
    std::int32_t HP = 0;
    std::int32_t MainDmg = 0;
    float MainAtckSpeed = 0;  // seconds between main attacks
    std::int32_t SecondaryDmg = 0;
    float SecondaryAtckSpeed = 0;
    float AtckRange = 0;
    float MinAtckRange = 0;  // 0 means none
    float AreaDmgRange = 0;  // for a spell, the diameter of its effect
    float DamageDelay = 0;
    std::int32_t EnergyCost = 0;
    float Speed = 0;
    float LifeTime = 0;
    float DeployTime = 0;
    float Utility = 0;  // 0..1
    bool Collectable = false;
    std::string Type;
    E_UnitType TypeEnum = E_UnitType::NONE;
    std::string SubType;
    E_UnitSubType SubTypeEnum = E_UnitSubType::NONE;
    std::string Target;  // an absent target means "ENEMY"
    E_UnitTarget TargetEnum = E_UnitTarget::ENEMY;
    std::string Rarity;
    E_CardRarity RarityEnum = E_CardRarity::NONE;
    std::string Archetype;  // exact case
    E_UnitArchetype ArchetypeEnum = E_UnitArchetype::NONE;
    std::int32_t InitLevel = 0;
    std::int32_t Arena = 0;
    std::vector<protocol::AlteredStateData> AlteredStateData;
    std::vector<protocol::SkillData> SkillData;
    float CollisionRange = 0;
    float TargetDelay = 0;  // 0 means the general default
    float ProjectileHeight = 0;
    float ProjectileGravity = 0;
    bool LimitedRangeSpell = false;
    float DemoScale = 0;
    std::int32_t LifeStealOnHit = 0;
    std::int32_t LifeStealOnKill = 0;
    std::int32_t StatsBoostOnHit = 0;
    std::int32_t StatsBoostOnKill = 0;
};
BOOST_DESCRIBE_STRUCT(UnitData, (),
                      (ID, Code, Name, Amount, HP, MainDmg, MainAtckSpeed, SecondaryDmg, SecondaryAtckSpeed,
                       AtckRange, MinAtckRange, AreaDmgRange, DamageDelay, EnergyCost, Speed, LifeTime,
                       DeployTime, Utility, Collectable, Type, TypeEnum, SubType, SubTypeEnum, Target,
                       TargetEnum, Rarity, RarityEnum, Archetype, ArchetypeEnum, InitLevel, Arena,
                       AlteredStateData, SkillData, CollisionRange, TargetDelay, ProjectileHeight,
                       ProjectileGravity, LimitedRangeSpell, DemoScale, LifeStealOnHit, LifeStealOnKill,
                       StatsBoostOnHit, StatsBoostOnKill))

}  // namespace ombrel::protocol
