// Choosing what to attack, and trigger units noticing who touched them.
//
// Units take the first suitable unit the circle query reports, so the query's slot order decides;
// turrets take the suitable unit furthest towards their own side of the board. A shielding
// attacker passes over units that already carry its shield.

#include "lockstep/fp_math.h"
#include "sim/frame.h"
#include "sim/systems/units_behavior_system.h"
#include "sim/unit_queries.h"

namespace ombrel::sim {

namespace {

bool IsShield(E_AlteredState state) {
    return state == E_AlteredState::SHIELD_IMMUNE || state == E_AlteredState::SHIELD_DAMAGE ||
           state == E_AlteredState::SHIELD_REFLEX;
}

bool SideMatches(E_UnitTarget target, PlayerRef searcherOwner, PlayerRef candidateOwner) {
    switch (target) {
        case E_UnitTarget::ALL:
            return true;
        case E_UnitTarget::ENEMY:
            return candidateOwner != searcherOwner;
        case E_UnitTarget::ALLY:
            return candidateOwner == searcherOwner;
        default:
            return false;
    }
}

}  // namespace

std::int32_t UnitsBehaviorSystem::CheckUnitShieldIndex(const Unit& unit, E_AlteredState shieldType) {
    for (std::int32_t i = 0; i < DynamicData::kBuffCount; ++i)
        if (unit.dynamic.BuffAt(i).alteredState == shieldType) return i;
    return -1;
}

// Only the attacker's first shield and the target's first slot of that kind count.
bool UnitsBehaviorSystem::SkipShieldTarget(const UnitDataAsset& attackerData, const Unit& target) {
    for (const AlteredStateData& entry : attackerData.AlteredStates) {
        if (!IsShield(entry.StateType)) continue;
        const std::int32_t k = CheckUnitShieldIndex(target, entry.StateType);
        return k != -1 && target.dynamic.BuffAt(k).isActive;
    }
    return false;
}

bool UnitsBehaviorSystem::IsCandidate(const Frame& f, EntityRef searcher, FPVector2 searcherPosition,
                                      PlayerRef searcherOwner, const UnitDataAsset& searcherData,
                                      const Unit& candidate) {
    if (candidate.GetEntityRef() == searcher) return false;
    if (SkipShieldTarget(searcherData, candidate)) return false;
    if (!SideMatches(searcherData.UnitTarget, searcherOwner, candidate.fields.PlayerOwner)) return false;
    if (candidate.fields.UnitState == E_UnitState::SPAWNING) return false;
    const UnitDataAsset* data = f.Resolve(candidate.fields._UnitData);
    if (data == nullptr || data->UnitType == E_UnitType::TRIGGER) return false;
    // Ranges reach the candidate's edge; the searcher's own size plays no part.
    const FP d = lockstep::Distance(candidate.transform.Position, searcherPosition) - data->CollisionRange;
    return searcherData.MinAtckRange <= d && d <= searcherData.AtckRange;
}

bool UnitsBehaviorSystem::UnitTargeting(Frame& f, Unit& unit) {
    const UnitDataAsset* data = f.Resolve(unit.fields._UnitData);
    if (data == nullptr || data->UnitSubType == E_UnitSubType::RUNNER ||
        data->UnitTarget == E_UnitTarget::NONE)
        return false;
    lockstep::OverlapHits hits;
    OverlapUnits(f, unit.transform.Position, data->AtckRange, hits);
    if (data->UnitType == E_UnitType::TRIGGER) return TriggerTargeting(f, unit, *data, hits.Hits());

    const EntityRef self = unit.GetEntityRef();
    for (const lockstep::OverlapHit hit : hits) {
        const Unit& candidate = UnitAt(f, hit);
        if (!IsCandidate(f, self, unit.transform.Position, unit.fields.PlayerOwner, *data, candidate))
            continue;
        unit.fields.CurrentUnitTarget = candidate.GetEntityRef();
        f.Events().UnitTargeted(unit.Handle(), candidate.Handle());
        ChangeUnitToState(E_UnitState::ATTACKING, f, unit);
        ProcessUnitChangeState(f, unit);
        return true;
    }
    return false;
}

// A trigger's attack range is its pick-up radius. The first unit it meets decides: another trigger
// or a deploying unit ends the search for this tick.
bool UnitsBehaviorSystem::TriggerTargeting(Frame& f, Unit& trigger, const UnitDataAsset& data,
                                           std::span<const lockstep::OverlapHit> hits) {
    const EntityRef self = trigger.GetEntityRef();
    const UnitFields& fields = trigger.fields;
    for (const lockstep::OverlapHit hit : hits) {
        const Unit& toucher = UnitAt(f, hit);
        if (toucher.GetEntityRef() == self) continue;
        const UnitDataAsset* toucherData = f.Resolve(toucher.fields._UnitData);
        if (toucherData == nullptr || toucherData->UnitType == E_UnitType::TRIGGER ||
            toucher.fields.UnitState == E_UnitState::SPAWNING)
            return false;
        const PlayerRef taker = toucher.fields.PlayerOwner;
        switch (data.UnitSubType) {
            case E_UnitSubType::TRIGGER_ALLY:
            case E_UnitSubType::TRIGGER_ENEMY: {
                const bool ally = taker == fields.PlayerOwner;
                if (ally != (data.UnitSubType == E_UnitSubType::TRIGGER_ALLY)) continue;
                f.Signals().OnTriggerEnabled(self);
                f.DestroyEntity(self);
                return true;
            }
            case E_UnitSubType::TRIGGER_ENERGY:
                // The unit that left an energy cell behind cannot pick it up again.
                if (toucher.GetEntityRef() == fields.InstigatorUnit) return false;
                f.Events().UnitCollectedEnergy(toucher.Handle(), 1, 0);
                if (!fields.InstigatorUnit.IsNone())
                    f.Signals().OnTriggerEnergy(taker);
                else
                    f.Signals().OnTriggerCollectable(fields.PlayerOwner, taker, fields.TriggerSpawnPosition);
                f.DestroyEntity(self);
                return true;
            case E_UnitSubType::TRIGGER_COLLECTABLE:
                f.Events().UnitCollectedEnergy(toucher.Handle(), 1, 1);
                f.Signals().OnTriggerCollectable(fields.PlayerOwner, taker, fields.TriggerSpawnPosition);
                f.DestroyEntity(self);
                return true;
            default:
                break;
        }
    }
    return false;
}

void UnitsBehaviorSystem::TurretTargeting(Frame& f, Turret& turret) {
    const UnitDataAsset* data = f.Resolve(turret.fields._UnitData);
    if (data == nullptr || data->UnitTarget == E_UnitTarget::NONE) return;
    lockstep::OverlapHits hits;
    OverlapUnits(f, turret.transform.Position, data->AtckRange, hits);

    // Player 0 defends the left of the board, so its turrets aim at the unit with the smallest x,
    // player 1's at the largest. The comparison is strict: of two equal candidates the earlier
    // stays. A turret of any other owner takes nothing.
    const std::int32_t owner = turret.fields.PlayerOwner.Index();
    const FP limit = FP::FromInt(1000);
    const Unit* best = nullptr;
    FP bestX = owner == 1 ? -limit : limit;
    for (const lockstep::OverlapHit hit : hits) {
        const Unit& candidate = UnitAt(f, hit);
        if (!IsCandidate(f, turret.GetEntityRef(), turret.transform.Position, turret.fields.PlayerOwner,
                         *data, candidate))
            continue;
        const FP x = candidate.transform.Position.X;
        if ((owner == 0 && x < bestX) || (owner == 1 && x > bestX)) {
            best = &candidate;
            bestX = x;
        }
    }
    if (best == nullptr) return;
    turret.fields.CurrentUnitTarget = best->GetEntityRef();
    f.Events().TurretTargeted(turret.Handle(), best->Handle());
    ChangeTurretToState(E_UnitState::ATTACKING, f, turret);
}

}  // namespace ombrel::sim
