#include "lockstep/event_dispatcher.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/log.h"
#include "toy_events.h"

namespace ombrel::lockstep {
namespace {

using namespace toy;

// Writes one line per delivered event: "hit u d", "energy p a", "end w".
struct Journal {
    std::vector<std::string> Lines;
    Lifetime life;
    Journal() {
        UnitHit::OnRaised().Add(life, [this](const UnitHit& e) {
            Lines.push_back("hit " + std::to_string(e.Unit) + " " + std::to_string(e.Damage) + " @" +
                            std::to_string(e.Tick()));
        });
        EnergyChanged::OnRaised().Add(life, [this](const EnergyChanged& e) {
            Lines.push_back("energy " + std::to_string(e.Player) + " " + std::to_string(e.Amount));
        });
        MatchEnd::OnRaised().Add(
            life, [this](const MatchEnd& e) { Lines.push_back("end " + std::to_string(e.Winner)); });
    }
};

using Lines = std::vector<std::string>;

TEST(EventDispatcher, EachClassFollowsItsDeliveryRuleAcrossPredictions) {
    Journal journal;
    EventDispatcher dispatcher;
    EventList list;
    const auto simulate = [&](bool verified, bool withHit, std::int32_t winner) {
        list.Reset();
        if (withHit) RaiseHit(list, 4, 10);
        RaiseEnergy(list, 0, 1);
        RaiseMatchEnd(list, winner);
        dispatcher.Deliver(list, 9, verified, nullptr);
    };
    // A prediction shows the hit at once, but neither the energy change nor a guessed winner.
    simulate(false, true, 1);
    EXPECT_EQ(journal.Lines, (Lines{"hit 4 10 @9"}));
    // Predicting the tick again is silent.
    simulate(false, true, 0);
    EXPECT_EQ(journal.Lines.size(), 1u);
    // The verified run no longer raises the hit: it stays delivered, once. The synced and the
    // verified-only events come now, with the verified winner.
    simulate(true, false, 0);
    EXPECT_EQ(journal.Lines, (Lines{"hit 4 10 @9", "end 0", "energy 0 1"}));
    EXPECT_EQ(dispatcher.PendingTicks(), 0u);
}

TEST(EventDispatcher, NewestFirstAndIdenticalEventsOfATickOnce) {
    Journal journal;
    EventDispatcher dispatcher;
    EventList list;
    RaiseHit(list, 1, 5);
    RaiseHit(list, 2, 5);
    RaiseHit(list, 1, 5);  // same key as the first
    RaiseEnergy(list, 1, -3);
    RaiseEnergy(list, 1, -3);  // synced events are not merged
    dispatcher.Deliver(list, 3, true, nullptr);
    EXPECT_EQ(journal.Lines, (Lines{"energy 1 -3", "energy 1 -3", "hit 1 5 @3", "hit 2 5 @3"}));
}

TEST(EventDispatcher, BaseListsHearEverySubclassFirst) {
    std::vector<std::string> order;
    Lifetime any;
    Event::OnAnyRaised().Add(any, [&](const Event& e) { order.push_back("any " + std::to_string(e.Id())); });
    Lifetime base;
    UnitEvent::OnRaised().Add(base,
                              [&](const UnitEvent& e) { order.push_back("unit " + std::to_string(e.Unit)); });
    Lifetime concrete;
    UnitHit::OnRaisedFromGame().Add(concrete, [&](const UnitHit&, Runner* game) {
        order.push_back(game == nullptr ? "hit from no game" : "hit");
    });
    EventDispatcher dispatcher;
    EventList list;
    RaiseHit(list, 8, 1);
    dispatcher.Deliver(list, 1, true, nullptr);
    EXPECT_EQ(order, (std::vector<std::string>{"any 3", "unit 8", "hit from no game"}));
}

TEST(EventDispatcher, AThrowingCallbackIsLoggedAndDeliveryGoesOn) {
    log::Capture capture;
    Journal journal;
    int later = 0;
    Lifetime thrower;
    EnergyChanged::OnRaised().Add(thrower, [](const EnergyChanged&) { throw std::runtime_error("no HUD"); });
    Lifetime skipped;
    EnergyChanged::OnRaised().Add(skipped, [&](const EnergyChanged&) { ++later; });
    EventDispatcher dispatcher;
    EventList list;
    RaiseHit(list, 1, 1);
    RaiseEnergy(list, 0, 2);
    dispatcher.Deliver(list, 1, true, nullptr);
    EXPECT_EQ(later, 0);  // the rest of that event's callbacks are skipped
    EXPECT_EQ(journal.Lines, (Lines{"energy 0 2", "hit 1 1 @1"}));
    EXPECT_TRUE(capture.Contains("no HUD"));
}

TEST(EventDispatcher, PooledObjectsAreReused) {
    EventList list;
    RaiseHit(list, 1, 1);
    const Event* first = list.Head();
    list.Reset();
    const std::size_t pooled = UnitHit::Pooled();
    RaiseHit(list, 2, 2);
    EXPECT_EQ(list.Head(), first);
    EXPECT_EQ(UnitHit::Pooled(), pooled - 1);
}

}  // namespace
}  // namespace ombrel::lockstep
