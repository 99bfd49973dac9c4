// A fight of every kind of attacker, continued from a copy and from the byte form of its frame,
// must end exactly as the original does: the behaviour keeps nothing outside the frame.

#include <gtest/gtest.h>

#include "sim/unit_battle.h"

namespace ombrel::sim::testing {
namespace {

using lockstep::FP;

// Each kind takes a different path through the behaviour: a delayed area hit with life steal, a
// laser, a stunning projectile, support for allies with a reflecting shield, and a boost on kill.
std::vector<std::unique_ptr<UnitDataAsset>> Army() {
    auto gunner = Troop("gunner", 1, E_UnitSubType::RANGED);
    gunner->AtckRange = FP::FromInt(4);
    gunner->DamageDelay = Fx(0.3);
    gunner->AreaDmgRange = lockstep::fp::One;
    gunner->LifeStealOnHit = 20;
    auto laser = Troop("laser", 2, E_UnitSubType::LASER);
    laser->SecondaryDmg = 40;
    laser->MainAtckSpeed = Fx(0.25);
    laser->AtckRange = FP::FromInt(3);
    auto mortar = Troop("mortar", 3, E_UnitSubType::PROJECTILE);
    mortar->AtckRange = FP::FromInt(7);
    mortar->AreaDmgRange = Fx(1.5);
    mortar->ProjectileHeight = FP::FromInt(2);
    mortar->ProjectileGravity = FP::FromInt(-10);
    mortar->AlteredStates = {AlteredStateData{E_AlteredState::STUN, false, {}, Fx(0.4), lockstep::fp::One}};
    auto medic = Troop("medic", 4);
    medic->UnitTarget = E_UnitTarget::ALLY;
    // Negative damage on an ally target makes this a healer.
    medic->MainDmg = -5;
    medic->AtckRange = FP::FromInt(3);
    medic->AlteredStates = {
        AlteredStateData{E_AlteredState::SHIELD_REFLEX, false, {}, FP{}, FP::FromInt(20)}};
    auto brute = Troop("brute", 5);
    brute->HP = 300;
    brute->MainDmg = 25;
    brute->StatsBoostOnKill = 10;
    return Units(std::move(gunner), std::move(laser), std::move(mortar), std::move(medic), std::move(brute));
}

// Tick keeps its events, so they are cleared each time rather than piling up over hundreds of
// ticks.
void Fight(UnitBattle& b, int ticks) {
    for (int t = 0; t < ticks; ++t) {
        b.Tick();
        b.ClearEvents();
    }
}

TEST(UnitFight, ACopyAndTheByteFormFightOnExactlyLikeTheOriginal) {
    auto b = UnitBattle::Start(Army());
    const char* kinds[] = {"gunner", "laser", "mortar", "medic", "brute"};
    for (int player = 0; player < 2; ++player) {
        const double side = player == 0 ? -1 : 1;
        for (int i = 0; i < 10; ++i) {
            // Mirrored sides: columns at 2, 3.2 and 4.4 from the centre, rows from y -2 up to 1.6
            // by whole-number division, levels 1 to 3.
            Unit& u = b.Place(kinds[i % 5], player, side * (2 + (i % 3) * 1.2), (i / 3) * 1.2 - 2,
                              E_UnitState::WALKING, 1 + i % 3);
            u.fields._TargetNode = AssetRefPathNodeAsset{b.assets->GetByGuid<PathNodeAsset>("PN_Mid")->Id()};
        }
    }
    // Lets the fight get going, so that the snapshots hold more than the starting state.
    Fight(b, 45);

    // Both snapshots are taken before the original runs on, and share its context and therefore
    // its systems.
    auto copy = std::make_unique<Frame>(b.context);
    copy->CopyFrom(b.F());
    auto restored = std::make_unique<Frame>(b.context);
    ASSERT_TRUE(restored->Deserialize(b.F().Serialize()));

    Fight(b, 600);
    const std::uint64_t expected = b.F().CalculateChecksum();
    int survivors = 0;
    for (Unit* u : b.F().GetAllUnits())
        survivors += u != nullptr ? 1 : 0;
    EXPECT_LT(survivors, 20) << "a real fight, with losses";

    // The same system objects, already run for 645 ticks, now continue from the earlier state.
    // Anything they remembered themselves could show up in the checksum.
    b.frame.swap(copy);
    Fight(b, 600);
    EXPECT_EQ(b.F().CalculateChecksum(), expected) << "continued from a copy";
    b.frame.swap(restored);
    Fight(b, 600);
    EXPECT_EQ(b.F().CalculateChecksum(), expected) << "continued from the byte form";
}

}  // namespace
}  // namespace ombrel::sim::testing
