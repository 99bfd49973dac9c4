// The one pipeline of every hit, heal, shield and altered state that reaches a unit.
//
// A hit meets the unit's shields first, is reported, rewards its attacker, changes health, may
// kill, and finally applies the altered states it carries. Calls nest depth-first: a hit may heal
// its attacker, boost it or reflect onto it, and each nested call completes before the outer one
// goes on. Turrets are never damaged or buffed.

#include <algorithm>
#include <limits>

#include "sim/frame.h"
#include "sim/systems/units_behavior_system.h"
#include "sim/unit_queries.h"

namespace ombrel::sim {

namespace {

bool IsShield(E_AlteredState state) {
    return state == E_AlteredState::SHIELD_IMMUNE || state == E_AlteredState::SHIELD_DAMAGE ||
           state == E_AlteredState::SHIELD_REFLEX;
}

// Health and damage are 32-bit; boosts and huge hits saturate instead of wrapping around.
std::int32_t Saturate(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// The unit a hit's attacker handle names, by the handle's own kind: turrets and hits without an
// attacker have none.
Unit* AttackingUnit(Frame& f, EntityRef attackingEntity) {
    return UnitOf(f, attackingEntity);
}

}  // namespace

void UnitsBehaviorSystem::UnitDamaged(Frame& f, Unit* target, FP damage, EntityRef attackingEntity,
                                      bool isUnit, std::int32_t instigatorCode, AlteredStateInfo states) {
    if (!target) return;
    const UnitDataAsset* data = f.Resolve(target->fields._UnitData);
    if (!data || data->UnitType == E_UnitType::TRIGGER) return;
    DynamicData& dynamic = target->dynamic;

    if (damage > FP{}) {
        damage = AttackUnitShield(f, *target, damage, instigatorCode, attackingEntity);
        // A fully absorbed hit is not reported, changes no health and carries no states.
        if (damage <= FP{}) return;
    }
    const bool healAtFullHealth = damage < FP{} && dynamic.CurrentHealth >= dynamic.MaxRealHealth;
    if (!healAtFullHealth) {
        f.Events().UnitDamaged(target->Handle(), damage, instigatorCode);
        GiveRewards(f, attackingEntity, isUnit, damage, instigatorCode, Reward::OnHit);
    }

    const std::int64_t whole = damage.AsIntFloor();
    dynamic.CurrentHealth =
        Saturate(std::min<std::int64_t>(std::int64_t{dynamic.CurrentHealth} - whole, dynamic.MaxRealHealth));
    if (dynamic.CurrentHealth <= 0) {
        UnitDead(f, *target, attackingEntity);
        // The killing hit has had its on-hit rewards already; these come on top.
        GiveRewards(f, attackingEntity, isUnit, damage, instigatorCode, Reward::OnKill);
        return;
    }

    if (whole >= 1) f.Signals().OnUnitDamagedCalculated(target);
    for (std::int32_t i = 0; i < AlteredStateInfo::kSize; ++i) {
        const AlteredStateData& state = states.At(i);
        if (state.StateType != E_AlteredState::NONE)
            UnitBuffed(f, target, state.StateType, state.Timer, state.Multiplier);
    }
}

// Only a hit that did damage rewards its attacker, and only while the attacker lives.
void UnitsBehaviorSystem::GiveRewards(Frame& f, EntityRef attackingEntity, bool isUnit, FP damage,
                                      std::int32_t instigatorCode, Reward when) {
    Unit* attacker = AttackingUnit(f, attackingEntity);
    if (attacker == nullptr || damage <= FP{}) return;
    const UnitDataAsset* data = f.Resolve(attacker->fields._UnitData);
    if (data == nullptr) return;
    const std::int32_t lifeStealPercent =
        when == Reward::OnHit ? data->LifeStealOnHit : data->LifeStealOnKill;
    const std::int32_t boostPercent = when == Reward::OnHit ? data->StatsBoostOnHit : data->StatsBoostOnKill;
    if (lifeStealPercent >= 1) {
        const FP heal = damage * std::int64_t{lifeStealPercent} / std::int64_t{100};
        UnitDamaged(f, attacker, -heal, attackingEntity, isUnit, instigatorCode, AlteredStateInfo{});
    }
    if (boostPercent >= 1) BoostUnitStats(f, *attacker, boostPercent);
}

FP UnitsBehaviorSystem::AttackUnitShield(Frame& f, Unit& unit, FP damage, std::int32_t code,
                                         EntityRef attackingEntity) {
    for (std::int32_t i = 0; i < DynamicData::kBuffCount; ++i) {
        Buff& slot = unit.dynamic.BuffAt(i);
        if (!slot.isActive || slot.alteredState != E_AlteredState::SHIELD_IMMUNE) continue;
        // The immune shield takes one whole hit of any size.
        slot.isActive = false;
        UnitBuffed(f, &unit, E_AlteredState::SHIELD_IMMUNE, FP{}, -lockstep::fp::One);
        return FP{};
    }
    for (std::int32_t i = 0; i < DynamicData::kBuffCount; ++i) {
        const Buff& slot = unit.dynamic.BuffAt(i);
        if (slot.isActive && (slot.alteredState == E_AlteredState::SHIELD_DAMAGE ||
                              slot.alteredState == E_AlteredState::SHIELD_REFLEX))
            return DamageUnitShield(f, unit, i, damage, code, attackingEntity);
    }
    return damage;
}

FP UnitsBehaviorSystem::DamageUnitShield(Frame& f, Unit& unit, std::int32_t index, FP damage,
                                         std::int32_t code, EntityRef attackingEntity) {
    Buff& slot = unit.dynamic.BuffAt(index);
    const E_AlteredState kind = slot.alteredState;
    slot.AuxValue -= damage;
    FP left{};
    if (slot.AuxValue > FP{}) {
        f.Events().UnitShieldDamaged(unit.Handle(), slot.Value, slot.AuxValue, code);
    } else {
        slot.isActive = false;
        left = -slot.AuxValue;
        // A multiplier of -1 tells the views that the shield is gone.
        UnitBuffed(f, &unit, kind, FP{}, -lockstep::fp::One);
    }

    if (kind == E_AlteredState::SHIELD_REFLEX) {
        const FP absorbed = damage - left;
        // Only melee attackers stand close enough to be struck back; ranged units, turrets and
        // hits without an attacker never are.
        Unit* attacker = AttackingUnit(f, attackingEntity);
        const UnitDataAsset* attackerData = attacker ? f.Resolve(attacker->fields._UnitData) : nullptr;
        const UnitDataAsset* ownData = f.Resolve(unit.fields._UnitData);
        if (absorbed.Raw() >= 2 && attackerData && attackerData->UnitSubType == E_UnitSubType::MELEE) {
            f.Signals().UnitDamaged(attacker, FP::FromRaw(absorbed.Raw() / 2), unit.GetEntityRef(), true,
                                    ownData ? ownData->Code : 0, AlteredStateInfo{});
            f.Events().UnitShieldReflexDamage(unit.Handle());
        }
    }
    return left;
}

void UnitsBehaviorSystem::UnitBuffed(Frame& f, Unit* unit, E_AlteredState state, FP buffTime, FP value) {
    if (!unit) return;
    const UnitDataAsset* data = f.Resolve(unit->fields._UnitData);
    if (!data || data->UnitType == E_UnitType::TRIGGER) return;

    // A unit holds at most one slot per shield kind, so a shield given again refreshes its slot.
    std::int32_t index = IsShield(state) ? CheckUnitShieldIndex(*unit, state) : -1;
    for (std::int32_t i = DynamicData::kBuffCount - 1; index < 0 && i >= 0; --i)
        if (!unit->dynamic.BuffAt(i).isActive) index = i;
    // With all ten slots running the new state is dropped, alike on every peer.
    if (index < 0) return;

    Buff& slot = unit->dynamic.BuffAt(index);
    slot.Timer = buffTime;
    slot.Value = value;
    slot.isActive = true;
    slot.alteredState = state;
    switch (state) {
        case E_AlteredState::STUN:
        case E_AlteredState::FREEZE:
            f.Signals().UnitStunned(unit);
            ChangeUnitToState(state == E_AlteredState::STUN ? E_UnitState::STUNNED : E_UnitState::FROZEN, f,
                              *unit);
            ProcessUnitChangeState(f, *unit);
            unit->fields.wasStuned = true;
            break;
        case E_AlteredState::SHIELD_IMMUNE:
        case E_AlteredState::SHIELD_DAMAGE:
        case E_AlteredState::SHIELD_REFLEX:
            AuxSetShield(f, *unit, value, index);
            break;
        default:
            break;
    }
    f.Events().UnitBuffed(unit->Handle(), state, buffTime, value);
}

void UnitsBehaviorSystem::AuxSetShield(Frame& f, Unit& unit, FP value, std::int32_t index) {
    Buff& slot = unit.dynamic.BuffAt(index);
    slot.AuxValue = value;
    if (value > FP{}) {
        f.Signals().UnitShielded(&unit);
        return;
    }
    slot.isActive = false;
    f.Signals().UnitUnshielded(&unit);
}

void UnitsBehaviorSystem::ProcessUnitBuffs(Frame& f, Unit& unit) {
    FP mov = lockstep::fp::One;
    FP atk = lockstep::fp::One;
    bool stunned = false;
    const FP dt = f.DeltaTime();
    for (std::int32_t i = 0; i < DynamicData::kBuffCount; ++i) {
        Buff& slot = unit.dynamic.BuffAt(i);
        if (!slot.isActive) continue;
        if (!IsShield(slot.alteredState)) {
            slot.Timer -= dt;
            // An expiring state still counts in the tick it ends.
            if (slot.Timer <= FP{}) slot.isActive = false;
        }
        switch (slot.alteredState) {
            case E_AlteredState::STUN:
            case E_AlteredState::FREEZE:
                stunned = true;
                break;
            case E_AlteredState::MOVEMENT:
                mov = mov * slot.Value;
                break;
            case E_AlteredState::ATTACKSPEED:
                atk = atk * slot.Value;
                break;
            case E_AlteredState::FULL_BUFF:
                mov = mov * slot.Value;
                atk = atk * slot.Value;
                break;
            default:
                break;
        }
    }
    unit.dynamic.MovSpeedMultiplier = mov;
    unit.dynamic.AtkSpeedMultiplier = atk;
    if (stunned || !unit.fields.wasStuned) return;
    if (!UnitTargeting(f, unit)) ChangeUnitToState(E_UnitState::WALKING, f, unit);
    unit.fields.wasStuned = false;
    f.Signals().UnitRestored(&unit);
}

void UnitsBehaviorSystem::BoostUnitStats(Frame& f, Unit& unit, std::int32_t percent) {
    DynamicData& dynamic = unit.dynamic;
    const std::int64_t d = std::int64_t{dynamic.MainAttackRealDamage} * percent / 100;
    const std::int32_t h = Saturate(std::int64_t{dynamic.MaxRealHealth} * percent / 100);
    dynamic.MainAttackRealDamage = Saturate(dynamic.MainAttackRealDamage + d);
    dynamic.MaxRealHealth = Saturate(std::int64_t{dynamic.MaxRealHealth} + h);
    const UnitDataAsset* data = f.Resolve(unit.fields._UnitData);
    UnitDamaged(f, &unit, -FP::FromInt(h), unit.GetEntityRef(), true, data ? data->Code : 0,
                AlteredStateInfo{});
    f.Events().UnitStatsBoosted(unit.Handle());
}

void UnitsBehaviorSystem::UnitDead(Frame& f, Unit& target, EntityRef attackingEntity) {
    const EntityRef ref = target.GetEntityRef();
    if (f.GetUnit(target.Handle()) != nullptr) {
        f.Signals().OnUnitDeath(ref);
        f.DestroyUnit(&target);
    }
    // The attacker looks for a new target in its next attack step.
    if (Unit* unit = AttackingUnit(f, attackingEntity)) {
        unit->fields.CurrentUnitTarget = EntityRef::None();
    } else if (Turret* turret = TurretOf(f, attackingEntity)) {
        turret->fields.CurrentUnitTarget = EntityRef::None();
    }
}

}  // namespace ombrel::sim
