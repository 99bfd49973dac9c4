/*
 * Carries a drop from order to landing through slots kept in the globals. ProcessDropUnitCommand
 * fills a free slot, and CheckDropStructs, run once per tick, counts its delay and launch time,
 * then lands it and frees the slot. Troops land through UnitFactory, spells through the damage and
 * skill signals. A zero delay marks a player's drop, which is charged and launched at once; event
 * drops pass a positive delay and come in through OnDropEventUnit.
 */
#include "sim/systems/drop_queue.h"

#include <array>

#include "sim/level_scaling.h"
#include "sim/systems/player_energy.h"
#include "sim/systems/unit_factory.h"
#include "sim/unit_queries.h"

namespace ombrel::sim {

namespace {

using lockstep::FP;
using lockstep::FPVector2;
namespace fp = lockstep::fp;

constexpr FP kPodLaunchTime = fp::One;
constexpr FP kThreeAndHalf = FP::FromInt(3) + fp::_0_50;
// Small but not zero on purpose: with a zero delay, ProcessDropUnitCommand would charge the player
// for the event drop.
constexpr FP kEventDropDelay = fp::Hundredth;

bool IsPlayer(int player) {
    return player == 0 || player == 1;
}

// What a drop costs: a pod one more than its card, anything else its card.
int DropCost(const UnitDataAsset& data) {
    return data.UnitType == E_UnitType::TROOP ? data.EnergyCost + 1 : data.EnergyCost;
}

// Runs once per drop: while it is queued if there is no delay, otherwise from AdvanceSlot in the
// tick the delay ends.
void RaiseLaunchEvents(Frame& f, const DropCommandStruct& slot, const UnitDataAsset& data) {
    if (data.UnitType == E_UnitType::TROOP) {
        f.Events().PlayerLaunchDropPod(slot.PlayerOwner, slot.SpawnPositionX, slot.SpawnPositionY);
        f.Events().DropUnitCommandProcessed(slot.PlayerOwner, data.Code);
    } else {
        f.Events().PlayerLaunchSpell(slot.PlayerOwner, slot._UnitData, slot.SpawnPositionX,
                                     slot.SpawnPositionY);
        f.Events().LaunchSpellCommandProcessed(slot.PlayerOwner, data.Code);
    }
}

void LandTroops(Frame& f, const DropCommandStruct& slot, const UnitDataAsset& data) {
    // A quantity of zero or less still lands one troop, and a large one is cut to
    // kMaxFormationSize.
    const int count = slot.quantity <= 0 ? 1 : std::min(slot.quantity, kMaxFormationSize);
    const int player = slot.PlayerOwner.Index();
    const FPVector2 landing{slot.SpawnPositionX, slot.SpawnPositionY};
    // Turns the formation half a circle for the other side: an offset of (1, 2) becomes (-1, -2)
    // for player 1.
    const FP mirror = player == 0 ? fp::One : -fp::One;
    for (int i = 0; i < count; ++i) {
        UnitSpawnRequest request;
        request.playerID = player;
        request.unitID = data.ID;
        request.unitLevel = slot.UnitLevel;
        request.droping = true;
        request.position = count == 1 ? landing : landing + FormationOffset(f.Global(), count, i) * mirror;
        request.InstigatorUnit = EntityRef::None();
        // A group sounds once, through its first troop. NOspawnSound is consulted only for a
        // single troop.
        request.spawnSound = count == 1 ? !slot.NOspawnSound : i == 0;
        request.fromSkill = slot.fromSkill;
        request.triggerSpawnPos = -1;
        UnitFactory::CreateUnit(f, request);
    }
}

// Advances one active slot; returns whether it landed this tick.
bool AdvanceSlot(Frame& f, DropCommandStruct& slot, const UnitDataAsset& data) {
    const FP dt = f.DeltaTime();
    if (slot.DelayTime > fp::Zero) {
        slot.DelayTimer += dt;
        if (slot.DelayTimer < slot.DelayTime) return false;
        RaiseLaunchEvents(f, slot, data);
        // Zero marks the delay as over, so later ticks skip this block and the launch events are
        // not raised again. The same tick already counts toward the launch: with a step of 0.25
        // and a delay of 0.01, the first tick launches and adds 0.25, and a pod lands on the
        // fourth.
        slot.DelayTime = fp::Zero;
    }
    slot.LaunchTimer += dt;
    return slot.LaunchTimer >= slot.LaunchTime;
}

// The states a spell carries to one unit: shields grow with the level of the unit they land on,
// not the spell's.
AlteredStateInfo SpellStatesFor(const UnitDataAsset& spell, std::int32_t targetLevel) {
    AlteredStateInfo states{};
    // States beyond kSize are left out, and unused entries keep their defaults.
    const std::size_t count = std::min<std::size_t>(spell.AlteredStates.size(), AlteredStateInfo::kSize);
    for (std::size_t i = 0; i < count; ++i) {
        const AlteredStateData& source = spell.AlteredStates[i];
        AlteredStateData& state = states.AlteredStates[i];
        state.StateType = source.StateType;
        state.Timer = source.Timer;
        const bool scaled = source.StateType == E_AlteredState::SHIELD_DAMAGE ||
                            source.StateType == E_AlteredState::SHIELD_REFLEX;
        state.Multiplier = scaled ? ScaleCreationStat(source.Multiplier, targetLevel) : source.Multiplier;
    }
    return states;
}

}  // namespace

std::optional<int> DropQueue::FreeSlot(const Globals& g) {
    for (int i = 0; i < Globals::kDropCommands; ++i) {
        if (!g.DropCommandStructs[static_cast<std::size_t>(i)].IsActive) return i;
    }
    return std::nullopt;
}

bool DropQueue::ProcessDropUnitCommand(Frame& f, int playerID, const DropOrder& order, FP delay,
                                       bool fromSkill) {
    const UnitDataAsset* data = UnitFactory::FindUnitData(f, order.unitID);
    if (data == nullptr) return false;
    const std::optional<int> free = FreeSlot(f.Global());
    if (!free) return false;
    // The last check that can refuse, so a drop turned down here leaves the slot untouched and a
    // charged drop is always queued. A troop card with EnergyCost 4 is charged as -5.
    if (delay == fp::Zero && IsPlayer(playerID) &&
        !PlayerEnergy::ChangeEnergy(f, playerID, -DropCost(*data), false)) {
        return false;
    }
    DropCommandStruct& slot = f.Global().DropCommandStructs[static_cast<std::size_t>(*free)];
    const bool keepSound = slot.NOspawnSound;
    // Resets the timers left by the slot's previous drop; a full LaunchTimer would land the new
    // one on its first tick. NOspawnSound is read beforehand because it has to survive this line.
    slot = DropCommandStruct{};
    slot._UnitData = RefTo(data);
    slot.UnitLevel = order.unitLevel;
    slot.PlayerOwner = PlayerRef::FromIndex(playerID);
    slot.SpawnPositionX = order.position.X;
    slot.SpawnPositionY = order.position.Y;
    slot.IsActive = true;
    slot.quantity = data->Amount;
    slot.LaunchTime = data->UnitType == E_UnitType::TROOP ? kPodLaunchTime : data->DeployTime;
    slot.DelayTime = delay;
    slot.fromSkill = fromSkill;
    slot.NOspawnSound = keepSound;
    if (delay == fp::Zero) RaiseLaunchEvents(f, slot, *data);
    return true;
}

void DropQueue::CheckDropStructs(Frame& f) {
    // Slots advance in index order, and landing can fill others during the walk. If slot 2 lands
    // and a new drop goes into slot 5, that drop advances in this same tick; in slot 0 it waits
    // for the next.
    for (DropCommandStruct& slot : f.Global().DropCommandStructs) {
        if (!slot.IsActive) continue;
        const UnitDataAsset* data = f.Resolve(slot._UnitData);
        // A card that no longer resolves can never land, so its slot is released instead of
        // staying taken.
        if (data == nullptr) {
            slot.IsActive = false;
            continue;
        }
        if (!AdvanceSlot(f, slot, *data)) continue;
        // The slot stays taken while it lands, so drops its landing orders go to other slots.
        if (data->UnitType == E_UnitType::TROOP) {
            LandTroops(f, slot, *data);
        } else if (data->UnitType == E_UnitType::SPELL) {
            PlaySpellEffect(f, slot);
        }
        slot.IsActive = false;
    }
}

void DropQueue::PlaySpellEffect(Frame& f, const DropCommandStruct& slot) {
    const UnitDataAsset* spell = f.Resolve(slot._UnitData);
    if (spell == nullptr) return;
    // The altered states travel only with the damage signal, so a spell with MainDmg below 1
    // delivers none here and acts only through its skills.
    if (spell->MainDmg >= 1) {
        const FP damage = ScaleCreationStat(FP::FromInt(spell->MainDmg), slot.UnitLevel);
        lockstep::OverlapHits hits;
        // AreaDmgRange is halved for the query: 6 becomes 3. The hits are collected before any
        // signal goes out, so handlers cannot change which units are visited.
        OverlapUnits(f, {slot.SpawnPositionX, slot.SpawnPositionY}, spell->AreaDmgRange / 2, hits);
        for (const lockstep::OverlapHit hit : hits) {
            Unit& unit = UnitAt(f, hit);
            // Built anew for each unit because shield strength depends on that unit's level, while
            // the damage above is shared by all targets.
            const AlteredStateInfo states = SpellStatesFor(*spell, unit.fields.Level);
            const UnitDataAsset* target = f.Resolve(unit.fields._UnitData);
            const bool enemy = unit.fields.PlayerOwner != slot.PlayerOwner;
            const bool spawning = unit.fields.UnitState == E_UnitState::SPAWNING;
            const bool trigger = target != nullptr && target->UnitType == E_UnitType::TRIGGER;
            if (enemy && !spawning && !trigger) {
                // No entity stands behind a spell, so the attacker is None and handlers can tell
                // the source only by the spell's code.
                f.Signals().UnitDamaged(&unit, damage, EntityRef::None(), false, spell->Code, states);
            }
        }
    }
    // Raised whether or not any unit was hit, so a spell that lands on empty ground still leaves
    // its skills.
    if (!spell->SkillData.empty()) f.Signals().OnCreateSkillFromSpell(slot);
}

void DropQueue::OnDropEventUnit(Frame& f, std::int32_t unitCode, std::int32_t unitLevel, int playerID,
                                FPVector2 position, FP delay) {
    const std::string_view id = UnitFactory::FindUnitByCode(f, unitCode);
    if (id.empty()) return;
    // The result is ignored: an event drop that finds all slots taken is simply left out. The id
    // is only a view, used within this call.
    ProcessDropUnitCommand(f, playerID, DropOrder{id, unitLevel, position}, delay, true);
}

void DropQueue::CreateBombardment(Frame& f, std::int32_t code, std::int32_t level) {
    const FP six = FP::FromInt(6);
    const FP eleven = FP::FromInt(11);
    const std::array<FPVector2, 10> points = {{{-eleven, fp::Zero},
                                               {-six, six},
                                               {-six, -six},
                                               {-kThreeAndHalf, fp::Zero},
                                               {fp::Zero, six},
                                               {fp::Zero, -six},
                                               {kThreeAndHalf, fp::Zero},
                                               {six, six},
                                               {six, -six},
                                               {eleven, fp::Zero}}};
    FP delay = kEventDropDelay;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The delay grows before points 1, 4 and 7, giving roughly 0.01 for point 0, 0.21 for
        // points 1 to 3, 0.41 for 4 to 6 and 0.61 for 7 to 9. Reordering the points therefore
        // changes when each lands. Each drop takes its own slot.
        if (i == 1 || i == 4 || i == 7) delay += fp::_0_20;
        OnDropEventUnit(f, code, level, 0, points[i], delay);
    }
}

void DropQueue::DropSpecialTurrets(Frame& f, std::int32_t code, std::int32_t level) {
    // Both share one delay, so they launch in the same tick, mirrored about the centre on X.
    OnDropEventUnit(f, code, level, 0, {-kThreeAndHalf, fp::Zero}, kEventDropDelay);
    OnDropEventUnit(f, code, level, 0, {kThreeAndHalf, fp::Zero}, kEventDropDelay);
}

}  // namespace ombrel::sim
