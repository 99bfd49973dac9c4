// Unit states, deployment, walking the lanes, bases, life times and level scaling.

#include <gtest/gtest.h>

#include "lockstep/fp_math.h"
#include "sim/unit_battle.h"

namespace ombrel::sim::testing {
namespace {

using lockstep::FP;
using US = UnitsBehaviorSystem;

// Turns a node's guid into the id-based reference that units store as their target. The guid must
// exist in the lane graph, because the result of the lookup is dereferenced straight away.
AssetRefPathNodeAsset NodeRef(const UnitBattle& b, const char* guid) {
    return AssetRefPathNodeAsset{b.assets->GetByGuid<PathNodeAsset>(guid)->Id()};
}

// Changing state takes two steps. ChangeUnitToState records the request and clears target and
// timers at once; ProcessUnitChangeState later compares the request with the current state, and
// commits and reports only a real difference.
TEST(UnitStates, ARequestCommitsOnceAndOnlyWhenTheStateReallyChanges) {
    auto b = UnitBattle::Start(Units(Troop("grunt", 1)));
    Unit& u = b.Place("grunt", 0, 0, 0, E_UnitState::ATTACKING);
    u.fields.CurrentUnitTarget = EntityRef{3, 2, EntityTypes::Unit};
    u.fields.targetTimer = FP::FromInt(5);
    u.dynamic.MainAttackTime = FP::FromInt(3);

    US::ChangeUnitToState(E_UnitState::WALKING, b.F(), u);
    EXPECT_EQ(u.fields.UnitState, E_UnitState::ATTACKING) << "a request is not yet the state";
    EXPECT_TRUE(u.fields.CurrentUnitTarget.IsNone());
    EXPECT_EQ(u.fields.targetTimer, FP{});
    // Asking for the state the unit is still in overwrites the pending WALKING, so the commit
    // finds nothing to do and sends no event.
    US::ChangeUnitToState(E_UnitState::ATTACKING, b.F(), u);
    US::ProcessUnitChangeState(b.F(), u);
    EXPECT_TRUE(b.Events<EventUnitChangeState>().empty()) << "requested and requested back: no change";

    US::ChangeUnitToState(E_UnitState::STUNNED, b.F(), u);
    EXPECT_EQ(u.dynamic.MainAttackTime, FP{});
    // The second call shows that a committed request is spent: one event in total, not two.
    US::ProcessUnitChangeState(b.F(), u);
    US::ProcessUnitChangeState(b.F(), u);
    const auto events = b.Events<EventUnitChangeState>();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->newState(), E_UnitState::STUNNED);
    EXPECT_EQ(u.fields.UnitState, E_UnitState::STUNNED);
}

TEST(UnitStates, DeploymentEndsAfterDeployTimeAndADropAlsoReachesItsBase) {
    auto slow = Troop("slow", 1);
    slow->DeployTime = lockstep::fp::One;
    auto b = UnitBattle::Start(Units(Troop("pod", 2), std::move(slow)));
    Unit& pod = b.Place("pod", 0, -5, 0, E_UnitState::SPAWNING);
    // Set by hand to mark the pod as having been dropped; the walker below stays unmarked for
    // comparison.
    pod.fields.droped = true;
    // A non-zero timer shows that the end of deployment leaves it running. An ordinary request for
    // WALKING, as in the test before, would have reset it to zero.
    pod.fields.targetTimer = FP::FromInt(7);
    Unit& walker = b.Place("slow", 0, -5, 3, E_UnitState::SPAWNING);

    b.Behave();
    EXPECT_EQ(pod.fields.UnitState, E_UnitState::WALKING) << "no deploy time: walking in the first update";
    EXPECT_EQ(pod.fields.targetTimer, FP::FromInt(7) + b.F().DeltaTime())
        << "a deploying unit keeps its head start";
    // The whole log is compared, so this fixes the order, spawned before reached base, and also
    // shows that the walker has sent nothing yet.
    const std::vector<Signal> expected = {{"OnUnitSpawned", pod.header._ref._index},
                                          {"OnUnitReachedAllyBase", pod.header._ref._index}};
    EXPECT_EQ(b.signals->Log, expected);

    // A second takes 61 ticks of 1092.
    for (int t = 1; t < 60; ++t)
        b.Behave();
    EXPECT_EQ(walker.fields.UnitState, E_UnitState::SPAWNING);
    // The update in which the clock passes one second. The 60 updates so far add up to 60 x 1092 =
    // 65520 raw, 16 short of 65536; this one brings it to 66612.
    b.Behave();
    EXPECT_EQ(walker.fields.UnitState, E_UnitState::WALKING);
    EXPECT_EQ(b.signals->Count("OnUnitReachedAllyBase"), 1u)
        << "only dropped units reach their base by landing";
}

TEST(UnitMovement, StepScalesWithBothMultipliersAndTurnsTowardsTheNode) {
    struct Case {
        double pace;
        double buff;  // a MOVEMENT state's factor, 1 for none
        std::int64_t step;
    };
    // At speed 1 a tick moves the unit by the step time itself, 1092 raw. Pace 2 doubles that to
    // 2184, a buff of 0.5 halves it to 546, and a buff of 0 stops the unit, although the rotation
    // is still expected to follow the node.
    const Case cases[] = {{1, 1, 1092}, {2, 1, 2184}, {1, 0.5, 546}, {1, 0, 0}};
    for (const Case& c : cases) {
        RuntimeConfig config = OrdinaryConfig();
        config.MovementSpeedMultiplier = Fx(c.pace);
        // The pace is part of the match configuration, so a row needs a battle of its own.
        auto b = UnitBattle::Start(Units(Troop("grunt", 1)), config);
        Unit& u = b.Place("grunt", 0, -5, 0);
        u.fields._TargetNode = NodeRef(b, "PN_Mid");
        // A factor of 1 adds no state at all, which keeps the plain case free of the buff code.
        if (c.buff != 1)
            b.behavior->UnitBuffed(b.F(), &u, E_AlteredState::MOVEMENT, FP::FromInt(10), Fx(c.buff));
        b.Behave();
        EXPECT_EQ(u.transform.Position.X.Raw() - Fx(-5).Raw(), c.step)
            << "pace " << c.pace << " buff " << c.buff;
        EXPECT_EQ(u.transform.Position.Y, FP{});
        EXPECT_EQ(u.transform.Rotation, -lockstep::fp::HalfPi)
            << "from up towards +x is a quarter turn clockwise";
    }
}

TEST(UnitMovement, ArrivalBoxAndTheChoiceOfTheNextNode) {
    auto still = Troop("still", 1);
    // With no speed the unit stays exactly where it is put, so a tick changes nothing but the
    // choice of node.
    still->Speed = FP{};
    auto b = UnitBattle::Start(Units(std::move(still)));
    const FP tolerance = lockstep::fp::_0_33;
    struct Case {
        int player;
        const char* at;
        FP dx;
        FP dy;
        bool switched;
        const char* next;
    };
    // The first two rows fix the edge of the arrival zone. An offset of 0.33 on both axes counts
    // as arrived although the straight distance is about 0.47, so it is a box and not a circle;
    // one raw unit beyond 0.33 on one axis is outside. The other rows pair a player and a switch
    // position with the node that follows.
    const Case cases[] = {
        {0, "PN_Mid", tolerance, -tolerance, false, "PN_B"},
        {0, "PN_Mid", tolerance + FP::FromRaw(1), FP{}, false, "PN_Mid"},
        {0, "PN_A", FP{}, FP{}, false, "PN_Mid"},
        {0, "PN_A", FP{}, FP{}, true, "PN_B"},
        {1, "PN_B", FP{}, FP{}, true, "PN_A"},
        {1, "PN_B", FP{}, FP{}, false, "PN_Mid"},
        {0, "PN_B", FP{}, FP{}, true, "PN_RivalSpawnPoint"},
    };
    for (const Case& c : cases) {
        const PathNodeAsset* node = b.assets->GetByGuid<PathNodeAsset>(c.at);
        Unit& u = b.Place("still", c.player, 0, 0);
        u.transform.Position = {node->Position.X + c.dx, node->Position.Y + c.dy};
        u.fields._TargetNode = NodeRef(b, c.at);
        // Sets every switch in the graph alike, and has to come before the update that reads them.
        b.F().Global().DirectablePathNodesState.fill(c.switched);
        b.Behave();
        EXPECT_EQ(u.fields._TargetNode, NodeRef(b, c.next)) << "player " << c.player << " at " << c.at;
        // Clears the field so that the next row places its unit alone.
        b.F().DestroyUnit(&u);
        b.F().PostSimulateCleanup();
    }
}

TEST(UnitBases, TheEnemyBaseTakesAHitAndTheUnitWhileTheOwnBaseOnlyWelcomesIt) {
    auto b = UnitBattle::Start(Units(Troop("grunt", 1)));
    Unit& raider = b.Place("grunt", 0, 14, 0);
    raider.fields._TargetNode = NodeRef(b, "PN_RivalSpawnPoint");
    // Taken before the ticks because the raider is destroyed during them. From then on only the
    // handle may be used, and looking it up gives null.
    const EntityRefUnit raiderRef = raider.Handle();
    Unit& home = b.Place("grunt", 0, -14, 1);
    home.fields._TargetNode = NodeRef(b, "PN_LocalSpawnPoint");

    b.Tick(3);
    EXPECT_EQ(b.F().GetUnit(raiderRef), nullptr);
    EXPECT_EQ(b.signals->Count("OnUnitReachedEnemyBase"), 1u);
    ASSERT_EQ(b.signals->Count("OnPlayerGetDamage"), 1u);
    EXPECT_EQ(b.signals->Log[1], (Signal{"OnPlayerGetDamage", 1}));
    const auto reached = b.Events<EventUnitReachedBase>();
    // One event for two arrivals: entering the own base raises a signal but not this event.
    ASSERT_EQ(reached.size(), 1u);
    EXPECT_EQ(reached[0]->PlayerBaseAffected().Index(), 1);

    EXPECT_NE(b.F().GetUnit(home.Handle()), nullptr) << "a unit in its own base stays";
    EXPECT_EQ(b.signals->Count("OnUnitReachedAllyBase"), 1u) << "reported once on entering, not every tick";
}

TEST(UnitLifeTime, LosesItsScaledHealthInWholeSecondSteps) {
    auto brief = Troop("brief", 1);
    brief->LifeTime = FP::FromInt(10);
    auto b = UnitBattle::Start(Units(std::move(brief)));
    // Both units are frozen, so they stay put, yet their life time keeps running.
    Unit& u = b.Place("brief", 0, -5, 0, E_UnitState::FROZEN);
    Unit& veteran = b.Place("brief", 1, 5, 0, E_UnitState::FROZEN, 2);

    for (int t = 0; t < 60; ++t)
        b.Behave();
    EXPECT_EQ(u.dynamic.CurrentHealth, 100) << "60 ticks fall just short of a second";
    b.Behave();
    EXPECT_EQ(u.dynamic.CurrentHealth, 90);
    // Level 2 raises 100 to 109.99, which shows as 109 in whole points. A tenth of that is 10.99
    // and is cut to 10, leaving 99.
    EXPECT_EQ(veteran.dynamic.CurrentHealth, 109 - 10) << "a tenth of 109.99 a step";
    for (int t = 0; t < 61; ++t)
        b.Behave();
    EXPECT_EQ(u.dynamic.CurrentHealth, 80) << "the remainder of the tick is dropped";
}

// Switching all units takes effect inside the call: no update runs between it and the checks, and
// even a stunned or still deploying unit is set to WALKING.
TEST(UnitSwitching, EnableAndMatchOverSwitchEveryUnitAtOnce) {
    auto b = UnitBattle::Start(Units(Troop("grunt", 1)));
    Unit& deploying = b.Place("grunt", 0, -5, 0, E_UnitState::SPAWNING);
    Unit& stunned = b.Place("grunt", 1, 5, 0, E_UnitState::STUNNED);
    b.behavior->EnableUnits(b.F(), true);
    EXPECT_EQ(deploying.fields.UnitState, E_UnitState::WALKING);
    EXPECT_EQ(stunned.fields.UnitState, E_UnitState::WALKING);
    EXPECT_EQ(b.signals->Count("OnUnitSpawned"), 0u) << "switched on, not deployed";

    b.behavior->OnMatchOver(b.F());
    EXPECT_EQ(deploying.fields.UnitState, E_UnitState::DISABLED);
    // Two units with two changes each, first to WALKING and then to DISABLED.
    EXPECT_EQ(b.Events<EventUnitChangeState>().size(), 4u);
    const FP timer = deploying.fields.targetTimer;
    b.Behave();
    EXPECT_EQ(deploying.fields.targetTimer, timer) << "a disabled unit is not updated";
}

TEST(LevelScaling, TenPercentALevelTruncatedAtEveryStep) {
    struct Case {
        double value;
        int level;
        std::int64_t raw;
    };
    // A level above the first adds value x 6553 / 65536, cut to whole raw units. For 100 at level
    // 3: 6553600 + 655300 = 7208900, then 7208900 + 720824 = 7929724. Levels 1 and 0 take no step
    // and leave the value as it was.
    const Case cases[] = {
        {100, 2, 7208900},                                  // 109.99908..., because 0.1 is raw 6553
        {100, 3, 7929724},                                  // about 120.998
        {10, 3, 792972},                                    // about 12.0998
        {100, 1, 6553600}, {100, 0, 6553600}, {0.5, 3, 0},  // below 1 a stat scales to nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(US::GetRealStat(Fx(c.value), FP::FromInt(c.level)).Raw(), c.raw)
            << c.value << " at " << c.level;

    const FP absurd = US::GetRealStat(FP::FromInt(100), FP::FromInt(2'000'000'000));
    EXPECT_GE(absurd, lockstep::fp::UseableMax) << "a huge level saturates instead of looping and wrapping";
}

}  // namespace
}  // namespace ombrel::sim::testing
