// Unit and turret states, spawning, walking the lanes, reaching a base and limited life times.

#include "lockstep/fp_math.h"
#include "sim/assets/map_nodes_asset.h"
#include "sim/frame.h"
#include "sim/systems/units_behavior_system.h"
#include "sim/unit_queries.h"

namespace ombrel::sim {

namespace {

// A unit counts as arrived at a node inside this box on both axes, so a step per tick must stay
// below twice this value or a walking unit could pass its node by.
constexpr FP kArrivalTolerance = lockstep::fp::_0_33;
constexpr FP kLevelStep = lockstep::fp::_0_10;
constexpr FP kLaserRestartShare = lockstep::fp::_0_05;

bool IsLaser(const Frame& f, AssetRefUnitDataAsset ref) {
    const UnitDataAsset* data = f.Resolve(ref);
    return data != nullptr && data->UnitSubType == E_UnitSubType::LASER;
}

}  // namespace

void UnitsBehaviorSystem::ChangeUnitToState(E_UnitState newState, Frame& f, Unit& unit) {
    UnitFields& fields = unit.fields;
    switch (newState) {
        case E_UnitState::WALKING:
            fields.CurrentUnitTarget = EntityRef::None();
            // A unit that has just deployed keeps the head start its creator gave it.
            if (fields.UnitState != E_UnitState::SPAWNING) fields.targetTimer = FP{};
            if (IsLaser(f, fields._UnitData)) ResetLaserUnit(f, unit);
            break;
        case E_UnitState::ATTACKING:
            if (fields.wasStuned) {
                fields.targetTimer = FP{};
                if (IsLaser(f, fields._UnitData)) ResetLaserUnit(f, unit);
            }
            break;
        case E_UnitState::STUNNED:
        case E_UnitState::FROZEN:
            fields.CurrentUnitTarget = EntityRef::None();
            unit.dynamic.MainAttackTime = FP{};
            break;
        default:
            break;
    }
    fields.ChangingState = newState;
}

void UnitsBehaviorSystem::ChangeTurretToState(E_UnitState newState, Frame& f, Turret& turret) {
    TurretFields& fields = turret.fields;
    if (newState == E_UnitState::WALKING) {
        fields.CurrentUnitTarget = EntityRef::None();
        if (fields.UnitState != E_UnitState::SPAWNING) fields.targetTimer = FP{};
        if (IsLaser(f, fields._UnitData)) {
            // A turret's laser restarts quietly: the views follow its state instead.
            DynamicData& dynamic = turret.dynamic;
            dynamic.IncreasingDamage = 0;
            dynamic.MainAttackRealDamage = static_cast<std::int32_t>(
                (kLaserRestartShare * FP::FromInt(dynamic.SecondaryAttackRealDamage)).AsIntFloor());
        }
    }
    fields.ChangingState = newState;
}

void UnitsBehaviorSystem::ProcessUnitChangeState(Frame& f, Unit& unit) {
    UnitFields& fields = unit.fields;
    if (fields.ChangingState == fields.UnitState) return;
    f.Events().UnitChangeState(unit.Handle(), fields.ChangingState);
    fields.UnitState = fields.ChangingState;
}

void UnitsBehaviorSystem::ProcessTurretChangeState(Frame& f, Turret& turret) {
    TurretFields& fields = turret.fields;
    if (fields.ChangingState == fields.UnitState) return;
    f.Events().TurretChangeState(turret.Handle(), fields.ChangingState);
    fields.UnitState = fields.ChangingState;
}

// Everything switches at once, whatever it was doing; buffs and timers stay as they are.
void UnitsBehaviorSystem::DisableUnits(Frame& f, bool disable) {
    for (Unit* unit : f.GetAllUnits()) {
        ChangeUnitToState(disable ? E_UnitState::DISABLED : E_UnitState::WALKING, f, *unit);
        ProcessUnitChangeState(f, *unit);
    }
}

void UnitsBehaviorSystem::DisableTurrets(Frame& f, bool disable) {
    for (Turret* turret : f.GetAllTurrets()) {
        ChangeTurretToState(disable ? E_UnitState::DISABLED : E_UnitState::WALKING, f, *turret);
        ProcessTurretChangeState(f, *turret);
    }
}

void UnitsBehaviorSystem::ProcessUnitSpawning(Frame& f, Unit& unit, const UnitDataAsset& data) {
    UnitFields& fields = unit.fields;
    fields.deployTimer += f.DeltaTime();
    if (fields.deployTimer < data.DeployTime) return;
    ChangeUnitToState(E_UnitState::WALKING, f, unit);
    f.Signals().OnUnitSpawned(unit.GetEntityRef());
    // A drop pod lands beside its own base: the unit has reached it.
    if (fields.droped) f.Signals().OnUnitReachedAllyBase(unit.GetEntityRef());
}

void UnitsBehaviorSystem::ProcessTurretSpawning(Frame& f, Turret& turret, const UnitDataAsset& data) {
    TurretFields& fields = turret.fields;
    fields.deployTimer += f.DeltaTime();
    if (fields.deployTimer < data.DeployTime) return;
    ChangeTurretToState(E_UnitState::WALKING, f, turret);
    f.Signals().OnUnitSpawned(turret.GetEntityRef());
}

void UnitsBehaviorSystem::UnitMovement(Frame& f, Unit& unit, const UnitDataAsset& data) {
    UnitFields& fields = unit.fields;
    if (data.UnitType == E_UnitType::TRIGGER) return;
    if (fields.UnitState != E_UnitState::WALKING && data.UnitSubType != E_UnitSubType::RUNNER_ATTACKER)
        return;
    const PathNodeAsset* node = f.Resolve(fields._TargetNode);
    // Only broken lane data leaves a unit without a node; it then stands where it is.
    if (node == nullptr) return;

    FPVector2& position = unit.transform.Position;
    const FPVector2 toNode = node->Position - position;
    // A unit standing exactly on its node has no direction and does not move.
    const FPVector2 dir = lockstep::Normalize(toNode);
    const FP speed = unit.dynamic.Speed;
    const FP buffs = unit.dynamic.MovSpeedMultiplier;
    const FP dt = f.DeltaTime();
    const FP pace = f.MovementSpeedMultiplier();
    position.X += dir.X * speed * buffs * dt * pace;
    position.Y += dir.Y * speed * buffs * dt * pace;
    unit.transform.Rotation = lockstep::SignedAngleRadians(FPVector2::Up(), toNode);

    if (lockstep::Abs(position.X - node->Position.X) > kArrivalTolerance ||
        lockstep::Abs(position.Y - node->Position.Y) > kArrivalTolerance)
        return;
    const std::int32_t id = node->DirectableNodeID;
    const auto& switches = f.Global().DirectablePathNodesState;
    const bool switched = id >= 0 && id < Globals::kDirectableNodes && switches[static_cast<std::size_t>(id)];
    // A node without a next node for this side cannot occur with sound lane data; the unit then
    // stays at its last node.
    if (const PathNodeAsset* next = node->NextFor(fields.PlayerOwner.Index(), switched))
        fields._TargetNode = AssetRefPathNodeAsset{next->Id()};
}

// Contacts are reported when a body enters a trigger, so a unit inside its own base signals the
// arrival once; the enemy base removes the unit at the first report.
void UnitsBehaviorSystem::OnTriggerStatic(Frame& f, StaticContact contact) {
    Unit* unit = UnitOf(f, contact.Entity);
    if (unit == nullptr) return;
    const UnitDataAsset* data = f.Resolve(unit->fields._UnitData);
    if (data == nullptr || data->UnitType == E_UnitType::TRIGGER) return;
    std::int32_t base = -1;
    if (contact.Tag() == "BlueBase") base = 0;
    if (contact.Tag() == "RedBase") base = 1;
    const std::int32_t owner = unit->fields.PlayerOwner.Index();
    if (base < 0 || (owner != 0 && owner != 1)) return;

    const EntityRef ref = unit->GetEntityRef();
    if (owner == base) {
        f.Signals().OnUnitReachedAllyBase(ref);
        return;
    }
    f.Signals().OnUnitReachedEnemyBase(ref);
    f.Signals().OnPlayerGetDamage(PlayerRef::FromIndex(base));
    f.DestroyUnit(unit);
    f.Events().UnitReachedBase(unit->Handle(), PlayerRef::FromIndex(base));
}

void UnitsBehaviorSystem::ProcessUnitLifeTime(Frame& f, Unit& unit, const UnitDataAsset& data) {
    UnitFields& fields = unit.fields;
    if (data.LifeTime.Raw() < 1) return;
    fields.lifetimeHitTimer += f.DeltaTime();
    if (fields.lifetimeHitTimer < lockstep::fp::One) return;
    // The rest of the tick is dropped on purpose: each step waits a full second again.
    fields.lifetimeHitTimer = FP{};
    const FP damage = GetRealStat(FP::FromInt(data.HP), FP::FromInt(fields.Level)) / data.LifeTime;
    UnitDamaged(f, &unit, damage, EntityRef::None(), true, -1, AlteredStateInfo{});
}

FP UnitsBehaviorSystem::GetRealStat(FP value, FP level) {
    if (static_cast<std::int32_t>(value.AsIntFloor()) == 0) return FP{};
    if (static_cast<std::int32_t>(level.AsIntFloor()) < 2) return value;
    // Past this size a stat means nothing any more; stopping there keeps an absurd level from
    // costing a loop turn per level and from wrapping the value around.
    for (std::int64_t i = 1; FP::FromInt(i) < level && lockstep::Abs(value) < lockstep::fp::UseableMax; ++i)
        value = value + value * kLevelStep;
    return value;
}

}  // namespace ombrel::sim
