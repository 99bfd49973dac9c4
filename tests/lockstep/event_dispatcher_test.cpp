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
    CallbackToken hits = UnitHit::OnRaised().Add([this](const UnitHit& e) {
        Lines.push_back("hit " + std::to_string(e.Unit) + " " + std::to_string(e.Damage) + " @" + std::to_string(e.Tick()));
    });
    CallbackToken energy = EnergyChanged::OnRaised().Add(
        [this](const EnergyChanged& e) { Lines.push_back("energy " + std::to_string(e.Player) + " " + std::to_string(e.Amount)); });
    CallbackToken ends = MatchEnd::OnRaised().Add([this](const MatchEnd& e) { Lines.push_back("end " + std::to_string(e.Winner)); });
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
    CallbackToken any = Event::OnAnyRaised().Add([&](const Event& e) { order.push_back("any " + std::to_string(e.Id())); });
    CallbackToken base = UnitEvent::OnRaised().Add([&](const UnitEvent& e) { order.push_back("unit " + std::to_string(e.Unit)); });
    CallbackToken concrete = UnitHit::OnRaisedFromGame().Add([&](const UnitHit&, Runner* game) {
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
    CallbackToken thrower = EnergyChanged::OnRaised().Add([](const EnergyChanged&) { throw std::runtime_error("no HUD"); });
    CallbackToken skipped = EnergyChanged::OnRaised().Add([&](const EnergyChanged&) { ++later; });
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

TEST(CallbackList, MayChangeWhileItRuns) {
    CallbackList<int> list;
    std::vector<std::string> calls;
    CallbackToken second;
    CallbackToken added;
    CallbackToken first = list.Add([&](int n) {
        calls.push_back("first " + std::to_string(n));
        second.Reset();  // not yet reached: not called this run
        if (!added.Active()) added = list.Add([&](int m) { calls.push_back("added " + std::to_string(m)); });
    });
    second = list.Add([&](int) { calls.push_back("second"); });
    CallbackToken self;
    self = list.Add([&](int) {
        calls.push_back("self");
        self.Reset();  // removing itself while running
    });
    list.Invoke(1);
    list.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "self", "first 2", "added 2"}));
    EXPECT_EQ(list.Size(), 2u);
    {
        CallbackToken scoped = list.Add([](int) {});
        EXPECT_EQ(list.Size(), 3u);
    }
    EXPECT_EQ(list.Size(), 2u);
}

}  // namespace
}  // namespace ombrel::lockstep
