/*
 * Moves a match through its phases using flags and timers kept in the frame's globals. Update
 * first runs the waiting phase, which sets up and then starts the match; after that it advances
 * the clock, doubles energy regeneration, and calls EndMatch when time is up. EndMatch is also
 * reached from base hits, and turns a first draw into overtime instead of ending. The unit,
 * projectile and skill systems are off from OnInit until StartMatch, and off again after the end.
 * Random draws come from the frame's generator, so their number and order must stay the same on
 * each device.
 */
#include "sim/systems/gameplay_system.h"

#include <string>

#include "core/log.h"
#include "sim/frame.h"
#include "sim/systems/player_actions_manager.h"
#include "sim/systems/projectile_system.h"
#include "sim/systems/units_behavior_system.h"
#include "sim/systems/units_skill_system.h"

namespace ombrel::sim {

namespace {

using lockstep::FP;
using lockstep::PlayerRef;

// 4 s and 7.5 s: energy arrives before the start, so the first card can be chosen in time.
constexpr FP kSetupMoment = FP::FromInt(4);
// Raw values carry 16 fractional bits: 491520 / 65536 = 7.5.
constexpr FP kAutoStartMoment = FP::FromRaw(491520);
constexpr FP kDoubleEnergyMultiplier = FP::FromInt(2);
// Player 1's trigger spots; player 0's are their negation.
constexpr lockstep::FPVector2 kTriggerPositions[Globals::kTriggerPositions] = {
    {FP::FromRaw(229376), FP::FromInt(0)},
    {FP::FromRaw(229376), FP::FromInt(6)},
    {FP::FromRaw(229376), FP::FromInt(-6)},
    {FP::FromInt(9), FP::FromInt(6)},
    {FP::FromInt(9), FP::FromInt(-6)}};
// SwitchNodes draws an index into these lists, not a node id, and checks the id it finds against
// kDirectableNodes before using it.
constexpr std::int32_t kLocalNodes[Globals::kNodeIds] = {0, 1, 4};
constexpr std::int32_t kRivalNodes[Globals::kNodeIds] = {2, 3, 5};

}  // namespace

// Copies the match settings from the configuration into the globals, where later steps such as
// SetOvertime can change them without touching the configuration.
void GameplaySystem::OnInit(Frame& frame) {
    // These three stay off until StartMatch enables them, so nothing fights while the start timer
    // runs.
    frame.SystemDisable<UnitsBehaviorSystem>();
    frame.SystemDisable<ProjectileSystem>();
    frame.SystemDisable<UnitsSkillSystem>();
    const RuntimeConfig& config = frame.Config();
    log::Info(std::string("On Init Gameplay, Hold> ") + (config.holdMatchStart ? "True" : "False"));
    log::Info("On Init Initial Energy > " + std::to_string(config.initialEnergy));
    Globals& g = frame.Global();
    g.MatchTime = FP::FromInt(config.matchTime);
    g.DoubleElixirTime = FP::FromInt(config.doubleElixirTime);
    g.OvertimeTime = FP::FromInt(config.overTimeTime);
    g.HoldMatchStart = config.holdMatchStart;
    g.Player0Health = kInitialBaseHealth;
    g.Player1Health = kInitialBaseHealth;
    g.TriggerTime = FP::FromInt(config.triggerSpawnTime);
    g.RngSession = lockstep::RngSession::FromSeed(config.Seed);
    // Trigger spots and node lists are filled for event modes alone; EventTimers returns early in
    // other modes, so they are not read there.
    if (config.IsEventMode()) {
        for (int i = 0; i < Globals::kTriggerPositions; ++i)
            g.TriggerPositions[static_cast<std::size_t>(i)] = kTriggerPositions[i];
        for (int i = 0; i < Globals::kNodeIds; ++i) {
            g.LocalNodesID[static_cast<std::size_t>(i)] = kLocalNodes[i];
            g.RivalNodesID[static_cast<std::size_t>(i)] = kRivalNodes[i];
        }
    }
}

void GameplaySystem::Update(Frame& frame) {
    Globals& g = frame.Global();
    if (!g.MatchStarted) {
        g.InitStartTimer += frame.DeltaTime();
        // The flag set by SetupMatch keeps this from running again on later ticks of the wait.
        if (!g.MatchSetUped && g.InitStartTimer > kSetupMoment) SetupMatch(frame);
        // A held match is still set up on time, but its start then has to come through
        // RemoteMatchStart.
        if (g.HoldMatchStart) return;
        if (g.InitStartTimer > kAutoStartMoment) StartMatch(frame);
        return;
    }
    if (g.MatchEnded) return;
    g.MatchTimer += frame.DeltaTime();
    // This comes before the end check on purpose: if both moments fall in one tick, overtime's
    // multiplier is written last and wins.
    if (g.MatchTimer >= g.DoubleElixirTime && !g.DoubleElixirSet) SetDoubleElixir(frame);
    if (g.MatchTimer >= g.MatchTime) EndMatch(frame);
    // A match that has just ended has no more event happenings.
    if (!g.MatchEnded) EventTimers(frame);
}

// Answers the signal that PlayerActionsManager raises for player 0's start command, and works
// whether or not the start is on hold.
void GameplaySystem::RemoteMatchStart(Frame& frame) {
    const Globals& g = frame.Global();
    // With a human on each side nobody may start or restart the match early; and an ended match
    // stays ended.
    if (frame.Config().IsTwoHumanMode() || g.MatchEnded) return;
    log::Info("Remote Match Start!");
    // A start that comes before set-up would otherwise skip it for good: no energy, no formations.
    if (!g.MatchSetUped) SetupMatch(frame);
    StartMatch(frame);
}

// PlayerActionsManager answers this signal by resetting both energies and granting the initial
// amount, so a second call would wipe what the players hold.
void GameplaySystem::SetupMatch(Frame& frame) {
    frame.Signals().OnMatchSetup();
    frame.Global().MatchSetUped = true;
}

void GameplaySystem::StartMatch(Frame& frame) {
    frame.Events().MatchStart();
    frame.SystemEnable<UnitsBehaviorSystem>();
    frame.SystemEnable<ProjectileSystem>();
    frame.SystemEnable<UnitsSkillSystem>();
    frame.Global().MatchStarted = true;
}

// Overtime winds the clock back, so it can pass the double-energy moment again. Without the flag
// this would overwrite overtime's multiplier with 2.
void GameplaySystem::SetDoubleElixir(Frame& frame) {
    Globals& g = frame.Global();
    if (g.DoubleElixirSet) return;
    g.EnergyRegenMultiplier = kDoubleEnergyMultiplier;
    g.DoubleElixirSet = true;
    frame.Events().DoubleElixir();
}

// May be called twice for one hit, when a base falls in overtime; the MatchEnded check makes the
// second call do nothing.
void GameplaySystem::EndMatch(Frame& frame) {
    Globals& g = frame.Global();
    if (g.MatchEnded) return;
    // Equal health leads to overtime once. A second draw, or a draw in a HORDE game, falls through
    // and ends the match.
    if (g.Player0Health == g.Player1Health && !g.OvertimePlayed && !frame.Config().IsGameMode("HORDE")) {
        SetOvertime(frame);
        return;
    }
    frame.Signals().OnMatchOver();
    // Each value is the health the opponent has lost, player 0's result first. With player 0 at 3
    // and player 1 at 1, the event carries 2 and 0.
    frame.Events().MatchEnd(FP::FromInt(kInitialBaseHealth - g.Player1Health),
                            FP::FromInt(kInitialBaseHealth - g.Player0Health));
    // Stopping this system as well ends commands, energy ticks and pending drops. GameplaySystem
    // itself keeps running and leaves Update at the MatchEnded check.
    frame.SystemDisable<PlayerActionsManager>();
    frame.SystemDisable<UnitsBehaviorSystem>();
    frame.SystemDisable<ProjectileSystem>();
    frame.SystemDisable<UnitsSkillSystem>();
    g.MatchEnded = true;
}

void GameplaySystem::SetOvertime(Frame& frame) {
    Globals& g = frame.Global();
    const RuntimeConfig& config = frame.Config();
    // Winding the clock back gives the extra time without a second timer: with a match of 180 and
    // an overtime of 60, the clock goes from 180 to 120 and reaches the same limit 60 seconds
    // later.
    g.MatchTimer -= g.OvertimeTime;
    // From here the frame's pace multipliers include overtime's factors; the configuration stays as
    // it was, so every re-simulation and every replay starts from the same values.
    g.OvertimePlayed = true;
    // This replaces the current multiplier, doubled or not; the two factors are not multiplied
    // together.
    g.EnergyRegenMultiplier = config.OvertimeEnergyRegenMultiplier;
    // With all set to true the location is ignored, so NONE is a mere filler here.
    if (config.OvertimeDisableTurrets) DisableTurrets(frame, E_TurretLoc::NONE, true);
    frame.Events().Overtime();
}

void GameplaySystem::DisableTurrets(Frame& frame, E_TurretLoc only, bool all) {
    for (Turret* turret : frame.GetAllTurrets()) {
        // Turrets already off are skipped, so one lost earlier to a base hit is not announced
        // again when overtime disables the rest.
        if (!turret->fields.Enabled || (!all && turret->fields.Loc != only)) continue;
        turret->fields.Enabled = false;
        frame.Signals().OnTurretDisabled(turret->GetEntityRef());
        frame.Events().TurretDisabled(turret->Handle());
    }
}

// Takes one point from the base and applies what that loss brings: at 2 left the top turret goes,
// at 1 the bottom one, at 0 the match ends.
void GameplaySystem::OnPlayerGetDamage(Frame& frame, PlayerRef player) {
    Globals& g = frame.Global();
    frame.Events().PlayerTakeDamage(player, 1);
    const int index = player.Index();
    if (index == 0 || index == 1) {
        // Health returns a reference, so the decrement writes straight to the globals.
        const int left = --g.Health(index);
        if (left <= 0) {
            EndMatch(frame);
        } else if (left <= 2) {
            // The side follows the player who was hit: player 1 dropping from 2 to 1 loses
            // RIVAL_BOT.
            const E_TurretLoc lost = index == 0
                                         ? (left == 2 ? E_TurretLoc::LOCAL_TOP : E_TurretLoc::LOCAL_BOT)
                                         : (left == 2 ? E_TurretLoc::RIVAL_TOP : E_TurretLoc::RIVAL_BOT);
            DisableTurrets(frame, lost, false);
        }
    }
    // In overtime every base hit decides the match.
    if (g.OvertimePlayed) EndMatch(frame);
}

// Advances the one timer that belongs to the current sub-mode. The method called at the limit sets
// that timer back to zero.
void GameplaySystem::EventTimers(Frame& frame) {
    const RuntimeConfig& config = frame.Config();
    if (!config.IsEventMode()) return;
    Globals& g = frame.Global();
    if (config.IsSubMode("MEGA_BOT") || config.IsSubMode("ENERGY_SUPPLY")) {
        g.TriggerTimer += frame.DeltaTime();
        if (g.TriggerTimer >= g.TriggerTime) FrindNextTriggerPosition(frame);
    } else if (config.IsSubMode("RANDOM_NODES")) {
        g.RandomNodesTimer += frame.DeltaTime();
        if (g.RandomNodesTimer >= config.RandomNodesTime) SwitchNodes(frame);
    } else if (config.IsSubMode("NUCLEAR_ATTACK")) {
        g.NuclearTimer += frame.DeltaTime();
        if (g.NuclearTimer >= config.NuclearTime) NuclearDrop(frame);
    }
}

// Drops one event unit at a random point, with the sign of x changing from one drop to the next
// through NuclearSide.
void GameplaySystem::NuclearDrop(Frame& frame) {
    Globals& g = frame.Global();
    g.NuclearTimer = FP{};
    // Three separate draws, in this order, on every device.
    const std::int32_t x = g.NuclearSide ? frame.RNG().Next(-11, -1) : frame.RNG().Next(1, 11);
    const std::int32_t y = frame.RNG().Next(-6, 6);
    const std::int32_t c = frame.RNG().Next(1, 100);
    // A draw of 50 or less picks the small code, anything above it the large one.
    const std::int32_t code = c < 51 ? kSmallNuclearCode : kLargeNuclearCode;
    std::int32_t level = frame.Config().NuclearLevel;
    // The cap holds for the large code alone: level 14 becomes 11 there, while the small one keeps
    // 14.
    if (code == kLargeNuclearCode && level >= 12) level = 11;
    // The owner is -1, so the drop belongs to neither player 0 nor player 1.
    frame.Signals().OnDropEventUnit(code, level, -1, FP::FromInt(x), FP::FromInt(y), FP{});
    g.NuclearSide = !g.NuclearSide;
}

void GameplaySystem::FrindNextTriggerPosition(Frame& frame) {
    frame.Global().TriggerTimer = FP{};
    // Both sides start from this one draw, so their triggers mirror each other unless SpawnTrigger
    // has to redraw for a taken spot.
    const int pos = frame.RNG().Next(0, Globals::kTriggerPositions);
    SpawnTrigger(frame, pos, true);
    SpawnTrigger(frame, pos, false);
}

void GameplaySystem::SpawnTrigger(Frame& frame, int pos, bool local) {
    Globals& g = frame.Global();
    auto& taken = local ? g.LocalTriggerPositionsSpawned : g.RivalTriggerPositionsSpawned;
    bool anyFree = false;
    for (bool spot : taken)
        anyFree = anyFree || !spot;
    // With every spot taken the redraw loop below would never finish.
    if (!anyFree) return;
    // Redraw for every taken spot hit; a free one exists, and the generator reaches it.
    while (taken[static_cast<std::size_t>(pos)])
        pos = frame.RNG().Next(0, Globals::kTriggerPositions);
    const lockstep::FPVector2 at = g.TriggerPositions[static_cast<std::size_t>(pos)];
    CreateUnitArgs args;
    args.playerID = local ? 0 : 1;
    args.unitID = frame.Config().IsSubMode("ENERGY_SUPPLY") ? kEnergyTriggerCode : kCollectableTriggerCode;
    args.unitLevel = 1;
    args.droping = false;
    // Spots are stored for player 1 and negated for player 0: index 1 is (3.5, 6) for player 1 and
    // (-3.5, -6) for player 0.
    args.positionX = local ? -at.X : at.X;
    args.positionY = local ? -at.Y : at.Y;
    args.InstigatorUnit = EntityRef::None();
    args.spawnSound = true;
    args.fromSkill = true;
    // OnTriggerCollectable needs this index to mark the spot free again once the trigger is taken.
    args.triggerSpawnPos = pos;
    frame.Signals().CreateUnit(args);
    taken[static_cast<std::size_t>(pos)] = true;
}

void GameplaySystem::SwitchNodes(Frame& frame) {
    Globals& g = frame.Global();
    g.RandomNodesTimer = FP{};
    for (int player = 0; player < 2; ++player) {
        const auto& ids = player == 0 ? g.LocalNodesID : g.RivalNodesID;
        // One draw per player, player 0 first. It is made before the id is checked, so a skipped
        // node uses up the generator just the same.
        const std::int32_t id = ids[static_cast<std::size_t>(frame.RNG().Next(0, Globals::kNodeIds))];
        if (id < 0 || id >= Globals::kDirectableNodes) continue;
        auto& state = g.DirectablePathNodesState[static_cast<std::size_t>(id)];
        // Flips the same state and raises the same events as a player's switch command, but does
        // not go through CommandRules.
        state = !state;
        frame.Events().PlayerNodeChanged(PlayerRef::FromIndex(player), FP::FromInt(id));
        frame.Events().SwitchCommandProcessed(PlayerRef::FromIndex(player));
    }
}

}  // namespace ombrel::sim
