// Nothing outlives its owner: a screen that is destroyed, alone or with its whole scene, while its
// tweens, delayed calls, routines, event subscriptions and backend replies are still pending never
// hears from any of them again. Run under the address sanitizer, any use of the freed screen fails.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/callback_list.h"
#include "engine/scene/world.h"
#include "engine_test_support.h"

namespace ombrel::engine {
namespace {

using testing::VirtualRuntime;

// A service that outlives scenes, as the backend client does: it keeps replies until they arrive.
struct FakeBackend {
    CallbackList<int> pushed;  // messages pushed by the server
    std::vector<std::function<void(bool)>> pendingReplies;
    void Request(std::function<void(bool)> reply) { pendingReplies.push_back(std::move(reply)); }
    void Answer() {
        for (auto& reply : std::exchange(pendingReplies, {}))
            reply(true);
    }
};

// A screen that starts one of everything in its start hook and writes into its own members from
// each, so a late callback touches freed memory.
class Screen : public Component {
public:
    FakeBackend* backend = nullptr;
    std::vector<std::string> heard;
    int* alive = nullptr;

protected:
    void OnStart() override {
        ++*alive;
        Tweening().Move(Object(), {0, 100, 0}, 1).OnUpdate([this] { heard.push_back("tween"); });
        Tweening().Call(*this, 0.5f, [this] { heard.push_back("delayed call"); }).SetUnscaled();
        StartRoutine(Countdown());
        backend->pushed.Add(Life(),
                            [this](int message) { heard.push_back("push " + std::to_string(message)); });
        backend->Request(Tie(Life(), [this](bool ok) { heard.push_back(ok ? "reply" : "failed"); }));
    }
    void OnDestroy() override { --*alive; }

private:
    Routine Countdown() {
        for (int i = 0;; ++i) {
            heard.push_back("routine " + std::to_string(i));
            co_await WaitSeconds{0.1f};
        }
    }
};

TEST(Lifetime, ASceneSwapSilencesEverythingItsScreensStarted) {
    testing::TempAssets assets;
    assets.Write("scenes/Menus.xml", "<scene><object name=\"Hub\"/></scene>");
    int alive = 0;
    FakeBackend backend;
    VirtualRuntime runtime;
    World& world = runtime.GetWorld();
    for (const char* name : {"Shop", "Deck", "Social"}) {
        Screen& screen = world.Create(name).Add<Screen>();
        screen.backend = &backend;
        screen.alive = &alive;
    }
    runtime.Frames(3, 0.1f);
    EXPECT_EQ(alive, 3);
    backend.pushed.Invoke(1);

    world.LoadScene("Menus");
    runtime.Frames(1, 0.1f);
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(world.Tweening().Count(), 0u);
    EXPECT_EQ(world.Routines().Count(), 0u);

    backend.pushed.Invoke(2);
    backend.Answer();
    runtime.Frames(20, 0.1f);
    EXPECT_TRUE(backend.pushed.Empty());
}

TEST(Lifetime, AScreenDestroyingItselfFromEachOfItsOwnCallbacksIsSafe) {
    enum class From { Tween, DelayedCall, Routine, Push, Reply };
    for (From from : {From::Tween, From::DelayedCall, From::Routine, From::Push, From::Reply}) {
        FakeBackend backend;
        VirtualRuntime runtime;
        World& world = runtime.GetWorld();
        SceneObject& row = world.Create("Row");
        struct Row : Component {};
        Row& self = row.Add<Row>();
        int after = 0;
        auto destroyAndCarryOn = [&row, &after] {
            row.Destroy();
            row.SetLocalPosition(glm::vec3(1));  // the object stays usable until the frame ends
            ++after;
        };
        switch (from) {
            case From::Tween:
                world.Tweening()
                    .Scale(row, glm::vec3(2), 0.2f)
                    .OnUpdate(destroyAndCarryOn)
                    .OnComplete(destroyAndCarryOn);
                break;
            case From::DelayedCall:
                world.Tweening().Call(self, 0.1f, destroyAndCarryOn);
                break;
            case From::Routine:
                self.StartRoutine([](std::function<void()> act) -> Routine {
                    for (;;) {
                        co_await WaitFrames{1};
                        act();
                    }
                }(destroyAndCarryOn));
                break;
            case From::Push:
                backend.pushed.Add(self.Life(), [&](int) { destroyAndCarryOn(); });
                break;
            case From::Reply:
                backend.Request(Tie(self.Life(), [&](bool) { destroyAndCarryOn(); }));
                break;
        }
        for (int frame = 0; frame < 10; ++frame) {
            runtime.Frames(1, 0.1f);
            backend.pushed.Invoke(frame);
            if (frame == 0) backend.Answer();
        }
        backend.Answer();
        EXPECT_EQ(after, 1) << static_cast<int>(from);
        EXPECT_EQ(world.Find("Row", Include::Hidden), nullptr);
    }
}

}  // namespace
}  // namespace ombrel::engine
