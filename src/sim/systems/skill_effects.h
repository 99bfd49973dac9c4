#pragma once
// What a firing skill does: buff or damage the units in a circle, spawn units beside it, or drop a
// lasting area that is itself a skill. The circle has the diameter FloatParam2 and takes every unit
// body it overlaps; turrets have no body and are never touched. Effects change the battle only
// through the UnitBuffed, UnitDamaged and CreateUnit signals.

#include "sim/assets/unit_data_asset.h"
#include "sim/frame.h"

namespace ombrel::sim {

class SkillEffects {
public:
    static void ProcessBuffSkill(Frame& f, UnitSkill& skill);
    static void ProcessDamageSkill(Frame& f, UnitSkill& skill);
    static void ProcessSpawnSkill(Frame& f, UnitSkill& skill);
    static void ProcessCreateAreaSpawn(Frame& f, UnitSkill& skill);

    // The level of units a skill creates: the skill's level plus its owner card's initial level,
    // less one; kept within the range of a level.
    static std::int32_t SpawnedUnitLevel(const UnitSkillFields& skill);
};

}  // namespace ombrel::sim
