/*
 * Builds units and turrets from their data assets and places them on the lanes. CreateUnit first
 * carries out ids that are orders, then makes the checks that can fail before it takes a unit from
 * the frame, and then fills in stats, place, target node and rotation, raises the skill signal and
 * announces the result. That order matters, as later steps read what earlier ones set.
 * CreateTurret follows a shorter form of the same path. Group offsets live in the globals, so
 * InitMultipleSpawnPositions has to run before FormationOffset can give useful answers.
 */
#include "sim/systems/unit_factory.h"

#include "lockstep/fp_math.h"
#include "sim/level_scaling.h"
#include "sim/systems/drop_queue.h"

namespace ombrel::sim {

namespace {

using lockstep::FP;
using lockstep::FPVector2;
namespace fp = lockstep::fp;

constexpr FP kUnitMass = FP::FromInt(3);
// A dropped unit has already spent part of its deployment falling in its pod.
constexpr FP kDropDeployHeadStart = fp::_0_50 + fp::_0_20;
// Spots a search for the nearest node begins beyond; any node on the board is nearer.
constexpr FP kFarAway = FP::FromInt(99999999);

bool IsHorde(const Frame& f) {
    return f.Config().IsGameMode("HORDE");
}

// The two damage stats of a unit or turret at its level; a laser ramps up from a twentieth of its
// secondary damage.
void SetAttackStats(DynamicData& dynamic, const UnitDataAsset& data, std::int32_t level) {
    dynamic.MainAttackRealDamage = ScaleCreationStat(data.MainDmg, level);
    // For a laser the main damage set above is only provisional: it is overwritten below, and
    // LaserStep later raises it towards the secondary damage.
    if (data.UnitSubType != E_UnitSubType::LASER) return;
    dynamic.SecondaryAttackRealDamage = ScaleCreationStat(data.SecondaryDmg, level);
    // LaserStep counts hits in this field, so the ramp has to start from zero.
    dynamic.IncreasingDamage = 0;
    // The shift drops the fraction: a secondary damage of 250 gives 12.5, stored as 12.
    dynamic.MainAttackRealDamage = static_cast<std::int32_t>(
        (FP::FromInt(dynamic.SecondaryAttackRealDamage) * fp::_0_05).Raw() >> FP::kFractionBits);
}

std::int32_t ToIntStat(FP value) {
    // Clamping comes before the narrowing cast, and the shift rounds down, so 312.5 becomes 312.
    return static_cast<std::int32_t>(Clamp(value, -kScaledStatLimit, kScaledStatLimit).Raw() >>
                                     FP::kFractionBits);
}

// Horde games make the bot's side tougher by configured percentages.
void ApplyHordeBalance(const RuntimeConfig& config, DynamicData& dynamic) {
    // A percentage of 25 turns 250 into 312.5. A negative percentage would weaken the stat, and
    // zero skips the step altogether.
    const auto boost = [](FP percent, FP stat) { return stat + (percent / 100) * stat; };
    if (config.HordeBalanceDamagePercent != fp::Zero) {
        dynamic.MainAttackRealDamage =
            ToIntStat(boost(config.HordeBalanceDamagePercent, FP::FromInt(dynamic.MainAttackRealDamage)));
    }
    if (config.HordeBalanceHPPercent != fp::Zero) {
        dynamic.MaxRealHealth =
            ToIntStat(boost(config.HordeBalanceHPPercent, FP::FromInt(dynamic.MaxRealHealth)));
        // Health was filled before the boost, so it is raised to the new maximum or the unit would
        // start wounded.
        dynamic.CurrentHealth = dynamic.MaxRealHealth;
    }
    if (config.HordeBalanceSpeedPercent != fp::Zero)
        dynamic.Speed = boost(config.HordeBalanceSpeedPercent, dynamic.Speed);
}

FP FacingAngle(FPVector2 from, const PathNodeAsset* target) {
    // Without a node to look at, the unit keeps the zero angle, which points along Up.
    if (target == nullptr) return fp::Zero;
    return lockstep::SignedAngleRadians(FPVector2::Up(), target->Position - from);
}

// Takes the first child whatever the lane switches say, unlike SetClosestNodeAsTarget. An empty
// list gives null, which RefTo stores as the null reference.
const PathNodeAsset* FirstChild(const std::vector<const PathNodeAsset*>& children) {
    return children.empty() ? nullptr : children.front();
}

const PathNodeAsset* SpawnPointOf(const Frame& f, int player) {
    return player == 0 ? f.LocalSpawnPoint() : f.RivalSpawnPoint();
}

// Places a unit that joins its lane at its side's spawn point.
void PlaceAtSpawnPoint(Unit& unit, const PathNodeAsset& spawn, int player, FPVector2 offset) {
    const PathNodeAsset* next = FirstChild(player == 0 ? spawn.LocalChildNodes : spawn.RivalChildNodes);
    // The second side subtracts the offset, which mirrors both axes: {-1.5, 1} moves its unit by
    // {1.5, -1}.
    unit.transform.Position = player == 0 ? spawn.Position + offset : spawn.Position - offset;
    unit.fields._TargetNode = RefTo(next);
}

// Returns true for an order id even when its data is not found and nothing is dropped, so that
// CreateUnit does not go on to build a unit under that id.
bool CreateOrder(Frame& f, const UnitSpawnRequest& request) {
    if (request.unitID == UnitFactory::kBombardmentId) {
        const UnitDataAsset* data = UnitFactory::FindUnitData(f, request.unitID);
        if (data != nullptr && !data->SkillData.empty()) {
            DropQueue::CreateBombardment(f, data->SkillData.front().IntParam1, request.unitLevel);
        }
        return true;
    }
    if (request.unitID == UnitFactory::kGatlingDropId) {
        if (const UnitDataAsset* gatling = UnitFactory::FindUnitData(f, UnitFactory::kGatlingId)) {
            DropQueue::DropSpecialTurrets(f, gatling->Code, request.unitLevel);
        }
        return true;
    }
    return false;
}

}  // namespace

const UnitDataAsset* UnitFactory::FindUnitData(const Frame& f, std::string_view unitID) {
    return f.FindUnitData(unitID);
}

std::string_view UnitFactory::FindUnitByCode(const Frame& f, std::int32_t code) {
    const UnitDataAsset* unit = f.FindUnitDataByCode(code);
    // The view points into the asset's own ID string, so it must not outlive the asset.
    return unit == nullptr ? std::string_view{} : std::string_view{unit->ID};
}

std::int32_t UnitFactory::EffectiveLevel(const Frame& f, std::int64_t requested) {
    return CappedLevel(requested, f.Config().maxUnitLevel, !IsHorde(f));
}

Unit* UnitFactory::CreateUnit(Frame& f, const UnitSpawnRequest& request) {
    if (CreateOrder(f, request)) return nullptr;
    const UnitDataAsset* data = FindUnitData(f, request.unitID);
    if (data == nullptr) return nullptr;
    // These units read request.position as the spot to stand on; the others read it as an offset
    // from the spawn point.
    const bool placedByPoint = request.droping || request.fromSkill;
    const int player = request.playerID;
    const PathNodeAsset* spawn = SpawnPointOf(f, player == 0 ? 0 : 1);
    // Only lane units need the spawn point. Checking it before the unit is taken from the frame
    // leaves no half-filled unit behind.
    if (!placedByPoint && spawn == nullptr) return nullptr;
    Unit* unit = f.CreateUnit();
    if (unit == nullptr) return nullptr;

    unit->fields._UnitData = RefTo(data);
    // Triggers, and units whose collision range is -1 or less, get no circle.
    if (data->UnitType != E_UnitType::TRIGGER && data->CollisionRange > -fp::One) {
        unit->body = lockstep::DynamicBody2D::Circle(data->CollisionRange, kUnitMass, kUnitLayer);
    }
    unit->body.Layer = kUnitLayer;
    unit->view = ViewTemplateOf(request.unitID);

    const std::int32_t level = EffectiveLevel(f, request.unitLevel);
    unit->fields.Level = level;
    unit->fields.UnitState = E_UnitState::SPAWNING;
    unit->fields.InstigatorUnit = request.InstigatorUnit;
    unit->fields.TriggerSpawnPosition = request.triggerSpawnPos;

    DynamicData& dynamic = unit->dynamic;
    SetAttackStats(dynamic, *data, level);
    dynamic.MaxRealHealth = dynamic.CurrentHealth = ScaleCreationStat(data->HP, level);
    unit->fields.PlayerOwner = PlayerRef::FromIndex(player);
    dynamic.MovSpeedMultiplier = dynamic.AtkSpeedMultiplier = fp::One;
    dynamic.Speed = data->Speed;
    const RuntimeConfig& config = f.Config();
    if (IsHorde(f) && request.unitID == kMegabotId) {
        // Applies to both sides, while ApplyHordeBalance below is for player 1 only and builds on
        // this reduced speed. A percentage of 25 turns a speed of 2 into 1.5.
        dynamic.Speed = (FP::FromInt(100) - config.HordeMegabotDecreaseSpeedPercentage) * dynamic.Speed / 100;
    }
    // Attacks wait until this timer reaches TargetDelay, so a new unit starts with that wait
    // already served.
    unit->fields.targetTimer = data->TargetDelay;

    if (placedByPoint) {
        unit->fields.droped = true;
        unit->transform.Position = request.position;
        // A pod unit gets only the head start of 0.7, while a skill-made unit starts with its
        // whole DeployTime on the timer.
        unit->fields.deployTimer =
            request.droping ? unit->fields.deployTimer + kDropDeployHeadStart : data->DeployTime;
        // Reads the unit's position and owner, so both must be set by now.
        SetClosestNodeAsTarget(f, *unit);
    } else {
        PlaceAtSpawnPoint(*unit, *spawn, player == 0 ? 0 : 1, request.position);
    }
    // The rotation depends on the target node, which both branches above have just chosen.
    unit->transform.Rotation = FacingAngle(unit->transform.Position, f.Resolve(unit->fields._TargetNode));
    // Skills start where their owner stands, so they are made once the unit is placed.
    if (!data->SkillData.empty()) {
        f.Signals().OnCreateSkill(unit->GetEntityRef(), level, data->InitLevel, E_SkillOwnerType::UNIT);
    }
    // Runs after the base stats are set and before UnitInit, so the event reports the boosted
    // maximum health.
    if (IsHorde(f) && player == 1) ApplyHordeBalance(config, dynamic);

    f.Events().UnitInit(unit->Handle(), unit->fields.PlayerOwner, dynamic.MaxRealHealth, level,
                        request.spawnSound, request.fromSkill, request.droping);
    f.Events().UnitChangeState(unit->Handle(), E_UnitState::SPAWNING);
    return unit;
}

void UnitFactory::CreateTurret(Frame& f, int playerID, std::string_view unitID, std::int32_t unitLevel,
                               E_TurretLoc loc) {
    const UnitDataAsset* data = FindUnitData(f, unitID);
    if (data == nullptr) return;
    Turret* turret = f.CreateTurret();
    if (turret == nullptr) return;
    const std::int32_t level = EffectiveLevel(f, unitLevel);
    turret->view = ViewTemplateOf(unitID);
    turret->fields.Level = level;
    turret->fields._UnitData = RefTo(data);
    turret->fields.UnitState = E_UnitState::SPAWNING;
    SetAttackStats(turret->dynamic, *data, level);
    turret->fields.PlayerOwner = PlayerRef::FromIndex(playerID);
    turret->fields.Enabled = true;
    turret->fields.targetTimer = data->TargetDelay;
    turret->fields.Loc = loc;
    const MapNodesAsset* map = f.Map();
    const TurretSpawnPointAsset* spot = map == nullptr ? nullptr : map->FindTurretSpot(loc);
    // Without a map or a matching spot the turret stands at the origin.
    turret->transform.Position = spot == nullptr ? FPVector2::Zero() : spot->Position;
    // Rotations are kept in radians, as FacingAngle gives them, hence the conversion from degrees.
    turret->transform.Rotation = (playerID == 0 ? FP::FromInt(-90) : FP::FromInt(90)) * fp::Deg2Rad;
    // As for units, skills are made once their owner stands on its spot.
    if (!data->SkillData.empty()) {
        // The owner type later tells ProcessSpawnSkill which way to shift along Y. Any location
        // other than the two bottom ones counts as top.
        const bool bottom = loc == E_TurretLoc::LOCAL_BOT || loc == E_TurretLoc::RIVAL_BOT;
        f.Signals().OnCreateSkill(turret->GetEntityRef(), level, data->InitLevel,
                                  bottom ? E_SkillOwnerType::BOT_TURRET : E_SkillOwnerType::TOP_TURRET);
    }
    f.Events().TurretInit(turret->Handle(), turret->fields.PlayerOwner);
    f.Events().TurretChangeState(turret->Handle(), E_UnitState::SPAWNING);
}

// Finds the nearest node, follows its link for the unit's side, and then decides whether the unit
// still has to reach that node or can go straight on to the next. Without a map or any usable node
// the target stays as it was.
void UnitFactory::SetClosestNodeAsTarget(Frame& f, Unit& unit) {
    const MapNodesAsset* map = f.Map();
    if (map == nullptr) return;
    const FPVector2 position = unit.transform.Position;
    const PathNodeAsset* closest = nullptr;
    FP best = kFarAway;
    for (const PathNodeAsset* node : map->PathNodes) {
        if (node == nullptr) continue;
        const FP distance = lockstep::Distance(node->Position, position);
        // The strict comparison keeps the earlier node of PathNodes on a tie.
        if (distance < best) {
            best = distance;
            closest = node;
        }
    }
    if (closest == nullptr) return;

    const bool firstPlayer = unit.fields.PlayerOwner == PlayerRef::FromIndex(0);
    const auto& children = firstPlayer ? closest->LocalChildNodes : closest->RivalChildNodes;
    const PathNodeAsset* next = closest;
    if (children.size() >= 2) {
        const int id = closest->DirectableNodeID;
        const auto& switches = f.Global().DirectablePathNodesState;
        // A set switch leads to the second child. An id outside the switch array, such as -1,
        // falls back to the first.
        const bool second =
            id >= 0 && id < static_cast<int>(switches.size()) && switches[static_cast<std::size_t>(id)];
        next = children[second ? 1 : 0];
    } else if (children.size() == 1) {
        next = children[0];
    }
    // With no child, or a null one, next stays the closest node; the equal X below then makes that
    // node the target.
    if (next == nullptr) next = closest;

    const PathNodeAsset* target = nullptr;
    // On a vertical link, with closest at Y 4 and next at Y 0, a unit at Y 3 is already between
    // them and heads for next, while one at Y 5 walks to closest first.
    if (closest->Position.X == next->Position.X) {
        const FP y = position.Y;
        const FP cy = closest->Position.Y;
        const FP ny = next->Position.Y;
        const bool between = (cy >= y && y > ny) || (cy <= y && y < ny);
        target = between ? next : closest;
    } else {
        // For player 0, with closest at X 2 and next at X 6, a unit at X 3 goes on to next and one
        // at X 1 walks to closest first.
        const bool outside = position.X < closest->Position.X || position.X >= next->Position.X;
        target = outside == firstPlayer ? closest : next;
    }
    unit.fields._TargetNode = RefTo(target);
}

// The offsets are written for player 0's side; whoever places the group mirrors them for the
// other. List order is slot order, so changing it moves units within their group.
void UnitFactory::InitMultipleSpawnPositions(Globals& g) {
    const FP oneAndHalf = fp::One + fp::_0_50;
    const FPVector2 up{fp::Zero, fp::One};
    const FPVector2 down{fp::Zero, -fp::One};
    g.TwoUnitPositions = {up, down};
    g.ThreeUnitPositions = {up, down, FPVector2{-oneAndHalf, fp::Zero}};
    g.FourUnitPositions = {up, down, FPVector2{-oneAndHalf, fp::One}, FPVector2{-oneAndHalf, -fp::One}};
    g.FiveUnitPositions = {up, down, FPVector2{-oneAndHalf, fp::One}, FPVector2{-oneAndHalf, -fp::One},
                           FPVector2{oneAndHalf, fp::Zero}};
}

FPVector2 FormationOffset(const Globals& g, int n, int i) {
    // An index outside the formation gives the zero offset instead of reading past its end. With n
    // 4 and i 2 the result is {-1.5, 1}.
    const auto at = [i](const auto& formation) {
        return i >= 0 && i < static_cast<int>(formation.size()) ? formation[static_cast<std::size_t>(i)]
                                                                : FPVector2{};
    };
    switch (n) {
        case 2:
            return at(g.TwoUnitPositions);
        case 3:
            return at(g.ThreeUnitPositions);
        case 4:
            return at(g.FourUnitPositions);
        case 5:
            return at(g.FiveUnitPositions);
        default:
            return FPVector2{};
    }
}

}  // namespace ombrel::sim
