// Who units and turrets pick, and what trigger units do when touched.

#include <gtest/gtest.h>

#include "sim/unit_battle.h"

namespace ombrel::sim::testing {
namespace {

using lockstep::FP;

// A trigger card derived from the troop card, told apart by its sub type. A range of 1 covers a
// unit standing 0.5 away, as in the tests below, but not one at 20.
std::unique_ptr<UnitDataAsset> Trigger(std::string id, E_UnitSubType subType) {
    auto t = Troop(std::move(id), 200);
    t->UnitType = E_UnitType::TRIGGER;
    t->UnitSubType = subType;
    t->AtckRange = lockstep::fp::One;
    return t;
}

// The band from 2 to 4 is measured to the edge of the candidate, whose radius is 1. At 2.5 the
// centre lies inside the band, but the edge is at 1.5 and the brute is refused; at 3.5 the edge is
// at 2.5 and it is taken.
TEST(UnitTargeting, TheRangeBandReachesTheCandidatesEdge) {
    auto archer = Troop("archer", 1, E_UnitSubType::RANGED);
    archer->MinAtckRange = FP::FromInt(2);
    archer->AtckRange = FP::FromInt(4);
    auto brute = Troop("brute", 2);
    brute->CollisionRange = lockstep::fp::One;
    auto b = UnitBattle::Start(Units(std::move(archer), std::move(brute)));
    for (const auto& [distance, taken] : {std::pair{2.5, false}, std::pair{3.5, true}}) {
        Unit& a = b.Place("archer", 0, 0, 0);
        Unit& target = b.Place("brute", 1, distance, 0);
        EXPECT_EQ(b.behavior->UnitTargeting(b.F(), a), taken) << distance;
        EXPECT_EQ(a.fields.CurrentUnitTarget == target.GetEntityRef(), taken);
        EXPECT_EQ(a.fields.UnitState, taken ? E_UnitState::ATTACKING : E_UnitState::WALKING)
            << "committed at once";
        // Both units go before the next distance, or the brute of the first round would still be a
        // candidate in the second.
        b.F().DestroyUnit(&a);
        b.F().DestroyUnit(&target);
        b.F().PostSimulateCleanup();
    }
}

// The two choices follow different rules. A unit stops at the first match in slot order, whereas a
// turret looks through its candidates and keeps the one furthest along towards its own side.
TEST(UnitTargeting, UnitsTakeTheFirstHitWhileTurretsTakeTheUnitFurthestForward) {
    auto tower = Troop("tower", 9);
    tower->UnitType = E_UnitType::TURRET;
    tower->AtckRange = FP::FromInt(10);
    auto b = UnitBattle::Start(Units(Troop("grunt", 1), std::move(tower)));
    // At 1.5 it is further from the seeker than the unit called left, which is about 1.41 away, so
    // picking it shows that distance plays no part.
    Unit& first = b.Place("grunt", 1, 1.5, 0);  // lowest slot, furthest right
    // Has the smallest x of all, and would be the left tower's choice if deploying units counted.
    Unit& deploying = b.Place("grunt", 1, -3, 0, E_UnitState::SPAWNING);
    Unit& left = b.Place("grunt", 1, -1, 1);
    Unit& tie = b.Place("grunt", 1, -1, -1);
    Unit& seeker = b.Place("grunt", 0, 0, 0);
    Turret& leftTower = b.PlaceTurret("tower", 0, -6, 0);
    Turret& rightTower = b.PlaceTurret("tower", 1, 6, 0);

    ASSERT_TRUE(b.behavior->UnitTargeting(b.F(), seeker));
    EXPECT_EQ(seeker.fields.CurrentUnitTarget, first.GetEntityRef()) << "the query's order, not the distance";
    b.behavior->TurretTargeting(b.F(), leftTower);
    EXPECT_EQ(leftTower.fields.CurrentUnitTarget, left.GetEntityRef())
        << "smallest x; the earlier of two equal ones; never a deploying unit";
    EXPECT_EQ(leftTower.fields.ChangingState, E_UnitState::ATTACKING);
    EXPECT_EQ(leftTower.fields.UnitState, E_UnitState::WALKING) << "a turret's choice commits in its update";
    b.behavior->TurretTargeting(b.F(), rightTower);
    EXPECT_EQ(rightTower.fields.CurrentUnitTarget, seeker.GetEntityRef()) << "player 1 takes the largest x";
    static_cast<void>(deploying);
    static_cast<void>(tie);
}

// The medic targets allies and gives a shield. The shielded grunt holds the lower slot and would
// be the first match, so the medic ending up with the second shows that it was skipped; the enemy
// is equally near and never qualifies.
TEST(UnitTargeting, AShieldGiverPassesOverAlliesThatAlreadyCarryItsShield) {
    auto medic = Troop("medic", 3);
    medic->UnitTarget = E_UnitTarget::ALLY;
    medic->AlteredStates = {
        AlteredStateData{E_AlteredState::SHIELD_DAMAGE, false, {}, FP{}, FP::FromInt(30)}};
    auto b = UnitBattle::Start(Units(std::move(medic), Troop("grunt", 1)));
    Unit& shielded = b.Place("grunt", 0, 1, 0);
    Unit& bare = b.Place("grunt", 0, -1, 0);
    Unit& enemy = b.Place("grunt", 1, 0, 1);
    Unit& m = b.Place("medic", 0, 0, 0);
    // Must come before the targeting call, since it is the state carried at that moment that rules
    // the ally out.
    b.behavior->UnitBuffed(b.F(), &shielded, E_AlteredState::SHIELD_DAMAGE, FP{}, FP::FromInt(30));

    ASSERT_TRUE(b.behavior->UnitTargeting(b.F(), m));
    EXPECT_EQ(m.fields.CurrentUnitTarget, bare.GetEntityRef());
    static_cast<void>(enemy);
}

// A cell ignores the unit that caused it, gives energy when another unit did, and acts as a
// collectable when it has no instigator. A mine reacts to the other side only.
TEST(TriggerUnits, EachKindFiresForItsToucherAndIsRemoved) {
    auto b = UnitBattle::Start(Units(Troop("grunt", 1), Trigger("cell", E_UnitSubType::TRIGGER_ENERGY),
                                     Trigger("crate", E_UnitSubType::TRIGGER_COLLECTABLE),
                                     Trigger("mine", E_UnitSubType::TRIGGER_ENEMY)));
    struct Case {
        const char* trigger;
        bool instigatedByToucher;
        bool instigated;
        int toucherOwner;
        const char* signal;  // nothing when the trigger must not fire
    };
    const Case cases[] = {
        {"cell", true, true, 1, nullptr},
        {"cell", false, true, 1, "OnTriggerEnergy"},
        {"cell", false, false, 1, "OnTriggerCollectable"},
        {"crate", false, false, 1, "OnTriggerCollectable"},
        {"mine", false, false, 0, nullptr},
        {"mine", false, false, 1, "OnTriggerEnabled"},
    };
    for (const Case& c : cases) {
        Unit& toucher = b.Place("grunt", c.toucherOwner, 0.5, 0);
        // Stands far outside the trigger's range and serves only as an instigator that is not the
        // toucher.
        Unit& other = b.Place("grunt", 0, 20, 0);
        Unit& trigger = b.Place(c.trigger, 0, 0, 0);
        if (c.instigated)
            trigger.fields.InstigatorUnit = (c.instigatedByToucher ? toucher : other).GetEntityRef();
        // Taken first, because a trigger that fires is removed within the targeting call.
        const EntityRefUnit ref = trigger.Handle();
        const bool fired = b.behavior->UnitTargeting(b.F(), trigger);
        EXPECT_EQ(fired, c.signal != nullptr) << c.trigger;
        EXPECT_EQ(b.F().GetUnit(ref) == nullptr, fired) << c.trigger;
        if (c.signal != nullptr) {
            ASSERT_EQ(b.signals->Log.size(), 1u) << c.trigger;
            EXPECT_EQ(b.signals->Log[0].Name, c.signal);
        }
        const auto collected = b.Events<EventUnitCollectedEnergy>();
        const bool pickUp = fired && std::string_view(c.trigger) != "mine";
        ASSERT_EQ(collected.size(), pickUp ? 1u : 0u) << c.trigger;
        if (pickUp) {
            EXPECT_EQ(collected[0]->UnitRef(), toucher.Handle());
            // The number follows the kind of card, not the signal: a cell without an instigator
            // sends OnTriggerCollectable and still reports 0.
            EXPECT_EQ(collected[0]->CollectableType(), std::string_view(c.trigger) == "crate" ? 1 : 0);
        }
        b.F().DestroyUnit(&toucher);
        b.F().DestroyUnit(&other);
        b.F().DestroyUnit(&trigger);
        b.F().PostSimulateCleanup();
        // Has to empty the signal log too, since a row that fires expects exactly one entry in it.
        b.ClearEvents();
    }
}

// The deploying unit is placed first and so is met first. The trigger gives up there, although a
// walking enemy at the same distance on the other side would have set it off; a turret would have
// passed over the deploying one and gone on.
TEST(TriggerUnits, ADeployingUnitMetFirstEndsTheSearch) {
    auto b = UnitBattle::Start(Units(Troop("grunt", 1), Trigger("mine", E_UnitSubType::TRIGGER_ENEMY)));
    b.Place("grunt", 1, 0.5, 0, E_UnitState::SPAWNING);
    b.Place("grunt", 1, -0.5, 0);
    Unit& mine = b.Place("mine", 0, 0, 0);
    EXPECT_FALSE(b.behavior->UnitTargeting(b.F(), mine));
    EXPECT_TRUE(b.signals->Log.empty());
}

}  // namespace
}  // namespace ombrel::sim::testing
