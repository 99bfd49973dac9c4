/*
 * Turns the generic parameters of a skill into signals for the rest of the battle. The buff and
 * damage handlers share one circle query and let the value of FloatParam3 choose the side they act
 * on. The spawn handler raises one CreateUnit signal per formation slot, and the area handler
 * copies the skill into a blueprint that UnitsSkillSystem turns into a new skill. A parameter's
 * meaning depends on the handler: FloatParam2 sizes the circle for buffs and damage but shifts the
 * spawn point for units.
 */
#include "sim/systems/skill_effects.h"

#include <algorithm>

#include "sim/level_scaling.h"
#include "sim/systems/unit_factory.h"
#include "sim/systems/units_skill_system.h"
#include "sim/unit_queries.h"

namespace ombrel::sim {

namespace {

using lockstep::FPVector2;
namespace fp = lockstep::fp;

// The units whose bodies overlap the skill's circle, in the order the physics scene reports them.
void UnitsInCircle(Frame& f, const UnitSkill& skill, lockstep::OverlapHits& hits) {
    // The query takes a radius, so a FloatParam2 of 6 searches 3 around the skill.
    OverlapUnits(f, skill.transform.Position, skill.fields.FloatParam2 / 2, hits);
}

}  // namespace

void SkillEffects::ProcessBuffSkill(Frame& f, UnitSkill& skill) {
    const UnitSkillFields& s = skill.fields;
    if (s.SkillType == E_SkillType::ONE_SHOT) {
        f.Events().SkillOneShotBuff(skill.Handle(), s.UnitOwner, s.SkillBuffType, skill.transform.Position,
                                    s.FloatParam2);
    }
    // FloatParam3 is both the value handed on and the choice of side: 1.2 reaches allies, 0.8
    // reaches enemies, and exactly 1 reaches nobody.
    const bool allies = s.FloatParam3 > fp::One;
    const bool enemies = s.FloatParam3 < fp::One;
    lockstep::OverlapHits hits;
    UnitsInCircle(f, skill, hits);
    for (const lockstep::OverlapHit hit : hits) {
        Unit& unit = UnitAt(f, hit);
        const bool ally = unit.fields.PlayerOwner == s.PlayerOwner;
        if ((allies && ally) || (enemies && !ally)) {
            f.Signals().UnitBuffed(&unit, s.SkillBuffType, s.FloatParam1, s.FloatParam3);
        }
    }
}

void SkillEffects::ProcessDamageSkill(Frame& f, UnitSkill& skill) {
    const UnitSkillFields& s = skill.fields;
    if (s.SkillType == E_SkillType::ONE_SHOT) {
        f.Events().SkillOneShotDamage(skill.Handle(), s.UnitOwner,
                                      s.AlteredStateInfo.AlteredStates[0].StateType, skill.transform.Position,
                                      s.FloatParam2);
    }
    // The sign of the unscaled parameter picks the side, and a value of zero touches no unit.
    const bool hurtsEnemies = s.FloatParam3 > fp::Zero;
    const bool actsOnAllies = s.FloatParam3 < fp::Zero;
    const FP damage = ScaleRuntimeStat(s.FloatParam3, s.SkillLevel);
    lockstep::OverlapHits hits;
    UnitsInCircle(f, skill, hits);
    for (const lockstep::OverlapHit hit : hits) {
        Unit& unit = UnitAt(f, hit);
        const bool ally = unit.fields.PlayerOwner == s.PlayerOwner;
        if (!((hurtsEnemies && !ally) || (actsOnAllies && ally))) continue;
        if (unit.fields.UnitState == E_UnitState::SPAWNING) continue;
        f.Signals().UnitDamaged(&unit, damage, EntityRef::None(), false, s.OwnerCode, s.AlteredStateInfo);
    }
}

std::int32_t SkillEffects::SpawnedUnitLevel(const UnitSkillFields& skill) {
    // Added in 64 bits, since two large 32-bit levels could overflow before the clamp. Skill level
    // 3 with initial level 5 gives 7.
    const std::int64_t level = std::int64_t{skill.SkillLevel} + skill.OwnerInitLevel - 1;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(level, INT32_MIN, INT32_MAX));
}

void SkillEffects::ProcessSpawnSkill(Frame& f, UnitSkill& skill) {
    const UnitSkillFields& s = skill.fields;
    // A count of 0 means one unit, 8 is cut to 5, and a negative count spawns nothing.
    const int count = std::min(s.IntParam2 == 0 ? 1 : s.IntParam2, kMaxFormationSize);
    if (count < 1) return;
    const bool firstPlayer = s.PlayerOwner == PlayerRef::FromIndex(0);
    FPVector2 base = skill.transform.Position;
    base.X = firstPlayer ? base.X + s.FloatParam2 : base.X - s.FloatParam2;
    // The Y shift follows the turret's place and, unlike the X shift, is the same for both
    // players.
    if (s.OwnerType == E_SkillOwnerType::TOP_TURRET) base.Y -= s.FloatParam3;
    if (s.OwnerType == E_SkillOwnerType::BOT_TURRET) base.Y += s.FloatParam3;
    const RuntimeConfig& config = f.Config();
    // This replaces the Y worked out above, so it has to come after the turret shift.
    if (config.IsGameMode("HORDE") && config.HordePathLocked && s.OwnerType == E_SkillOwnerType::BOT_TURRET) {
        base.Y = fp::Zero;
    }
    const std::int32_t level = SpawnedUnitLevel(s);
    // The factor flips both axes: the third slot of a group of three, {-1.5, 0}, lies at {1.5, 0}
    // from the base for the second player.
    const FP mirror = firstPlayer ? fp::One : -fp::One;
    for (int i = 0; i < count; ++i) {
        const FPVector2 point = count == 1 ? base : base + FormationOffset(f.Global(), count, i) * mirror;
        CreateUnitArgs args;
        args.playerID = s.PlayerOwner.Index();
        args.unitID = s.IntParam1;
        args.unitLevel = level;
        args.droping = false;
        args.positionX = point.X;
        args.positionY = point.Y;
        args.InstigatorUnit = s.UnitOwner;
        args.spawnSound = i == 0;
        args.fromSkill = true;
        args.triggerSpawnPos = -1;
        f.Signals().CreateUnit(args);
        f.Events().SkillUnitSpawn(skill.Handle(), s.UnitOwner, point);
    }
}

void SkillEffects::ProcessCreateAreaSpawn(Frame& f, UnitSkill& skill) {
    const UnitSkillFields& s = skill.fields;
    SkillBlueprint area;
    area.SkillID = s.SkillID;
    area.SkillBuffType = s.SkillBuffType;
    area.HealthPercentage = s.HealthPercentage;
    area.FloatParam1 = s.FloatParam1;
    area.FloatParam2 = s.FloatParam2;
    area.FloatParam3 = s.FloatParam3;
    area.IntParam1 = s.IntParam1;
    area.IntParam2 = s.IntParam2;
    area.SkillTrigger = E_SkillTrigger::NONE;
    // As the type is not ONE_SHOT, the buff and damage handlers send no one-shot event for such an
    // area.
    area.SkillType = E_SkillType::ALWAYS;
    area.SkillMode = E_SkillMode::NEARBY;
    area.AlteredStates = s.AlteredStateInfo.AlteredStates;
    UnitSkill* dropped = UnitsSkillSystem::CreateSkill(
        f, area, EntityRef::None(), s.PlayerOwner, s.SkillLevel, s.OwnerInitLevel, s.OwnerType, s.OwnerCode);
    if (dropped == nullptr) return;
    // The area is created without an owner entity to stand at, so it is placed here. FloatParam1
    // serves twice, as the copied parameter and as the lifetime.
    dropped->transform.Position = skill.transform.Position;
    dropped->fields.AreaLifeTime = s.FloatParam1;
}

}  // namespace ombrel::sim
