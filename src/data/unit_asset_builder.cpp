/*
 * Converts a unit record into a newly allocated battle asset in one pass, stopping with a
 * DataError at the first value that does not fit. BuildUnitAsset drives the work: floats go
 * through ToFixed, enumerations through Cross, and the state lists of the unit and of each skill
 * through States, while integers are copied as they stand. The helpers receive a text path that
 * grows on the way down, so an error names the exact field. No state is kept between calls.
 */
#include "data/unit_asset_builder.h"

#include "core/enum_names.h"
#include "data/data_error.h"

#include <cmath>
#include <string>

namespace ombrel::data {
namespace {

// The shared and the battle's enumerations have the same members; crossing by name turns any
// drift between the two copies into an error instead of a silently different unit.
template <DescribedEnum To, DescribedEnum From>
To Cross(From value, const std::string& where) {
    // The member name is the only link between the two enumerations, so their numeric values are
    // free to differ.
    auto crossed = EnumFromName<To>(EnumName(value));
    if (!crossed) throw DataError(where + ": the battle knows no " + std::string(EnumName(value)));
    return *crossed;
}

// Keeps the order of the list, and an empty list gives an empty one. One bad element throws, so a
// partly converted list is never returned.
std::vector<sim::AlteredStateData> States(const std::vector<protocol::AlteredStateData>& states,
                                          const std::string& where) {
    std::vector<sim::AlteredStateData> built;
    for (std::size_t i = 0; i < states.size(); ++i) {
        // The index becomes part of the path: the second state of a unit with ID "abc" reports as
        // "unit abc.AlteredStateData[1].Timer".
        std::string at = where + "[" + std::to_string(i) + "]";
        sim::AlteredStateData state;
        state.StateType = Cross<sim::E_AlteredState>(states[i].StateTypeEnum, at + ".StateType");
        state.isMainWeapon = states[i].isMainWeapon;
        state.Multiplier = ToFixed(states[i].Multiplier, at + ".Multiplier");
        state.Timer = ToFixed(states[i].Timer, at + ".Timer");
        built.push_back(state);
    }
    return built;
}

}  // namespace

// The three values are matched to the struct's fields by position. All are floats, so reordering
// the fields without this line would swap settings and still compile.
UnitAssetDefaults UnitAssetDefaults::From(const protocol::GeneralGameConfigData& general) {
    return {general.ProjectileHeight, general.ProjectileGravity, general.StandardTargetDelay};
}

lockstep::FP ToFixed(float value, std::string_view where) {
    // The scaled value serves the range check alone; the conversion below starts again from the
    // original float. For example 2^47 scales to 2^63 and is rejected, as is -2^47, while a NaN or
    // a product that overflows to infinity fails the finite test.
    float scaled = value * 65536.0f;
    // 2^63 is exactly representable as a float; anything at or beyond it does not fit.
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9223372036854775808.0f)
        throw DataError(std::string(where) + ": " + std::to_string(value) +
                        " is beyond the battle's number range");
    return lockstep::FP::FromFloat(value);
}

// The caller owns the result. When a field throws midway, the unique_ptr frees the half-filled
// asset.
std::unique_ptr<sim::UnitDataAsset> BuildUnitAsset(const protocol::UnitData& unit,
                                                   const UnitAssetDefaults& defaults) {
    const std::string where = "unit " + unit.ID;
    auto fixed = [&](float value, const char* field) { return ToFixed(value, where + "." + field); };
    auto asset = std::make_unique<sim::UnitDataAsset>(unit.ID);
    asset->Code = unit.Code;
    asset->Amount = unit.Amount;
    asset->AreaDmgRange = fixed(unit.AreaDmgRange, "AreaDmgRange");
    asset->AtckRange = fixed(unit.AtckRange, "AtckRange");
    asset->DeployTime = fixed(unit.DeployTime, "DeployTime");
    asset->EnergyCost = unit.EnergyCost;
    asset->HP = unit.HP;
    asset->InitLevel = unit.InitLevel;
    asset->LifeTime = fixed(unit.LifeTime, "LifeTime");
    asset->MainAtckSpeed = fixed(unit.MainAtckSpeed, "MainAtckSpeed");
    asset->MainDmg = unit.MainDmg;
    asset->DamageDelay = fixed(unit.DamageDelay, "DamageDelay");
    asset->SecondaryAtckSpeed = fixed(unit.SecondaryAtckSpeed, "SecondaryAtckSpeed");
    asset->SecondaryDmg = unit.SecondaryDmg;
    asset->Speed = fixed(unit.Speed, "Speed");
    asset->UnitSubType = Cross<sim::E_UnitSubType>(unit.SubTypeEnum, where + ".SubType");
    asset->UnitType = Cross<sim::E_UnitType>(unit.TypeEnum, where + ".Type");
    asset->UnitTarget = Cross<sim::E_UnitTarget>(unit.TargetEnum, where + ".Target");
    asset->CollisionRange = fixed(unit.CollisionRange, "CollisionRange");
    asset->LifeStealOnHit = unit.LifeStealOnHit;
    asset->LifeStealOnKill = unit.LifeStealOnKill;
    asset->StatsBoostOnHit = unit.StatsBoostOnHit;
    asset->StatsBoostOnKill = unit.StatsBoostOnKill;
    // Only an exact 0 selects the default: with a default of 1.5, a unit value of 0 becomes 1.5
    // and one of 0.2 stays 0.2. The chosen value is then converted under the unit's own field
    // name, so a default out of range is reported against the unit.
    asset->ProjectileHeight =
        fixed(unit.ProjectileHeight != 0.0f ? unit.ProjectileHeight : defaults.ProjectileHeight,
              "ProjectileHeight");
    asset->ProjectileGravity =
        fixed(unit.ProjectileGravity != 0.0f ? unit.ProjectileGravity : defaults.ProjectileGravity,
              "ProjectileGravity");
    // A minimum range of 0 means none: far below any distance.
    asset->MinAtckRange =
        unit.MinAtckRange != 0.0f ? fixed(unit.MinAtckRange, "MinAtckRange") : lockstep::FP::FromInt(-999);
    // No fallback happens here: a 0 stays 0, and defaults.StandardTargetDelay is not consulted.
    asset->TargetDelay = fixed(unit.TargetDelay, "TargetDelay");
    asset->AlteredStates = States(unit.AlteredStateData, where + ".AlteredStateData");
    for (std::size_t i = 0; i < unit.SkillData.size(); ++i) {
        const auto& skill = unit.SkillData[i];
        std::string at = where + ".SkillData[" + std::to_string(i) + "]";
        sim::SkillData built;
        built.SkillID = Cross<sim::E_SkillID>(skill.SkillIDEnum, at + ".SkillID");
        built.SkillTrigger = Cross<sim::E_SkillTrigger>(skill.SkillTriggerEnum, at + ".SkillTrigger");
        built.SkillType = Cross<sim::E_SkillType>(skill.SkillTypeEnum, at + ".SkillType");
        built.SkillMode = Cross<sim::E_SkillMode>(skill.SkillModeEnum, at + ".SkillMode");
        built.SkillBuffType = Cross<sim::E_AlteredState>(skill.SkillBuffTypeEnum, at + ".SkillBuffType");
        built.HealthPercentage = skill.HealthPercentage;
        built.FloatParam1 = ToFixed(skill.FloatParam1, at + ".FloatParam1");
        built.FloatParam2 = ToFixed(skill.FloatParam2, at + ".FloatParam2");
        built.FloatParam3 = ToFixed(skill.FloatParam3, at + ".FloatParam3");
        built.IntParam1 = skill.IntParam1;
        built.IntParam2 = skill.IntParam2;
        // A skill carries its own state list, apart from the unit's, and the longer path tells the
        // two apart in errors.
        built.AlteredStates = States(skill.AlteredStateData, at + ".AlteredStateData");
        asset->SkillData.push_back(std::move(built));
    }
    return asset;
}

}  // namespace ombrel::data
