// Attacks: when they happen, delayed hits, area damage, the laser ramp, turrets and projectiles.

#include <gtest/gtest.h>

#include "sim/unit_battle.h"

namespace ombrel::sim::testing {
namespace {

using lockstep::FP;
using US = UnitsBehaviorSystem;

// Attacks every tick once it has a target.
std::unique_ptr<UnitDataAsset> Gunner(std::string id, std::int32_t code,
                                      E_UnitSubType subType = E_UnitSubType::RANGED) {
    auto g = Troop(std::move(id), code, subType);
    g->MainAtckSpeed = FP{};
    // The tests place targets 3 away, within this range, and move them to 9 when they should be
    // out of reach.
    g->AtckRange = FP::FromInt(4);
    return g;
}

std::unique_ptr<UnitDataAsset> Dummy(std::string id) {
    auto d = Troop(std::move(id), 50);
    // Enough health to outlive every test here, and no targets of its own, so it takes hits
    // without answering them.
    d->HP = 100000;
    d->UnitTarget = E_UnitTarget::NONE;
    return d;
}

// A unit that stays deploying for the whole test.
std::unique_ptr<UnitDataAsset> Recruit() {
    auto r = Troop("recruit", 60);
    r->DeployTime = FP::FromInt(100);
    return r;
}

// Lists the damage to one unit in the order of the events, cut to whole numbers. Behave does not
// clear events, so the list covers all ticks since the last ClearEvents.
std::vector<std::int64_t> DamageTo(const UnitBattle& b, const Unit& unit) {
    std::vector<std::int64_t> damage;
    for (const auto* e : b.Events<EventUnitDamaged>())
        if (e->UnitRef() == unit.Handle()) damage.push_back(e->Damage().AsIntFloor());
    return damage;
}

TEST(UnitAttacks, AHitWithoutDelayLandsInTheTickOfItsAttack) {
    auto b = UnitBattle::Start(Units(Gunner("gunner", 4), Troop("grunt", 1)));
    Unit& g = b.Place("gunner", 0, 0, 0);
    Unit& target = b.Place("grunt", 1, 3, 0);
    target.fields.UnitState = target.fields.ChangingState = E_UnitState::FROZEN;
    // The first call finds the target and the second one attacks, so the 10 damage shows after two
    // calls. The other tests count their ticks the same way.
    b.Behave();
    EXPECT_EQ(g.fields.UnitState, E_UnitState::ATTACKING);
    EXPECT_EQ(target.dynamic.CurrentHealth, 100) << "targeting takes the tick";
    b.Behave();
    EXPECT_EQ(target.dynamic.CurrentHealth, 90);
    ASSERT_EQ(b.Events<EventUnitAttack>().size(), 1u);
    EXPECT_EQ(b.signals->Count("OnUnitAttack"), 1u);
}

TEST(UnitAttacks, ADelayedHitKeepsTheAttackersValuesAndIsLostWithEitherSide) {
    auto slow = Gunner("slow", 4);
    slow->DamageDelay = Fx(0.5);
    auto b = UnitBattle::Start(Units(std::move(slow), Dummy("dummy")));
    struct Case {
        const char* what;
        bool killAttacker;
        bool killTarget;
        int health;
    };
    const Case cases[] = {{"both live", false, false, 100000 - 10},
                          {"attacker gone", true, false, 100000},
                          {"target gone", false, true, 100000}};
    for (const Case& c : cases) {
        Unit& g = b.Place("slow", 0, 0, 0);
        Unit& target = b.Place("dummy", 1, 3, 0);
        b.Behave();
        b.Behave();
        ASSERT_EQ(b.Events<EventUnitAttack>().size(), 1u) << c.what;
        g.dynamic.MainAttackRealDamage = 1000;  // a boost after the attack does not reach the pending hit
        // A frozen attacker cannot strike again during the wait, so the health shows the one
        // pending hit and nothing else.
        g.fields.UnitState = g.fields.ChangingState = E_UnitState::FROZEN;
        if (c.killAttacker) b.F().DestroyUnit(&g);
        if (c.killTarget) b.F().DestroyUnit(&target);
        // Half a second is about 30 ticks at 60 ticks a second, so 40 leave the pending hit time
        // to land.
        for (int t = 0; t < 40; ++t)
            b.Behave();
        EXPECT_EQ(target.dynamic.CurrentHealth, c.health) << c.what;
        // The slot must be free again even when the hit was dropped, or lost hits would use up the
        // slots.
        for (const DamageDelayStruct& slot : b.F().Global().DamageDelayStructs)
            EXPECT_FALSE(slot.IsActive) << c.what;
        b.F().DestroyUnit(&g);
        b.F().DestroyUnit(&target);
        // The cases share one battle, so the units and events of this one have to be gone before
        // the next begins.
        b.F().PostSimulateCleanup();
        b.ClearEvents();
    }
}

TEST(UnitAttacks, AreaDamageLandsFirstAndOnlyOnTheTargetsSide) {
    auto bomber = Gunner("bomber", 4);
    bomber->AreaDmgRange = Fx(1.5);
    auto b = UnitBattle::Start(Units(std::move(bomber), Troop("grunt", 1), Recruit()));
    // The target is the nearest enemy, 3 away. The circle of 1.5 lies around the target, so the
    // neighbour at 1.9 is reached through its body radius, while the same body at 2.1 stays
    // outside.
    Unit& g = b.Place("bomber", 0, -3, 0);
    Unit& target = b.Place("grunt", 1, 0, 0, E_UnitState::FROZEN);
    Unit& neighbour = b.Place("grunt", 1, 0, 1.9, E_UnitState::FROZEN);  // its edge is inside the circle
    Unit& deploying = b.Place("recruit", 1, 1, 0, E_UnitState::SPAWNING);
    Unit& friendly = b.Place("grunt", 0, 0, -1, E_UnitState::FROZEN);
    Unit& far = b.Place("grunt", 1, 0, -2.1, E_UnitState::FROZEN);
    b.Behave();
    b.Behave();
    // The target stands at the centre of the circle but loses 10 and not 20: it takes the main hit
    // and is left out of the area damage.
    EXPECT_EQ(target.dynamic.CurrentHealth, 90);
    EXPECT_EQ(neighbour.dynamic.CurrentHealth, 90);
    EXPECT_EQ(deploying.dynamic.CurrentHealth, 100);
    EXPECT_EQ(friendly.dynamic.CurrentHealth, 100);
    EXPECT_EQ(far.dynamic.CurrentHealth, 100);
    const auto damaged = b.Events<EventUnitDamaged>();
    ASSERT_EQ(damaged.size(), 2u);
    EXPECT_EQ(damaged[0]->UnitRef(), neighbour.Handle()) << "the area before the main hit";
    ASSERT_EQ(b.Events<EventUnitAreaDamage>().size(), 1u);
    EXPECT_EQ(b.Events<EventUnitAreaDamage>()[0]->position(), target.transform.Position);
    static_cast<void>(g);
}

TEST(UnitAttacks, TheLaserRampsUpInStepsOfFourHitsAndRestartsWithANewTarget) {
    auto laser = Gunner("laser", 12, E_UnitSubType::LASER);
    laser->SecondaryDmg = 1000;
    auto b = UnitBattle::Start(Units(std::move(laser), Dummy("dummy")));
    Unit& l = b.Place("laser", 0, 0, 0);
    Unit& first = b.Place("dummy", 1, 3, 0);
    // One tick to find the target and ten hits: four at a twentieth of 1000, four at a fifth, then
    // the full value.
    for (int t = 0; t < 11; ++t)
        b.Behave();
    // 0.05 and 0.2 are raw 3275 and 13107, so the steps come out a little under 50 and 200.
    const std::vector<std::int64_t> ramp = {49, 49, 49, 49, 199, 199, 199, 199, 1000, 1000};
    EXPECT_EQ(DamageTo(b, first), ramp);

    b.F().DestroyUnit(&first);
    // The second target already stands in range when the loss is noticed, so the laser must take
    // it, restart the ramp and stop its beam in a single tick.
    Unit& second = b.Place("dummy", 1, -3, 0);
    b.ClearEvents();
    b.Behave();
    EXPECT_EQ(l.fields.CurrentUnitTarget, second.GetEntityRef());
    EXPECT_EQ(l.dynamic.MainAttackRealDamage, 49) << "a lost target restarts the ramp";
    EXPECT_EQ(b.Events<EventLaserUnitStopFire>().size(), 1u);
    EXPECT_EQ(l.fields.targetTimer, FP{});
}

TEST(UnitAttacks, ATargetOutOfRangeIsExchangedKeepingTheRampOrLeftForTheLane) {
    auto laser = Gunner("laser", 12, E_UnitSubType::LASER);
    laser->SecondaryDmg = 1000;
    auto b = UnitBattle::Start(Units(std::move(laser), Dummy("dummy")));
    Unit& l = b.Place("laser", 0, 0, 0);
    Unit& first = b.Place("dummy", 1, 3, 0);
    // One tick for the target and five hits; the fifth is the first of the second step, so the
    // ramp stands at 199.
    for (int t = 0; t < 6; ++t)
        b.Behave();
    ASSERT_EQ(l.dynamic.MainAttackRealDamage, 199);
    first.transform.Position.X = FP::FromInt(9);
    Unit& second = b.Place("dummy", 1, 0, 3);
    // Remembered to show that the exchange lets the timer run on, whereas a destroyed target in
    // the test above sets it back to 0.
    const FP waited = l.fields.targetTimer;
    b.Behave();
    EXPECT_EQ(l.fields.CurrentUnitTarget, second.GetEntityRef());
    EXPECT_EQ(l.dynamic.MainAttackRealDamage, 199);
    EXPECT_GT(l.fields.targetTimer, waited);

    // Now both enemies are 9 away and out of range. With nobody to switch to, the unit returns to
    // its lane and the ramp goes back to 49.
    second.transform.Position.Y = FP::FromInt(9);
    b.Behave();
    EXPECT_EQ(l.fields.UnitState, E_UnitState::WALKING);
    EXPECT_EQ(l.dynamic.MainAttackRealDamage, 49);
}

TEST(TurretAttacks, ATurretKeepsItsTargetUntilItsCooldownHasPassed) {
    auto tower = Troop("tower", 9);
    tower->UnitType = E_UnitType::TURRET;
    tower->AtckRange = FP::FromInt(5);
    auto b = UnitBattle::Start(Units(std::move(tower), Dummy("dummy")));
    Turret& t = b.PlaceTurret("tower", 0, 0, 0);
    Unit& target = b.Place("dummy", 1, 3, 0);
    b.Behave();
    ASSERT_EQ(t.fields.UnitState, E_UnitState::ATTACKING);
    // At 8 the target is beyond the range of 5 before the first shot, so the turret holds it
    // without being able to hit it.
    target.transform.Position.X = FP::FromInt(8);
    for (int tick = 0; tick < 59; ++tick)
        b.Behave();
    EXPECT_EQ(t.fields.UnitState, E_UnitState::ATTACKING) << "still cooling down";
    EXPECT_EQ(t.fields.CurrentUnitTarget, target.GetEntityRef());
    // The 60th tick since the target was found ends the cooldown of one second. Only then is the
    // range checked and the target dropped, without a shot.
    b.Behave();
    EXPECT_EQ(t.fields.UnitState, E_UnitState::WALKING);
    EXPECT_TRUE(b.Events<EventTurretAttack>().empty());
    EXPECT_EQ(target.dynamic.CurrentHealth, 100000);
}

TEST(UnitAttacks, AShieldGiverShieldsThroughItsHitAndWalksOnAtOnce) {
    auto medic = Gunner("medic", 3);
    medic->UnitTarget = E_UnitTarget::ALLY;
    // With no damage, the hit serves just to carry the shield to the ally.
    medic->MainDmg = 0;
    medic->AlteredStates = {
        AlteredStateData{E_AlteredState::SHIELD_DAMAGE, false, {}, FP{}, FP::FromInt(30)}};
    auto b = UnitBattle::Start(Units(std::move(medic), Troop("grunt", 1)));
    Unit& m = b.Place("medic", 0, 0, 0, E_UnitState::WALKING, 2);
    Unit& ally = b.Place("grunt", 0, 2, 0, E_UnitState::FROZEN);
    b.Behave();
    b.Behave();
    EXPECT_EQ(m.fields.UnitState, E_UnitState::WALKING);
    const int slot = US::CheckUnitShieldIndex(ally, E_AlteredState::SHIELD_DAMAGE);
    // -1 means that the ally has no such shield; stopping here keeps it from being used as an
    // index below.
    ASSERT_NE(slot, -1);
    EXPECT_TRUE(ally.dynamic.BuffAt(slot).isActive);
    EXPECT_EQ(ally.dynamic.BuffAt(slot).AuxValue, US::GetRealStat(FP::FromInt(30), FP::FromInt(2)))
        << "capacity grows with the giver's level";
    EXPECT_EQ(b.signals->Count("UnitShielded"), 1u);
}

TEST(Projectiles, FlightTimeIsTwiceTheFallFromTheApex) {
    struct Case {
        double height;
        double gravity;
        std::int64_t raw;
    };
    // A fall of 2 at gravity 10 takes the root of 0.4, raw 41448, and twice that is 82896. No
    // height, a negative height, and gravity that is zero or points up give 0, which avoids a
    // division by zero and the root of a negative number.
    const Case cases[] = {{2, -10, 82896}, {0, -10, 0}, {2, 0, 0}, {2, 10, 0}, {-2, -10, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(US::GetProjectileFlighDuration(Fx(c.height), Fx(c.gravity)).Raw(), c.raw)
            << c.height << " " << c.gravity;
}

TEST(Projectiles, AShotLandsWhereItsTargetStoodAndHitsTheEnemiesThere) {
    auto mortar = Gunner("mortar", 8, E_UnitSubType::PROJECTILE);
    mortar->AtckRange = FP::FromInt(8);
    mortar->AreaDmgRange = lockstep::fp::One;
    mortar->ProjectileHeight = FP::FromInt(2);
    mortar->ProjectileGravity = FP::FromInt(-10);
    // One skill entry is enough to make the shooter's skills countable when the shot lands.
    mortar->SkillData.resize(1);
    auto b = UnitBattle::Start(Units(std::move(mortar), Troop("grunt", 1), Recruit()));
    Unit& m = b.Place("mortar", 0, 0, 0);
    Unit& target = b.Place("grunt", 1, 5, 0);
    b.Tick(2);
    // Stops the shooter after its first shot, so a second projectile cannot add damage or remain
    // in flight.
    m.fields.UnitState = m.fields.ChangingState = E_UnitState::FROZEN;
    ASSERT_EQ(b.Events<EventUnitAttack>().size(), 1u);
    target.transform.Position.Y = FP::FromInt(5);  // walks away before the impact
    // Spaced so that no two bodies overlap and push each other.
    Unit& second = b.Place("grunt", 1, 5, 0.9, E_UnitState::FROZEN);
    // The shot lands at (5, 0) with a radius of 1, and the four new units stand 0.9 from that
    // point. All are in reach, so side and deployment decide who is hit.
    Unit& third = b.Place("grunt", 1, 5.9, 0, E_UnitState::FROZEN);
    Unit& own = b.Place("grunt", 0, 4.1, 0, E_UnitState::FROZEN);
    Unit& deploying = b.Place("recruit", 1, 5, -0.9, E_UnitState::SPAWNING);

    b.Tick(75);  // 82896 raw of flight is 76 ticks
    EXPECT_EQ(second.dynamic.CurrentHealth, 100);
    // The 76th tick is the impact: 82896 / 65536 is 1.265 seconds, or 75.9 ticks, rounded up. The
    // check one tick earlier shows that nothing lands early.
    b.Tick();
    EXPECT_EQ(target.dynamic.CurrentHealth, 100);
    EXPECT_EQ(second.dynamic.CurrentHealth, 90);
    EXPECT_EQ(third.dynamic.CurrentHealth, 90);
    EXPECT_EQ(own.dynamic.CurrentHealth, 100);
    EXPECT_EQ(deploying.dynamic.CurrentHealth, 100);
    EXPECT_EQ(b.signals->Count("OnCreateSkill projectile"), 2u) << "the shooter's skills once per unit hit";
    int inFlight = 0;
    // Empty entries are skipped; a count of 0 shows that the projectile is removed once it has
    // landed.
    for (Projectile* p : b.F().GetAllProjectiles())
        inFlight += p != nullptr ? 1 : 0;
    EXPECT_EQ(inFlight, 0);
}

TEST(Projectiles, WithoutHeightAShotLandsInTheTickOfItsAttack) {
    auto sling = Gunner("sling", 8, E_UnitSubType::PROJECTILE);
    // Without a height the flight time is 0. The small circle lies around the target's own
    // position, so the shot hits it in the second tick, the one that fires.
    sling->AreaDmgRange = Fx(0.1);
    auto b = UnitBattle::Start(Units(std::move(sling), Troop("grunt", 1)));
    b.Place("sling", 0, 0, 0);
    Unit& target = b.Place("grunt", 1, 3, 0, E_UnitState::FROZEN);
    b.Tick(2);
    EXPECT_EQ(target.dynamic.CurrentHealth, 90);
}

}  // namespace
}  // namespace ombrel::sim::testing
