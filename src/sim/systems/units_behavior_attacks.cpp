// The attacker's side of combat: when an attack happens, what it carries, the laser ramp, and the
// two ways an attack reaches its target: a projectile, or a delayed hit that lands after the
// attacker's impact delay, with optional area damage around the target.

#include <algorithm>

#include "lockstep/fp_math.h"
#include "sim/frame.h"
#include "sim/systems/units_behavior_system.h"
#include "sim/unit_queries.h"

namespace ombrel::sim {

namespace {

constexpr FP kLaserRestartShare = lockstep::fp::_0_05;
constexpr FP kLaserMiddleShare = lockstep::fp::_0_20;

std::int32_t Share(FP share, std::int32_t damage) {
    return static_cast<std::int32_t>((share * FP::FromInt(damage)).AsIntFloor());
}

bool IsShield(E_AlteredState state) {
    return state == E_AlteredState::SHIELD_IMMUNE || state == E_AlteredState::SHIELD_DAMAGE ||
           state == E_AlteredState::SHIELD_REFLEX;
}

bool GivesShield(const UnitDataAsset& data) {
    return std::any_of(data.AlteredStates.begin(), data.AlteredStates.end(),
                       [](const AlteredStateData& entry) { return IsShield(entry.StateType); });
}

// Ranges reach the target's edge, not its centre.
bool InRange(const Frame& f, FPVector2 from, const Unit& target, const UnitDataAsset& attackerData) {
    const UnitDataAsset* data = f.Resolve(target.fields._UnitData);
    const FP radius = data != nullptr ? data->CollisionRange : FP{};
    const FP d = lockstep::Distance(target.transform.Position, from) - radius;
    return d >= attackerData.MinAtckRange && d <= attackerData.AtckRange;
}

}  // namespace

void UnitsBehaviorSystem::ResetLaserUnit(Frame& f, Unit& unit) {
    unit.dynamic.IncreasingDamage = 0;
    unit.dynamic.MainAttackRealDamage = Share(kLaserRestartShare, unit.dynamic.SecondaryAttackRealDamage);
    f.Events().LaserUnitStopFire(unit.Handle());
}

AlteredStateInfo UnitsBehaviorSystem::BuildAttackStates(const UnitDataAsset& data, std::int32_t level) {
    AlteredStateInfo info{};
    // An attack carries at most five states; further entries of the unit data are left out.
    const auto count = std::min<std::size_t>(data.AlteredStates.size(), AlteredStateInfo::kSize);
    for (std::size_t i = 0; i < count; ++i) {
        const AlteredStateData& entry = data.AlteredStates[i];
        AlteredStateData& slot = info.AlteredStates[i];
        slot.StateType = entry.StateType;
        slot.Timer = entry.Timer;
        slot.Multiplier = entry.Multiplier;
        // Shield capacities grow with the attacker's level.
        if (entry.StateType == E_AlteredState::SHIELD_DAMAGE ||
            entry.StateType == E_AlteredState::SHIELD_REFLEX)
            slot.Multiplier = GetRealStat(entry.Multiplier, FP::FromInt(level));
    }
    return info;
}

// 5 % of the full damage for the first hits, 20 % for the next as many, then all of it.
void UnitsBehaviorSystem::LaserStep(Frame& f, DynamicData& dynamic) {
    if (dynamic.MainAttackRealDamage >= dynamic.SecondaryAttackRealDamage) return;
    dynamic.IncreasingDamage += 1;
    const std::int32_t ticks = f.Global().LaserIncreasingTicks;
    if (dynamic.IncreasingDamage == ticks)
        dynamic.MainAttackRealDamage = Share(kLaserMiddleShare, dynamic.SecondaryAttackRealDamage);
    else if (dynamic.IncreasingDamage == 2 * ticks)
        dynamic.MainAttackRealDamage = dynamic.SecondaryAttackRealDamage;
}

void UnitsBehaviorSystem::LaunchProjectile(Frame& f, const UnitDataAsset& data, FPVector2 origin,
                                           FPVector2 target, PlayerRef owner, std::int32_t damage,
                                           std::int32_t level, bool fromUnit,
                                           const AlteredStateInfo& states) {
    Projectile* projectile = f.CreateProjectile();
    // With every projectile slot in the air the shot is lost, alike on every peer.
    if (projectile == nullptr) return;
    projectile->transform.Position = origin;
    ProjectileFields& fields = projectile->fields;
    fields.PlayerOwner = owner;
    fields.TargetPosition = target;
    fields.OriginPosition = origin;
    fields.AreaRange = data.AreaDmgRange;
    fields.Damage = damage;
    fields.FlightTime = GetProjectileFlighDuration(data.ProjectileHeight, data.ProjectileGravity);
    fields.LaunchTime = FP{};
    fields.IsFromUnit = fromUnit;
    fields.AlteredStateInfo = states;
    fields.OwnerCode = data.Code;
    fields._UnitData = AssetRefUnitDataAsset{data.Id()};
    fields.Level = level;
}

void UnitsBehaviorSystem::ProcessUnitAttacking(Frame& f, Unit& unit, const UnitDataAsset& data) {
    UnitFields& fields = unit.fields;
    const bool laser = data.UnitSubType == E_UnitSubType::LASER;

    const Unit* target = UnitOf(f, fields.CurrentUnitTarget);
    if (target == nullptr) {
        // A new target after a lost one starts the wait and the laser ramp afresh.
        if (UnitTargeting(f, unit)) {
            if (laser) ResetLaserUnit(f, unit);
            fields.targetTimer = FP{};
        } else {
            ChangeUnitToState(E_UnitState::WALKING, f, unit);
        }
        return;
    }
    if (!InRange(f, unit.transform.Position, *target, data)) {
        // A new target found here keeps the wait and the laser ramp.
        if (!UnitTargeting(f, unit)) ChangeUnitToState(E_UnitState::WALKING, f, unit);
        return;
    }
    if (fields.targetTimer < data.TargetDelay) return;
    if (unit.dynamic.MainAttackTime < data.MainAtckSpeed) return;

    const EntityRefUnit targetRef = target->Handle();
    const FPVector2 targetPosition = target->transform.Position;
    f.Events().UnitAttack(unit.Handle(), targetPosition, targetRef);
    f.Signals().OnUnitAttack(&unit);
    unit.dynamic.MainAttackTime = FP{};
    const AlteredStateInfo states = BuildAttackStates(data, fields.Level);

    if (data.UnitSubType == E_UnitSubType::PROJECTILE) {
        LaunchProjectile(f, data, unit.transform.Position, targetPosition, fields.PlayerOwner,
                         unit.dynamic.MainAttackRealDamage, fields.Level, true, states);
        return;
    }
    // The hit keeps a copy of the attacker's combat block as it is now: a later boost or the
    // attacker's death does not change it.
    CreateDamageDelayStruct(f, data, unit.dynamic, targetRef, unit.GetEntityRef(), states);
    if (laser) LaserStep(f, unit.dynamic);
    // A shield giver walks on after every hit and looks for the next unit without its shield.
    if (f.GetUnit(targetRef) != nullptr && GivesShield(data)) {
        ChangeUnitToState(E_UnitState::WALKING, f, unit);
        ProcessUnitChangeState(f, unit);
    }
}

void UnitsBehaviorSystem::ProcessTurretAttacking(Frame& f, Turret& turret, const UnitDataAsset& data) {
    TurretFields& fields = turret.fields;
    const Unit* target = UnitOf(f, fields.CurrentUnitTarget);
    if (target == nullptr) {
        ChangeTurretToState(E_UnitState::WALKING, f, turret);
        ProcessTurretChangeState(f, turret);
        return;
    }
    // A turret holds its target until its cooldown has passed, even one that has left its range.
    if (turret.dynamic.MainAttackTime < data.MainAtckSpeed) return;
    if (!InRange(f, turret.transform.Position, *target, data)) {
        ChangeTurretToState(E_UnitState::WALKING, f, turret);
        ProcessTurretChangeState(f, turret);
        return;
    }
    if (fields.targetTimer < data.TargetDelay) return;

    const EntityRefUnit targetRef = target->Handle();
    const FPVector2 targetPosition = target->transform.Position;
    f.Events().TurretAttack(turret.Handle(), targetPosition, targetRef);
    turret.dynamic.MainAttackTime = FP{};
    const AlteredStateInfo states = BuildAttackStates(data, fields.Level);

    if (data.UnitSubType == E_UnitSubType::PROJECTILE) {
        LaunchProjectile(f, data, turret.transform.Position, targetPosition, fields.PlayerOwner,
                         turret.dynamic.MainAttackRealDamage, fields.Level, false, states);
        return;
    }
    CreateDamageDelayStruct(f, data, turret.dynamic, targetRef, turret.GetEntityRef(), states);
    if (data.UnitSubType == E_UnitSubType::LASER) LaserStep(f, turret.dynamic);
    if (f.GetUnit(targetRef) != nullptr && GivesShield(data)) {
        ChangeTurretToState(E_UnitState::WALKING, f, turret);
        ProcessTurretChangeState(f, turret);
    }
}

void UnitsBehaviorSystem::CreateDamageDelayStruct(Frame& f, const UnitDataAsset& unitData,
                                                  const DynamicData& dynamicData, EntityRefUnit damagedUnit,
                                                  EntityRef attackingEntity, const AlteredStateInfo& states) {
    for (DamageDelayStruct& slot : f.Global().DamageDelayStructs) {
        if (slot.IsActive) continue;
        slot.AlteredStateInfo = states;
        slot.attackingEntity = attackingEntity;
        slot.DamagedUnit = damagedUnit;
        slot.IsActive = true;
        slot.LaunchTimer = FP{};
        slot._UnitData = AssetRefUnitDataAsset{unitData.Id()};
        slot.UnitDynamicData = dynamicData;
        return;
    }
    // With all fifty hits pending the new one is dropped, alike on every peer.
}

// Hits are examined after every attacker has acted, so a hit without delay lands in the tick of
// its attack.
void UnitsBehaviorSystem::CheckDamageDelayStructs(Frame& f) {
    for (DamageDelayStruct& slot : f.Global().DamageDelayStructs) {
        if (!slot.IsActive) continue;
        const UnitDataAsset* data = f.Resolve(slot._UnitData);
        slot.LaunchTimer += f.DeltaTime();
        if (data != nullptr && slot.LaunchTimer < data->DamageDelay) continue;
        LandDelayedHit(f, slot, data);
        slot.IsActive = false;
    }
}

void UnitsBehaviorSystem::LandDelayedHit(Frame& f, const DamageDelayStruct& slot, const UnitDataAsset* data) {
    Unit* target = f.GetUnit(slot.DamagedUnit);
    // A hit whose target or attacker is gone is dropped without effect.
    if (data == nullptr || target == nullptr || !f.EntityExists(slot.attackingEntity)) return;

    const FP damage = FP::FromInt(slot.UnitDynamicData.MainAttackRealDamage);
    const std::int32_t code = data->Code;
    if (data->AreaDmgRange > FP{}) {
        const FPVector2 centre = target->transform.Position;
        const PlayerRef side = target->fields.PlayerOwner;
        f.Events().UnitAreaDamage(centre, data->AreaDmgRange);
        lockstep::OverlapHits hits;
        OverlapUnits(f, centre, data->AreaDmgRange, hits);
        for (const lockstep::OverlapHit hit : hits) {
            Unit& other = UnitAt(f, hit);
            // A unit the damage so far has killed is passed over.
            if (&other == target || !other.header.IsActive() || other.fields.PlayerOwner != side ||
                other.fields.UnitState == E_UnitState::SPAWNING)
                continue;
            const UnitDataAsset* otherData = f.Resolve(other.fields._UnitData);
            if (otherData == nullptr || otherData->UnitType == E_UnitType::TRIGGER) continue;
            // Area damage has no attacker, so it earns no life steal, boost or kill.
            f.Signals().UnitDamaged(&other, damage, EntityRef::None(), false, code, slot.AlteredStateInfo);
        }
    }
    f.Signals().UnitDamaged(target, damage, slot.attackingEntity, data->UnitType == E_UnitType::TROOP, code,
                            slot.AlteredStateInfo);
}

}  // namespace ombrel::sim
