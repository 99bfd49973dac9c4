/*
 * Checks how battle events are identified, delivered and handed to listeners. Each test raises
 * events through the frame's event interface and reads them back from the head of its list, where
 * the newest one stands. Resetting the frame empties that list.
 */
#include <gtest/gtest.h>

#include "sim_fixture.h"

namespace ombrel::sim {
namespace {

using lockstep::FP;
using lockstep::PlayerRef;
using testing::Battle;

TEST(BattleEvents, HashesFollowTheSeedAndFieldRule) {
    Battle b = Battle::Start();
    FrameEvents& ev = b.frame->Events();
    ev.MatchStart();
    EXPECT_EQ(b.frame->EventList().Head()->Hash(), 53);
    EXPECT_EQ(b.frame->EventList().Head()->Id(), 4);

    const EntityRefUnit unit{3, 6};
    // The damage has different bits in its two halves, so the hash shows that both count: 2 ^ 1
    // adds 3. The first step gives 163 * 31 + 35656 = 40709. Unsigned arithmetic is used because
    // it wraps on overflow, and only the result is compared as signed.
    ev.UnitDamaged(unit, FP::FromRaw(0x100000002), 44);
    // seed(26) = 163; then the unit handle (35557 + 31 * 3 + 6), the damage (low ^ high), the code.
    std::uint32_t h = 163;
    h = h * 31u + (35557u + 31u * 3u + 6u);
    h = h * 31u + (2u ^ 1u);
    h = h * 31u + 44u;
    EXPECT_EQ(b.frame->EventList().Head()->Hash(), static_cast<std::int32_t>(h));

    ev.SkillOneShotDamage(EntityRefUnitSkill{1, 2}, EntityRef{5, 8, EntityTypes::Unit}, E_AlteredState::STUN,
                          {FP::FromInt(1), FP::FromInt(-1)}, FP::FromInt(2));
    std::uint32_t s = 271;  // seed of id 46
    s = s * 31u + (45167u + 31u + 2u);
    s = s * 31u + static_cast<std::uint32_t>(EntityRef{5, 8, EntityTypes::Unit}.Hash());
    // The altered state goes in as its plain number, 1 for STUN; the handle, the vector and the
    // fixed-point value go in as their own hashes.
    s = s * 31u + 1u;
    s = s * 31u + static_cast<std::uint32_t>(lockstep::FPVector2{FP::FromInt(1), FP::FromInt(-1)}.Hash());
    s = s * 31u + static_cast<std::uint32_t>(FP::FromInt(2).Hash());
    EXPECT_EQ(b.frame->EventList().Head()->Hash(), static_cast<std::int32_t>(s));
    b.frame->Reset();
}

TEST(BattleEvents, RaisedNewestFirstWithBaseListsBeforeTheClass) {
    Battle b = Battle::Start();
    FrameEvents& ev = b.frame->Events();
    ev.PlayerTakeDamage(PlayerRef::FromIndex(1), 1);
    ev.UnitInit(EntityRefUnit{0, 2}, PlayerRef::FromIndex(0), 100, 3, true, false, false);
    // Declared before the lifetimes and therefore destroyed after them, so the text list outlives
    // the objects its listeners are registered with.
    std::vector<std::string> heard;
    Lifetime anyUnit;
    EventUnitEvent::OnRaised().Add(
        anyUnit, [&](const EventUnitEvent& e) { heard.push_back("unit " + std::to_string(e.Id())); });
    Lifetime init;
    EventUnitInit::OnRaised().Add(
        init, [&](const EventUnitInit& e) { heard.push_back("init " + std::to_string(e.MaxHealth())); });
    Lifetime player;
    EventPlayerEvent::OnRaised().Add(player, [&](const EventPlayerEvent& e) {
        heard.push_back("player " + std::to_string(e.PlayerID().Index()));
    });
    // The list hands out const events while Raise needs a mutable one, hence the casts.
    for (lockstep::Event* e = const_cast<lockstep::Event*>(b.frame->EventList().Head()); e != nullptr;
         e = const_cast<lockstep::Event*>(e->NextOlder())) {
        e->Raise(nullptr);
    }
    // The unit event was raised last and is heard first, by the listeners of its base class and
    // then by its own; the older player event follows.
    EXPECT_EQ(heard, (std::vector<std::string>{"unit 31", "init 100", "player 1"}));
    b.frame->Reset();
}

TEST(BattleEvents, DeliveryRules) {
    Battle b = Battle::Start();
    FrameEvents& ev = b.frame->Events();
    // Each check reads the head of the list, so it must come directly after the event it is about.
    ev.MatchEnd(FP::FromInt(1), FP::FromInt(0));
    EXPECT_EQ(b.frame->EventList().Head()->Delivery(), lockstep::EventDelivery::VerifiedOnly);
    ev.Overtime();
    EXPECT_EQ(b.frame->EventList().Head()->Delivery(), lockstep::EventDelivery::VerifiedOnly);
    ev.TurretDisabled(EntityRefTurret{0, 2});
    EXPECT_EQ(b.frame->EventList().Head()->Delivery(), lockstep::EventDelivery::VerifiedOnly);
    ev.PlayerEnergyChanged(PlayerRef::FromIndex(0), -3, false);
    EXPECT_EQ(b.frame->EventList().Head()->Delivery(), lockstep::EventDelivery::Synced);
    ev.UnitAreaDamage({}, FP::FromInt(1));
    EXPECT_EQ(b.frame->EventList().Head()->Delivery(), lockstep::EventDelivery::OncePerKey);
    EXPECT_EQ(b.frame->EventList().Head()->Id(), 48);
    b.frame->Reset();
    // Shows that Reset really removes the events, as the tests above rely on.
    EXPECT_TRUE(b.frame->EventList().Empty());
}

}  // namespace
}  // namespace ombrel::sim
