/*
 * Checks how ReplyQueue matches posted replies to registered handlers. Register returns an id, the
 * Post calls store what happened, and the handlers run later, inside Deliver, on the thread that
 * calls it. Deliver gets a null listener throughout, so the tests watch the handlers alone.
 */
#include "platform/reply_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace ombrel::platform {
namespace {

TEST(ReplyQueue, DeliversInArrivalOrderOnlyWhenPolledAndEachHandlerOnce) {
    ReplyQueue queue;
    std::vector<std::string> heard;
    const auto first = queue.Register([&](BackendReply r) { heard.push_back("first " + r.scriptData); });
    const auto second = queue.Register([&](BackendReply r) { heard.push_back("second " + r.scriptData); });
    // Posted from another thread, as the connection's worker does.
    std::thread worker([&] {
        // The second handler's reply is posted first, so arrival order differs from the order of
        // registering and the test can tell them apart.
        queue.PostReply(second, BackendReply::Success("{\"b\":1}"));
        queue.PostReply(first, BackendReply::Success("{\"a\":1}"));
        queue.PostReply(first, BackendReply::Success("{\"again\":1}"));  // a repeat answers nobody
        queue.PostReply(99, BackendReply::Success("{}"));                // nor does a stray id
    });
    // With the worker finished, an empty list proves that posting ran no handler.
    worker.join();
    EXPECT_TRUE(heard.empty());
    queue.Deliver(nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"second {\"b\":1}", "first {\"a\":1}"}));
    // Both handlers are used up, and neither the repeat nor id 99 left an entry behind.
    EXPECT_EQ(queue.Waiting(), 0u);
}

TEST(ReplyQueue, ADroppedLineFailsEveryWaitingCallAndClearForgetsThemAll) {
    ReplyQueue queue;
    int failures = 0;
    for (int i = 0; i < 3; ++i) {
        queue.Register([&](BackendReply r) {
            EXPECT_TRUE(r.Failed());
            EXPECT_NE(r.error->find("CONNECTION_LOST"), std::string::npos);
            EXPECT_TRUE(r.lineLost) << "no server answered this";
            ++failures;
        });
    }
    // Without a list of ids the drop applies to all three waiting calls.
    queue.PostDrop("closed");
    queue.Deliver(nullptr);
    EXPECT_EQ(failures, 3);

    // A drop that names the calls its line carried leaves the calls held for the next line.
    std::vector<std::string> heard;
    const auto carried =
        queue.Register([&](BackendReply r) { heard.push_back(r.lineLost ? "carried lost" : "?"); });
    const auto held = queue.Register([&](BackendReply r) { heard.push_back("held " + r.scriptData); });
    queue.PostDrop("closed", {carried});
    queue.Deliver(nullptr);
    EXPECT_EQ(heard, std::vector<std::string>{"carried lost"});
    // The held call kept its handler through the drop, so its reply still finds it.
    queue.PostReply(held, BackendReply::Success("{}"));
    queue.Deliver(nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"carried lost", "held {}"}));

    bool called = false;
    const auto id = queue.Register([&](BackendReply) { called = true; });
    // The reply is already queued when Clear runs, so Clear has to discard stored replies as well
    // as handlers.
    queue.PostReply(id, BackendReply::Success("{}"));
    queue.Clear();
    queue.Deliver(nullptr);
    EXPECT_FALSE(called) << "shut-down drops callbacks uncalled";
}

}  // namespace
}  // namespace ombrel::platform
