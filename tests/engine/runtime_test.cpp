/*
 * Checks the main loop from outside: the order of stages within one frame, the limit on a frame's
 * length, and the way Run ends. Listeners and a probe component push their names into one list,
 * which is then compared as a whole.
 */
#include "engine/runtime.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine_test_support.h"

namespace ombrel::engine {
namespace {

TEST(Runtime, RunsTheStagesOfAFrameInOrder) {
    // Declared before the runtime so that it outlives the probe and the listeners that write to
    // it.
    std::vector<std::string> order;
    Lifetime owner;
    testing::VirtualRuntime runtime;
    struct Probe : Component {
        std::vector<std::string>* order = nullptr;
        void OnFixedStep() override { order->push_back("fixed"); }
        void OnUpdate() override {
            order->push_back("update");
            // Would resume in the next frame, but its owner is destroyed in this one, so "routine"
            // must not appear in the list.
            StartRoutine([](std::vector<std::string>& o) -> Routine {
                co_await WaitFrames{1};
                o.push_back("routine");
            }(*order));
            // Takes effect at the end of the frame: the late update still runs, and OnDestroy
            // follows it, before drawing.
            Object().Destroy();
        }
        void OnLateUpdate() override { order->push_back("late"); }
        void OnDestroy() override { order->push_back("destroy"); }
    };
    runtime->SetEventSource([&](input::Input& input) {
        order.push_back("events");
        input.Push(input::PointerEvent{input::PointerPhase::Down, 0, {1, 1}});
    });
    runtime->pointerStage.Add(owner, [&](input::Input& input) {
        order.push_back(input.PointerPressed() ? "pointer pressed" : "pointer");
    });
    runtime->drawStage.Add(owner, [&] { order.push_back("draw"); });
    runtime.GetWorld().Create("P").Add<Probe>().order = &order;
    runtime->GetWorld().SetFixedDelta(1.0f / 60.0f);
    // A hair longer than the fixed delta, so that rounding cannot leave the frame without its one
    // fixed step.
    runtime.Frames(1, 1.0f / 60.0f + 1e-4f);
    EXPECT_EQ(order, (std::vector<std::string>{"events", "pointer pressed", "fixed", "update", "late",
                                               "destroy", "draw"}));
}

TEST(Runtime, AClockJumpBecomesOneBoundedFrame) {
    testing::VirtualRuntime runtime;
    // Thirty days pass between two frames, as if the machine had slept.
    runtime.Clock().Advance(std::chrono::hours(24 * 30));
    (*runtime).Frame();
    EXPECT_FLOAT_EQ(runtime->Time().unscaledDelta, Runtime::kMaxFrameSeconds);
}

TEST(Runtime, RunStopsOnQuitAndRaisesQuittingWhileTheWorldStillStands) {
    testing::VirtualRuntime runtime;
    Lifetime owner;
    bool hubAlive = false;
    runtime.GetWorld().Create("Hub");
    runtime->SetEventSource([](input::Input& input) { input.Push(input::QuitEvent{}); });
    // Looks the object up while quitting is being raised; after Run has returned it must be gone.
    runtime->quitting.Add(owner, [&] { hubAlive = runtime.GetWorld().Find("Hub") != nullptr; });
    runtime->Run();
    EXPECT_TRUE(hubAlive);
    EXPECT_EQ(runtime.GetWorld().Find("Hub"), nullptr);
}

}  // namespace
}  // namespace ombrel::engine
