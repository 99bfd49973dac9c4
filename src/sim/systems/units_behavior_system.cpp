// The tick of the unit behaviour and its signal hooks.

#include "sim/systems/units_behavior_system.h"

#include "sim/frame.h"
#include "sim/unit_queries.h"

namespace ombrel::sim {

void UnitsBehaviorSystem::OnInit(Frame& f) {
    f.Global().LaserIncreasingTicks = kLaserIncreasingTicks;
}

// Units newest first, then turrets, then the delayed hits: the order is part of the result.
void UnitsBehaviorSystem::Update(Frame& f) {
    for (Unit* unit : f.GetAllUnits())
        UpdateUnit(f, *unit);
    for (Turret* turret : f.GetAllTurrets())
        UpdateTurret(f, *turret);
    CheckDamageDelayStructs(f);
}

void UnitsBehaviorSystem::UpdateUnit(Frame& f, Unit& unit) {
    UnitFields& fields = unit.fields;
    const UnitDataAsset* data = f.Resolve(fields._UnitData);
    if (data == nullptr || fields.UnitState == E_UnitState::DISABLED) return;
    ProcessUnitBuffs(f, unit);
    if (fields.UnitState != E_UnitState::STUNNED) {
        const FP dt = f.DeltaTime();
        const FP attackSpeed = f.AttackSpeedMultiplier();
        unit.dynamic.MainAttackTime += dt * unit.dynamic.AtkSpeedMultiplier * attackSpeed;
        fields.targetTimer += attackSpeed * dt;
        switch (fields.UnitState) {
            case E_UnitState::SPAWNING:
                ProcessUnitSpawning(f, unit, *data);
                break;
            case E_UnitState::WALKING:
                UnitTargeting(f, unit);
                UnitMovement(f, unit, *data);
                break;
            case E_UnitState::ATTACKING:
                // Runners that attack keep running and switch to whatever they meet first.
                if (data->UnitSubType == E_UnitSubType::RUNNER_ATTACKER) {
                    UnitTargeting(f, unit);
                    UnitMovement(f, unit, *data);
                }
                ProcessUnitAttacking(f, unit, *data);
                break;
            default:
                break;
        }
    }
    ProcessUnitChangeState(f, unit);
    ProcessUnitLifeTime(f, unit, *data);
}

void UnitsBehaviorSystem::UpdateTurret(Frame& f, Turret& turret) {
    TurretFields& fields = turret.fields;
    const UnitDataAsset* data = f.Resolve(fields._UnitData);
    if (data == nullptr || fields.UnitState == E_UnitState::DISABLED || !fields.Enabled) return;
    // Turrets take no buffs: only the match's pace counts.
    const FP step = f.AttackSpeedMultiplier() * f.DeltaTime();
    turret.dynamic.MainAttackTime += step;
    fields.targetTimer += step;
    switch (fields.UnitState) {
        case E_UnitState::SPAWNING:
            ProcessTurretSpawning(f, turret, *data);
            break;
        case E_UnitState::WALKING:
            TurretTargeting(f, turret);
            break;
        case E_UnitState::ATTACKING:
            ProcessTurretAttacking(f, turret, *data);
            break;
        default:
            break;
    }
    ProcessTurretChangeState(f, turret);
}

void UnitsBehaviorSystem::OnMatchOver(Frame& f) {
    DisableUnits(f, true);
    DisableTurrets(f, true);
}

void UnitsBehaviorSystem::EnableUnits(Frame& f, bool enable) {
    DisableUnits(f, !enable);
    DisableTurrets(f, !enable);
}

// Only a request: the match flow clears the turret's Enabled at the same moment, so the turret is
// no longer updated and the request is never committed.
void UnitsBehaviorSystem::OnTurretDisabled(Frame& f, EntityRef turretRef) {
    if (Turret* turret = TurretOf(f, turretRef)) ChangeTurretToState(E_UnitState::DISABLED, f, *turret);
}

}  // namespace ombrel::sim
