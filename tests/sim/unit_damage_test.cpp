// The damage pipeline: shields, rewards for the attacker, health and death, and altered states.

#include <limits>

#include <gtest/gtest.h>

#include "sim/unit_battle.h"

namespace ombrel::sim::testing {
namespace {

using lockstep::FP;
using US = UnitsBehaviorSystem;

// The braces blank the whole struct, so only the first slot carries a state.
AlteredStateInfo States(E_AlteredState state, double timer, double multiplier) {
    AlteredStateInfo info{};
    info.AlteredStates[0].StateType = state;
    info.AlteredStates[0].Timer = Fx(timer);
    info.AlteredStates[0].Multiplier = Fx(multiplier);
    return info;
}

// The units live in the frame, which b holds through a pointer, so both addresses survive the
// return of a Duel by value.
struct Duel {
    UnitBattle b;
    Unit* attacker;
    Unit* victim;
};

// A melee attacker of player 0 and a victim of player 1, both standing still.
Duel MakeDuel(std::unique_ptr<UnitDataAsset> attacker, E_UnitState attackerState = E_UnitState::FROZEN) {
    // Copied first, because the attacker is moved away on the next line.
    const std::string id = attacker->ID;
    Duel d{UnitBattle::Start(Units(std::move(attacker), Troop("victim", 2))), nullptr, nullptr};
    d.attacker = &d.b.Place(id, 0, 0, 0, attackerState);
    // With a body radius of 0.5 the victim's edge is 1 away from the attacker, inside a Troop's
    // range of 2.
    d.victim = &d.b.Place("victim", 1, 1.5, 0, E_UnitState::FROZEN);
    return d;
}

TEST(UnitShields, AnImmuneShieldSwallowsOneWholeHit) {
    Duel d = MakeDuel(Troop("brute", 1));
    d.b.behavior->UnitBuffed(d.b.F(), d.victim, E_AlteredState::SHIELD_IMMUNE, FP{}, lockstep::fp::One);
    // Drops the event of the shield going on, so that the only buff event found below is the one
    // for its removal.
    d.b.ClearEvents();
    // Five times the victim's health, with a stun on top: neither may get through.
    d.b.Hit(*d.victim, 500, d.attacker->GetEntityRef(), States(E_AlteredState::STUN, 2, 1));
    EXPECT_EQ(d.victim->dynamic.CurrentHealth, 100);
    EXPECT_TRUE(d.b.Events<EventUnitDamaged>().empty());
    EXPECT_EQ(d.victim->fields.UnitState, E_UnitState::FROZEN) << "an absorbed hit carries no states";
    const auto buffed = d.b.Events<EventUnitBuffed>();
    ASSERT_EQ(buffed.size(), 1u);
    EXPECT_EQ(buffed[0]->Multiplier(), -lockstep::fp::One) << "the views learn that the shield is gone";
    EXPECT_EQ(d.b.signals->Count("UnitUnshielded"), 1u);
    // The shield was used up by the first hit, however large that was, so these 5 points land.
    d.b.Hit(*d.victim, 5, d.attacker->GetEntityRef());
    EXPECT_EQ(d.victim->dynamic.CurrentHealth, 95);
}

TEST(UnitShields, DamageAndReflectingShieldsAbsorbUpToTheirCapacity) {
    struct Case {
        const char* what;
        E_AlteredState shield;
        E_UnitSubType attacker;
        bool fromTurret;
        double hit;
        int health;
        int attackerHealth;
    };
    // Each shield holds 30. A hit of 50 loses 30 to it and the other 20 reach the victim, leaving
    // 80; a hit of 10 is absorbed whole. Only a melee unit is struck back, losing 15 and ending at
    // 85.
    const Case cases[] = {
        {"capacity exceeded", E_AlteredState::SHIELD_DAMAGE, E_UnitSubType::MELEE, false, 50, 80, 100},
        {"capacity left", E_AlteredState::SHIELD_DAMAGE, E_UnitSubType::MELEE, false, 10, 100, 100},
        {"melee struck back", E_AlteredState::SHIELD_REFLEX, E_UnitSubType::MELEE, false, 50, 80, 85},
        {"ranged spared", E_AlteredState::SHIELD_REFLEX, E_UnitSubType::RANGED, false, 50, 80, 100},
        {"turret spared", E_AlteredState::SHIELD_REFLEX, E_UnitSubType::MELEE, true, 50, 80, 100},
    };
    for (const Case& c : cases) {
        auto tower = Troop("tower", 9);
        // A Troop turned into a turret by its type. It stands on the board in each case but deals
        // the hit in just one.
        tower->UnitType = E_UnitType::TURRET;
        auto b =
            UnitBattle::Start(Units(Troop("brute", 1, c.attacker), Troop("victim", 2), std::move(tower)));
        Unit& attacker = b.Place("brute", 0, 0, 0, E_UnitState::FROZEN);
        Unit& victim = b.Place("victim", 1, 1.5, 0, E_UnitState::FROZEN);
        Turret& turret = b.PlaceTurret("tower", 0, -3, 0);
        b.behavior->UnitBuffed(b.F(), &victim, c.shield, FP{}, FP::FromInt(30));
        b.ClearEvents();
        const EntityRef source = c.fromTurret ? turret.GetEntityRef() : attacker.GetEntityRef();
        // Called directly because Hit passes true for the flag, which has to be false when the
        // turret is the source.
        b.behavior->UnitDamaged(b.F(), &victim, Fx(c.hit), source, !c.fromTurret, 1, {});
        EXPECT_EQ(victim.dynamic.CurrentHealth, c.health) << c.what;
        EXPECT_EQ(attacker.dynamic.CurrentHealth, c.attackerHealth) << c.what;
        const auto absorbed = b.Events<EventUnitShieldDamaged>();
        // Checked only where the shield outlasts the hit. The event's damage is the capacity that
        // remains, 30 - 10 = 20, not the amount absorbed.
        if (c.hit < 30) {
            ASSERT_EQ(absorbed.size(), 1u) << c.what;
            EXPECT_EQ(absorbed[0]->MaxDamage(), FP::FromInt(30));
            EXPECT_EQ(absorbed[0]->Damage(), FP::FromInt(20)) << "capacity left";
        }
        // Expected exactly where the attacker lost health.
        EXPECT_EQ(b.Events<EventUnitShieldReflexDamage>().size(), c.attackerHealth < 100 ? 1u : 0u) << c.what;
    }
}

TEST(UnitShields, LifeTimeDamageMeetsAReflectingShieldWithoutAnAttacker) {
    auto brief = Troop("brief", 1);
    brief->LifeTime = FP::FromInt(10);
    auto b = UnitBattle::Start(Units(std::move(brief)));
    Unit& u = b.Place("brief", 0, 0, 0, E_UnitState::FROZEN);
    // The zero timer does not end this shield, which still absorbs damage at the second step.
    b.behavior->UnitBuffed(b.F(), &u, E_AlteredState::SHIELD_REFLEX, FP{}, FP::FromInt(15));
    // Long enough for two life-time steps, each a tenth of the 100 health. The first 10 fit into
    // the shield and leave it 5; of the second 10 it takes 5 and the unit loses 5, which gives 95.
    for (int t = 0; t < 122; ++t)
        b.Behave();
    EXPECT_EQ(u.dynamic.CurrentHealth, 95) << "the shield took 15 of two 10-point steps";
    EXPECT_TRUE(b.Events<EventUnitShieldReflexDamage>().empty());
}

TEST(UnitRewards, LifeStealAndBoostsRewardTheAttackerOnHitAndOnKill) {
    struct Case {
        const char* what;
        int onHit;
        int onKill;
        int boostOnHit;
        int attackerHealth;  // before the hit
        double hit;
        int healthAfter;
        int maxAfter;
        int damageAfter;
    };
    // Rewards are percentages. Stealing 10 percent of a 40-point hit turns 50 health into 54, and
    // at full health the gain is cut off. The fatal hit pays both rewards, 10 and 50. A boost of
    // 10 percent lifts maximum health from 100 to 110 and damage from 10 to 11.
    const Case cases[] = {
        {"steal on hit", 10, 0, 0, 50, 40, 54, 100, 10},
        {"steal at full health", 10, 0, 0, 100, 40, 100, 100, 10},
        {"steal on hit and kill", 10, 50, 0, 20, 100, 20 + 10 + 50, 100, 10},
        {"boost on hit", 0, 0, 10, 100, 40, 110, 110, 11},
    };
    for (const Case& c : cases) {
        auto brute = Troop("brute", 1);
        brute->LifeStealOnHit = c.onHit;
        brute->LifeStealOnKill = c.onKill;
        brute->StatsBoostOnHit = c.boostOnHit;
        Duel d = MakeDuel(std::move(brute));
        d.attacker->dynamic.CurrentHealth = c.attackerHealth;
        d.b.Hit(*d.victim, c.hit, d.attacker->GetEntityRef());
        EXPECT_EQ(d.attacker->dynamic.CurrentHealth, c.healthAfter) << c.what;
        EXPECT_EQ(d.attacker->dynamic.MaxRealHealth, c.maxAfter) << c.what;
        EXPECT_EQ(d.attacker->dynamic.MainAttackRealDamage, c.damageAfter) << c.what;
        // Only the full-health row gets here, and its one event is the victim's own damage.
        if (c.attackerHealth == 100 && c.boostOnHit == 0) {
            EXPECT_EQ(d.b.Events<EventUnitDamaged>().size(), 1u) << "a heal at full health is not reported";
        }
    }
}

TEST(UnitRewards, AnyUnitHandleEarnsRewardsWhateverTheAttackersType) {
    auto drone = Troop("drone", 1);
    drone->UnitType = E_UnitType::NONE;
    drone->LifeStealOnHit = 50;
    Duel d = MakeDuel(std::move(drone));
    d.attacker->dynamic.CurrentHealth = 10;
    // The type is NONE and the flag is false, yet the drone heals by half of 20, from 10 to 20:
    // the handle alone earns the reward.
    d.b.behavior->UnitDamaged(d.b.F(), d.victim, FP::FromInt(20), d.attacker->GetEntityRef(), false, 1, {});
    EXPECT_EQ(d.attacker->dynamic.CurrentHealth, 20);
}

TEST(UnitRewards, BoostsCompoundButSaturateInsteadOfWrapping) {
    auto boost = Troop("booster", 3);
    boost->StatsBoostOnHit = 10;
    Duel e = MakeDuel(std::move(boost));
    // 55 plus 10 percent is 60.5, which is floored to 60; 300 becomes 330, and current health
    // rises by the same 30. The hit of 1 keeps the victim alive for the second round.
    e.attacker->dynamic.MainAttackRealDamage = 55;
    e.attacker->dynamic.MaxRealHealth = e.attacker->dynamic.CurrentHealth = 300;
    e.b.Hit(*e.victim, 1, e.attacker->GetEntityRef());
    EXPECT_EQ(e.attacker->dynamic.MainAttackRealDamage, 60);
    EXPECT_EQ(e.attacker->dynamic.MaxRealHealth, 330);
    EXPECT_EQ(e.attacker->dynamic.CurrentHealth, 330) << "healed by the health gained";
    EXPECT_EQ(e.b.Events<EventUnitStatsBoosted>().size(), 1u);

    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // Ten percent more would not fit into 32 bits, so all three values must stop at the maximum
    // instead of turning negative.
    e.attacker->dynamic.MainAttackRealDamage = kMax - 5;
    e.attacker->dynamic.MaxRealHealth = e.attacker->dynamic.CurrentHealth = kMax - 5;
    e.b.Hit(*e.victim, 1, e.attacker->GetEntityRef());
    EXPECT_EQ(e.attacker->dynamic.MainAttackRealDamage, kMax);
    EXPECT_EQ(e.attacker->dynamic.MaxRealHealth, kMax);
    EXPECT_EQ(e.attacker->dynamic.CurrentHealth, kMax);
}

TEST(UnitHealth, HealsStopAtTheMaximumAndFractionsTakeNothing) {
    Duel d = MakeDuel(Troop("brute", 1));
    Unit& v = *d.victim;
    v.dynamic.CurrentHealth = 90;
    // 90 + 25 would be 115; the heal is cut off at the maximum of 100.
    d.b.Hit(v, -25);
    EXPECT_EQ(v.dynamic.CurrentHealth, 100);
    d.b.ClearEvents();
    // Half a point takes no whole health point. The event still reports 0.5, but the signal for
    // calculated damage is not raised.
    d.b.Hit(v, 0.5);
    EXPECT_EQ(v.dynamic.CurrentHealth, 100);
    ASSERT_EQ(d.b.Events<EventUnitDamaged>().size(), 1u);
    EXPECT_EQ(d.b.Events<EventUnitDamaged>()[0]->Damage(), Fx(0.5));
    EXPECT_EQ(d.b.signals->Count("OnUnitDamagedCalculated"), 0u);
}

TEST(UnitHealth, ADeadUnitIsRemovedAndItsKillerLooksForANewTarget) {
    Duel d = MakeDuel(Troop("brute", 1), E_UnitState::ATTACKING);
    // Set by hand so that there is a target for the death to clear.
    d.attacker->fields.CurrentUnitTarget = d.victim->GetEntityRef();
    // Saved before the hit, since the lookup below must show that the old handle no longer finds a
    // unit.
    const EntityRefUnit victim = d.victim->Handle();
    d.b.Hit(*d.victim, 150, d.attacker->GetEntityRef(), States(E_AlteredState::STUN, 2, 1));
    EXPECT_EQ(d.b.F().GetUnit(victim), nullptr);
    EXPECT_EQ(d.b.signals->Count("OnUnitDeath"), 1u);
    EXPECT_EQ(d.b.signals->Count("UnitStunned"), 0u) << "the dead take no states";
    EXPECT_TRUE(d.attacker->fields.CurrentUnitTarget.IsNone());
    d.b.Hit(*d.victim, 10, d.attacker->GetEntityRef());
    EXPECT_EQ(d.b.signals->Count("OnUnitDeath"), 1u) << "dying once is enough";
}

TEST(AlteredStates, AStunHaltsTheUnitUntilItsSlotRunsOut) {
    auto b = UnitBattle::Start(Units(Troop("brute", 1), Troop("victim", 2)));
    Unit& u = b.Place("brute", 0, 0, 0);
    Unit& enemy = b.Place("victim", 1, 1.5, 0, E_UnitState::FROZEN);
    // One update is enough: the enemy is in range, so the walking unit starts to attack.
    b.Behave();
    ASSERT_EQ(u.fields.UnitState, E_UnitState::ATTACKING);
    // Set above zero so that the reset by the stun can be seen.
    u.dynamic.MainAttackTime = Fx(0.5);
    // A hit of zero damage still delivers its states.
    b.Hit(u, 0, EntityRef::None(), States(E_AlteredState::STUN, 0.1, 1));
    EXPECT_EQ(u.fields.UnitState, E_UnitState::STUNNED) << "at once";
    EXPECT_TRUE(u.fields.CurrentUnitTarget.IsNone());
    EXPECT_EQ(u.dynamic.MainAttackTime, FP{});
    EXPECT_EQ(b.signals->Count("UnitStunned"), 1u);

    // 0.1 s is six ticks and a little; the tick the slot runs out still counts.
    for (int t = 0; t < 7; ++t)
        b.Behave();
    EXPECT_EQ(u.fields.UnitState, E_UnitState::STUNNED);
    EXPECT_EQ(u.dynamic.MainAttackTime, FP{}) << "a stunned unit's clocks stand still";
    b.Behave();
    EXPECT_EQ(u.fields.UnitState, E_UnitState::ATTACKING)
        << "a target in range: attacking again in that tick";
    EXPECT_EQ(u.fields.CurrentUnitTarget, enemy.GetEntityRef());
    EXPECT_FALSE(u.fields.wasStuned);
    EXPECT_EQ(b.signals->Count("UnitRestored"), 1u);

    // Moved well beyond the range of 2, so the unit finds no target when the freeze ends.
    enemy.transform.Position.X = FP::FromInt(9);
    // Shorter than one tick: the first update runs the slot out and the second sets the unit free.
    b.Hit(u, 0, EntityRef::None(), States(E_AlteredState::FREEZE, 0.01, 1));
    EXPECT_EQ(u.fields.UnitState, E_UnitState::FROZEN);
    b.Behave();
    b.Behave();
    EXPECT_EQ(u.fields.UnitState, E_UnitState::WALKING) << "nothing in range: walking";
}

TEST(AlteredStates, SpeedStatesMultiplyInSlotOrderAndFullSlotsDropNewStates) {
    Duel d = MakeDuel(Troop("brute", 1));
    Unit& v = *d.victim;
    const FP ten = FP::FromInt(10);
    // Ten seconds outlast the test, so no slot frees itself. The multipliers are read after an
    // update: 0.5 times 0.5 gives 0.25, then the full buff of 2 doubles movement to 0.5 and attack
    // speed to 2.
    d.b.behavior->UnitBuffed(d.b.F(), &v, E_AlteredState::MOVEMENT, ten, Fx(0.5));
    d.b.behavior->UnitBuffed(d.b.F(), &v, E_AlteredState::MOVEMENT, ten, Fx(0.5));
    d.b.Behave();
    EXPECT_EQ(v.dynamic.MovSpeedMultiplier, Fx(0.25));
    d.b.behavior->UnitBuffed(d.b.F(), &v, E_AlteredState::FULL_BUFF, ten, FP::FromInt(2));
    d.b.Behave();
    EXPECT_EQ(v.dynamic.MovSpeedMultiplier, Fx(0.5));
    EXPECT_EQ(v.dynamic.AtkSpeedMultiplier, FP::FromInt(2));

    // Together with the three speed states these make ten, enough to fill all slots. If kBuffCount
    // grows, this number must grow too, or the stun finds room.
    for (int i = 0; i < 7; ++i)
        d.b.behavior->UnitBuffed(d.b.F(), &v, E_AlteredState::POISON, ten, ten);
    d.b.ClearEvents();
    d.b.behavior->UnitBuffed(d.b.F(), &v, E_AlteredState::STUN, ten, lockstep::fp::One);
    EXPECT_EQ(v.fields.UnitState, E_UnitState::FROZEN) << "no free slot: the stun is dropped";
    EXPECT_TRUE(d.b.Events<EventUnitBuffed>().empty());
    for (int i = 0; i < DynamicData::kBuffCount; ++i)
        EXPECT_TRUE(v.dynamic.BuffAt(i).isActive);
}

}  // namespace
}  // namespace ombrel::sim::testing
