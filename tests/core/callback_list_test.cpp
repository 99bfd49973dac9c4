/*
 * Pins down how a list of callbacks behaves when owners end, entries come and go, or a callback
 * throws, even in the middle of a run. Each callback is added under a Lifetime, whose end is
 * enough to silence it; it can also be removed earlier, by its Subscription or by its owner. Tie
 * gives a single callback kept outside a list the same bond to its owner.
 */
#include "core/callback_list.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace ombrel {
namespace {

TEST(CallbackList, CallsOnlyOwnersThatAreStillAlive) {
    CallbackList<int> list;
    std::vector<std::string> calls;
    Lifetime kept;
    auto gone = std::make_unique<Lifetime>();
    list.Add(kept, [&](int value) { calls.push_back("kept " + std::to_string(value)); });
    list.Add(*gone, [&](int value) { calls.push_back("gone " + std::to_string(value)); });
    list.Invoke(1);
    gone.reset();
    list.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"kept 1", "gone 1", "kept 2"}));
    EXPECT_EQ(list.Count(), 1u);
}

TEST(CallbackList, MayChangeWhileItRuns) {
    CallbackList<> list;
    Lifetime owner;
    std::vector<std::string> calls;
    // Both handles are declared ahead of the callbacks so that the first one can capture them by
    // reference. They are filled in by the time Invoke runs.
    Subscription second;
    Subscription self;
    self = list.Add(owner, [&] {
        calls.push_back("first removes itself and the second, adds a third");
        // The callback goes on using its captures after removing itself, so the list must not
        // destroy a callable that is still running.
        list.Remove(self);
        list.Remove(second);
        // An entry added during a run waits for the next one: two Invokes yield "third" only once.
        list.Add(owner, [&] { calls.push_back("third"); });
    });
    second = list.Add(owner, [&] { calls.push_back("second"); });
    list.Invoke();
    list.Invoke();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"first removes itself and the second, adds a third", "third"}));
}

TEST(CallbackList, OwnerEndingDuringTheRunStopsItsLaterCallbacks) {
    CallbackList<> list;
    auto owner = std::make_unique<Lifetime>();
    Lifetime other;
    int later = 0;
    list.Add(other, [&] { owner.reset(); });  // the first callback destroys the owner of the next
    list.Add(*owner, [&] { ++later; });
    list.Invoke();
    EXPECT_EQ(later, 0);
}

TEST(CallbackList, RunsAgainFromInsideItselfAndClearsSafely) {
    CallbackList<int> list;
    Lifetime owner;
    std::vector<int> seen;
    list.Add(owner, [&](int depth) {
        seen.push_back(depth);
        // Depth 0 invokes 1, which invokes 2, which clears the list. The second callback's turn
        // would come only after these nested runs return, and by then it is gone at all three
        // levels, so no value from 100 up is seen.
        if (depth < 2) list.Invoke(depth + 1);
        if (depth == 2) list.Clear();
    });
    list.Add(owner, [&](int depth) { seen.push_back(100 + depth); });
    list.Invoke(0);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(list.Empty());
}

TEST(CallbackList, AThrowingCallbackLeavesTheListUsable) {
    CallbackList<> list;
    Lifetime owner;
    int calls = 0;
    auto held = std::make_shared<int>(0);
    std::weak_ptr<int> watch = held;
    // The callback holds its own copy of the pointer, so watch expires only when the callback
    // itself is destroyed.
    Subscription thrower = list.Add(owner, [&calls, held] {
        if (calls == 0) throw std::runtime_error("boom");
    });
    held.reset();
    list.Add(owner, [&] { ++calls; });
    EXPECT_THROW(list.Invoke(), std::runtime_error);
    // The failed run has ended: a removal is carried out at once, freeing what the callback held.
    list.Remove(thrower);
    EXPECT_TRUE(watch.expired());
    list.Invoke();
    EXPECT_EQ(calls, 1);
}

TEST(CallbackList, RemovesEveryEntryOfOneOwner) {
    CallbackList<> list;
    Lifetime a, b;
    // The weights 1, 10 and 100 show in the sum which callbacks ran.
    int calls = 0;
    list.Add(a, [&] { calls += 1; });
    list.Add(a, [&] { calls += 10; });
    list.Add(b, [&] { calls += 100; });
    list.Remove(a);
    list.Invoke();
    EXPECT_EQ(calls, 100);
}

TEST(CallbackList, ManyShortLivedOwnersDoNotPileUp) {
    CallbackList<> list;
    Lifetime kept;
    list.Add(kept, [] {});
    for (int i = 0; i < 1000; ++i) {
        Lifetime brief;
        list.Add(brief, [] {});
    }
    // There has been no Invoke, so ended owners must be dropped from the count without one.
    EXPECT_EQ(list.Count(), 1u);
}

TEST(Tie, DropsTheCallOnceTheOwnerHasEnded) {
    int calls = 0;
    auto owner = std::make_unique<Lifetime>();
    auto reply = Tie(*owner, [&](bool ok, int value) { calls += ok ? value : 0; });
    reply(true, 5);
    owner.reset();
    reply(true, 7);
    EXPECT_EQ(calls, 5);
}

}  // namespace
}  // namespace ombrel
