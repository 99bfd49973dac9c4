/*
 * Checks the course of a match: set-up, start, base hits, overtime and end, and the event
 * sub-modes that drop units, spawn triggers or switch lanes. StartFlow builds a battle from a
 * chosen list of systems with a Probe at the end that records signals. The tests built on it run
 * ticks or call the gameplay system directly, then read the globals, the probe, the enabled
 * systems and the raised events. A tick is 1092/65536 s, so 61 ticks make just over one second.
 */
#include <gtest/gtest.h>

#include "sim/systems/gameplay_system.h"
#include "sim/systems/physics_system.h"
#include "sim/systems/player_actions_manager.h"
#include "sim/systems/projectile_system.h"
#include "sim/systems/units_behavior_system.h"
#include "sim/systems/units_skill_system.h"
#include "sim_fixture.h"

namespace ombrel::sim {
namespace {

using lockstep::FP;
using lockstep::PlayerRef;
using testing::Battle;

// Records the match flow's signals; it sits last in the list and stays enabled throughout.
class Probe final : public SystemBase,
                    public ISignalOnMatchSetup,
                    public ISignalOnMatchOver,
                    public ISignalCreateUnit,
                    public ISignalOnDropEventUnit,
                    public ISignalOnTurretDisabled {
public:
    std::string_view Name() const override { return "Probe"; }
    void Update(Frame&) override {}
    void OnMatchSetup(Frame&) override { ++setups; }
    void OnMatchOver(Frame&) override { ++overs; }
    void CreateUnit(Frame&, const CreateUnitArgs& args) override { created.push_back(args); }
    void OnDropEventUnit(Frame&, std::int32_t code, std::int32_t level, std::int32_t player, FP x, FP y,
                         FP) override {
        // The position is reduced to whole units here, so the range checks on drops compare ints.
        // The entry order is code, level, player, x, y, and the nuclear test unpacks it in that
        // order.
        drops.push_back({code, level, player, static_cast<int>(x.AsInt()), static_cast<int>(y.AsInt())});
    }
    void OnTurretDisabled(Frame&, EntityRef turret) override { disabled.push_back(turret); }

    int setups = 0;
    int overs = 0;
    std::vector<CreateUnitArgs> created;
    std::vector<std::array<int, 5>> drops;
    std::vector<EntityRef> disabled;
};

// probe points at an object owned by the system list the battle was started with, so it must not
// be used once the battle is gone. The object is on the heap, so the pointer still holds after a
// Flow is moved.
struct Flow {
    Probe* probe = nullptr;
    Battle battle;
    Globals& g() { return battle.frame->Global(); }
    GameplaySystem& gameplay() { return *battle.frame->FindSystem<GameplaySystem>().first; }
};

// The order of this list sets each system's place. NavigationAgentSystem and AnimatorSystem are
// left out, so GameplaySystem is at place 1 here and not at 2 as in the full list; look systems up
// by type, not by index.
Flow StartFlow(RuntimeConfig config = testing::OrdinaryConfig()) {
    std::vector<std::unique_ptr<SystemBase>> systems;
    systems.push_back(std::make_unique<PhysicsSystem>());
    systems.push_back(std::make_unique<GameplaySystem>());
    systems.push_back(std::make_unique<UnitsBehaviorSystem>());
    systems.push_back(std::make_unique<ProjectileSystem>());
    systems.push_back(std::make_unique<PlayerActionsManager>());
    systems.push_back(std::make_unique<UnitsSkillSystem>());
    auto probe = std::make_unique<Probe>();
    Flow flow;
    // Read before the move below, which leaves the local pointer null.
    flow.probe = probe.get();
    systems.push_back(std::move(probe));
    flow.battle = Battle::Start(std::move(config), std::make_shared<SystemList>(std::move(systems)));
    return flow;
}

// Runs ticks until the match has started (at most ten seconds' worth).
void RunToStart(Flow& f) {
    // 600 ticks are 655200 raw, just under 10 s, and a normal start takes 451. Reaching the limit
    // is no failure in itself, so a caller that depends on the start has to notice through its own
    // checks.
    for (int i = 0; i < 600 && !f.g().MatchStarted; ++i)
        f.battle.Tick();
}

// A system's place is its bit in the frame's enable set, which every device checksums alike.
TEST(MatchFlow, TheSystemListKeepsItsFixedPlacesAndStartBits) {
    const auto systems = SystemList::CreateSystems();
    std::vector<std::string> names;
    for (int i = 0; i < systems->Size(); ++i)
        names.emplace_back(systems->At(i).Name());
    EXPECT_EQ(names, (std::vector<std::string>{
                         "PhysicsSystem", "NavigationAgentSystem", "GameplaySystem", "UnitsBehaviorSystem",
                         "ProjectileSystem", "PlayerActionsManager", "UnitsSkillSystem", "AnimatorSystem"}));
    Battle b = Battle::Start();
    // Places 3, 4 and 6 are units, projectiles and unit skills, which are off until the match is
    // under way. Player actions, place 5, are on from the beginning.
    for (const auto& [index, on] : std::vector<std::pair<int, bool>>{
             {0, true}, {1, true}, {2, true}, {3, false}, {4, false}, {5, true}, {6, false}, {7, true}}) {
        EXPECT_EQ(b.frame->IsSystemEnabled(index), on) << index;
    }
}

TEST(MatchFlow, SetUpAfterFourSecondsAndStartAfterSevenAndAHalf) {
    Flow f = StartFlow();
    EXPECT_FALSE(f.battle.frame->SystemIsEnabled<UnitsBehaviorSystem>());
    EXPECT_TRUE(f.battle.frame->SystemIsEnabled<PlayerActionsManager>());
    int tick = 0;
    while (f.probe->setups == 0) {
        f.battle.Tick();
        ++tick;
    }
    // 1092 raw a tick: 241 ticks pass 4 s (4.0012 s), 240 do not.
    EXPECT_EQ(tick, 241);
    EXPECT_TRUE(f.g().MatchSetUped);
    while (!f.g().MatchStarted) {
        f.battle.Tick();
        ++tick;
    }
    // 7.5 s is 491520 raw: 450 ticks reach 491400 and fall short, 451 reach 492492.
    EXPECT_EQ(tick, 451);
    EXPECT_TRUE(f.battle.Raised(EventMatchStart::kId));
    EXPECT_TRUE(f.battle.frame->SystemIsEnabled<UnitsBehaviorSystem>());
    EXPECT_TRUE(f.battle.frame->SystemIsEnabled<UnitsSkillSystem>());
    EXPECT_EQ(f.probe->setups, 1);
}

TEST(MatchFlow, HeldStartWaitsForTheCommandAndAnEarlyCommandStillSetsUp) {
    RuntimeConfig c = testing::OrdinaryConfig();
    c.holdMatchStart = true;
    Flow f = StartFlow(c);
    // Ten ticks are far short of the 241 that set-up takes, so the command comes first.
    f.battle.Ticks(10);
    EXPECT_FALSE(f.g().MatchSetUped);
    f.gameplay().RemoteMatchStart(*f.battle.frame);
    EXPECT_EQ(f.probe->setups, 1) << "a start before set-up runs the set-up first";
    EXPECT_TRUE(f.g().MatchStarted);
    // 410 ticks in all go past the moment when set-up would have run by itself; the count must
    // stay at 1.
    f.battle.Ticks(400);
    EXPECT_EQ(f.probe->setups, 1);

    Flow waiting = StartFlow(c);
    // The usual start, at tick 451, is long past after 600, so only the hold keeps this match
    // waiting.
    waiting.battle.Ticks(600);
    EXPECT_TRUE(waiting.g().MatchSetUped);
    EXPECT_FALSE(waiting.g().MatchStarted);
}

TEST(MatchFlow, NobodyStartsATwoHumanMatchAndAnEndedMatchStaysEnded) {
    RuntimeConfig c = testing::OrdinaryConfig();
    c.gameMode = "ONLINE";
    Flow f = StartFlow(c);
    // In this mode the start command has no effect, while the ordinary configuration above accepts
    // it.
    f.gameplay().RemoteMatchStart(*f.battle.frame);
    EXPECT_FALSE(f.g().MatchStarted);

    Flow ended = StartFlow();
    RunToStart(ended);
    // Each call is one hit on player 1's base. A base stands three, and the hits count even though
    // no turret exists here.
    for (int i = 0; i < 3; ++i)
        ended.gameplay().OnPlayerGetDamage(*ended.battle.frame, PlayerRef::FromIndex(1));
    ASSERT_TRUE(ended.g().MatchEnded);
    ended.gameplay().RemoteMatchStart(*ended.battle.frame);
    // Carrying out the start would have switched the units system on again.
    EXPECT_FALSE(ended.battle.frame->SystemIsEnabled<UnitsBehaviorSystem>());
}

TEST(MatchFlow, BaseHitsCostTurretsAndTheThirdEndsTheMatch) {
    Flow f = StartFlow();
    RunToStart(f);
    Frame& fr = *f.battle.frame;
    // Two turrets belong to the side that gets hit and one to the other, so the test sees that a
    // hit picks its turret by side.
    for (E_TurretLoc loc : {E_TurretLoc::RIVAL_TOP, E_TurretLoc::RIVAL_BOT, E_TurretLoc::LOCAL_TOP}) {
        Turret* t = fr.CreateTurret();
        t->fields.Loc = loc;
        t->fields.Enabled = true;
    }
    f.gameplay().OnPlayerGetDamage(fr, PlayerRef::FromIndex(1));
    f.gameplay().OnPlayerGetDamage(fr, PlayerRef::FromIndex(1));
    ASSERT_EQ(f.probe->disabled.size(), 2u);
    int enabled = 0;
    for (Turret* t : fr.GetAllTurrets())
        enabled += t->fields.Enabled;
    EXPECT_EQ(enabled, 1) << "only the local turret stands";
    f.gameplay().OnPlayerGetDamage(fr, PlayerRef::FromIndex(1));
    EXPECT_EQ(f.probe->disabled.size(), 2u) << "the last hit disables no turret";
    EXPECT_TRUE(f.g().MatchEnded);
    EXPECT_EQ(f.probe->overs, 1);
    EXPECT_FALSE(fr.SystemIsEnabled<PlayerActionsManager>());
    // No tick runs after the last hit, so its event is still in the frame's list. The cast gives
    // null if another kind of event stands at the head. Points count the hits on the opposing
    // base: three on player 1 give player 0 three points.
    const auto* end = dynamic_cast<const EventMatchEnd*>(fr.EventList().Head());
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->player0points(), FP::FromInt(3));
    EXPECT_EQ(end->player1points(), FP::FromInt(0));
    f.gameplay().OnPlayerGetDamage(fr, PlayerRef::FromIndex(7));  // no such player: only the event
    EXPECT_EQ(f.g().Player0Health, 3);
}

TEST(MatchFlow, ATieGoesToOvertimeWhoseFirstHitDecidesWithoutTouchingTheConfiguration) {
    Flow f = StartFlow();
    RunToStart(f);
    Frame& fr = *f.battle.frame;
    Turret* t = fr.CreateTurret();
    t->fields.Loc = E_TurretLoc::LOCAL_BOT;
    t->fields.Enabled = true;
    // Read before overtime, because overtime raises what the frame reports; the checks below need
    // the old value.
    const FP movement = fr.MovementSpeedMultiplier();
    while (!f.g().OvertimePlayed)
        f.battle.Tick();
    EXPECT_TRUE(f.battle.Raised(EventOvertime::kId));
    EXPECT_FALSE(f.g().MatchEnded);
    // Overtime brings 3, in place of the 2 that double energy gives.
    EXPECT_EQ(f.g().EnergyRegenMultiplier, FP::FromInt(3));
    EXPECT_EQ(fr.Config().MovementSpeedMultiplier, movement) << "the configuration never changes";
    EXPECT_EQ(fr.MovementSpeedMultiplier(), movement * testing::Fx(1.5));
    EXPECT_EQ(fr.AttackSpeedMultiplier(), fr.Config().AttackSpeedMultiplier * testing::Fx(1.5));
    EXPECT_TRUE(t->fields.Enabled) << "turrets stand unless overtime disables them";
    // Neither base has been hit so far, so health cannot be what ends the match: in normal time
    // three hits are needed, here one is enough.
    f.gameplay().OnPlayerGetDamage(fr, PlayerRef::FromIndex(0));
    EXPECT_TRUE(f.g().MatchEnded);
}

TEST(MatchFlow, HordeTieEndsAtOnceAndOvertimeCanDisableEveryStandingTurretOnce) {
    RuntimeConfig horde = testing::OrdinaryConfig();
    horde.gameMode = "HORDE";
    Flow h = StartFlow(horde);
    RunToStart(h);
    // No base is hit, so time runs out on a tie, which in this mode ends the match without
    // overtime.
    while (!h.g().MatchEnded)
        h.battle.Tick();
    EXPECT_FALSE(h.g().OvertimePlayed);

    RuntimeConfig c = testing::OrdinaryConfig();
    c.OvertimeDisableTurrets = true;
    Flow f = StartFlow(c);
    RunToStart(f);
    Frame& fr = *f.battle.frame;
    for (E_TurretLoc loc : {E_TurretLoc::RIVAL_TOP, E_TurretLoc::LOCAL_TOP}) {
        Turret* t = fr.CreateTurret();
        t->fields.Loc = loc;
        t->fields.Enabled = true;
    }
    // One hit on each side costs each its turret and keeps the score level at one all, which is
    // what leads to overtime.
    f.gameplay().OnPlayerGetDamage(fr, PlayerRef::FromIndex(1));
    f.gameplay().OnPlayerGetDamage(fr, PlayerRef::FromIndex(0));
    ASSERT_EQ(f.probe->disabled.size(), 2u);
    // Made after the hits, this is the one turret standing when overtime begins. The count
    // therefore goes from 2 to 3; disabling all three turrets again would make it 5.
    Turret* late = fr.CreateTurret();
    late->fields.Loc = E_TurretLoc::RIVAL_BOT;
    late->fields.Enabled = true;
    while (!f.g().OvertimePlayed)
        f.battle.Tick();
    EXPECT_EQ(f.probe->disabled.size(), 3u) << "already disabled turrets are not disabled again";
}

TEST(MatchFlow, DoubleEnergyHoldsUntilOvertime) {
    Flow f = StartFlow();
    RunToStart(f);
    while (!f.g().DoubleElixirSet)
        f.battle.Tick();
    EXPECT_TRUE(f.battle.Raised(EventDoubleElixir::kId));
    // Read in the same tick that set the flag, before overtime can replace the value with 3.
    EXPECT_EQ(f.g().EnergyRegenMultiplier, FP::FromInt(2));
    EXPECT_GE(f.g().MatchTimer, f.g().DoubleElixirTime);
}

TEST(MatchFlow, NuclearDropsAlternateSidesWithinTheirRanges) {
    RuntimeConfig c = testing::OrdinaryConfig(123);
    c.gameMode = "ONLINE_EVENT_BOT";
    c.gameSubMode = "NUCLEAR_ATTACK";
    c.NuclearTime = FP::FromInt(2);
    c.NuclearLevel = 13;
    Flow f = StartFlow(c);
    RunToStart(f);
    // 2440 ticks are about 40.7 s, which with NuclearTime at 2 leaves ample time for the ten drops
    // asked for below.
    f.battle.Ticks(61 * 40);
    ASSERT_GE(f.probe->drops.size(), 10u);
    for (std::size_t i = 0; i < f.probe->drops.size(); ++i) {
        const auto [code, level, player, x, y] = f.probe->drops[i];
        EXPECT_TRUE(code == 34 || code == 39);
        // Code 39 comes with the configured NuclearLevel of 13, code 34 with 11.
        EXPECT_EQ(level, code == 34 ? 11 : 13);
        // -1 is neither player's index, so the drop belongs to no side.
        EXPECT_EQ(player, -1);
        // The first drop falls at positive x, player 1's half, and the halves then take turns. The
        // negative range is the positive one mirrored and shifted by one, -(x + 1): 1 becomes -2
        // and 10 becomes -11.
        if (i % 2 == 0) {
            EXPECT_TRUE(x >= 1 && x <= 10) << x;
        } else {
            EXPECT_TRUE(x >= -11 && x <= -2) << x;
        }
        EXPECT_TRUE(y >= -6 && y <= 5) << y;
    }
}

TEST(MatchFlow, TriggersFillFreeSpotsOnBothSidesAndStopWhenASideIsFull) {
    RuntimeConfig c = testing::OrdinaryConfig(5);
    c.gameMode = "ONLINE_EVENT";
    c.gameSubMode = "ENERGY_SUPPLY";
    c.triggerSpawnTime = 1;
    Flow f = StartFlow(c);
    RunToStart(f);
    // With all five local spots marked as taken, only the rival side can still receive triggers.
    f.g().LocalTriggerPositionsSpawned = {true, true, true, true, true};
    // 427 ticks are about 7.1 s. With triggerSpawnTime at 1 that leaves time after the fifth
    // spawn, so a sixth would be seen.
    f.battle.Ticks(61 * 7);
    int local = 0;
    int rival = 0;
    for (const CreateUnitArgs& a : f.probe->created) {
        EXPECT_EQ(a.unitID, 200);
        EXPECT_TRUE(a.fromSkill);
        (a.playerID == 0 ? local : rival)++;
        // The stored spots are those of player 1's side; player 0 uses the same ones with X
        // negated.
        const auto spot = f.g().TriggerPositions[static_cast<std::size_t>(a.triggerSpawnPos)];
        EXPECT_EQ(a.positionX, a.playerID == 0 ? -spot.X : spot.X);
    }
    EXPECT_EQ(local, 0);
    EXPECT_EQ(rival, 5) << "five spots, then the rival side is full too";
}

TEST(MatchFlow, RandomNodesSwitchOneJunctionPerSideEachPeriod) {
    RuntimeConfig c = testing::OrdinaryConfig(11);
    c.gameMode = "ONLINE_EVENT_BOT";
    c.gameSubMode = "RANDOM_NODES";
    c.RandomNodesTime = FP::FromInt(3);
    Flow f = StartFlow(c);
    RunToStart(f);
    int switches = 0;
    // 244 ticks are about 4.07 s, so the 3 s period runs out once and not twice. Events are
    // counted after each tick because the list holds that tick's ids only.
    for (int i = 0; i < 61 * 4; ++i) {
        f.battle.Tick();
        for (std::int32_t id : f.battle.events)
            switches += id == EventPlayerNodeChanged::kId;
    }
    EXPECT_EQ(switches, 2);
    int flipped = 0;
    // The states start as false, so the number of true ones is the number of flips, and it must
    // agree with the two events.
    for (bool s : f.g().DirectablePathNodesState)
        flipped += s;
    EXPECT_EQ(flipped, 2);
}

}  // namespace
}  // namespace ombrel::sim
