// How long the frame loop takes on a busy menu: 2000 scene objects with a component that updates,
// 500 running tweens and 100 routines, stepped headless; and how long a simulation event takes to
// reach 1000 subscribers. Prints "name value" lines.

#include <chrono>
#include <cstdio>
#include <string>

#include "core/callback_list.h"
#include "core/clock.h"
#include "engine/runtime.h"

namespace {

using Steady = std::chrono::steady_clock;
using namespace ombrel;
using namespace ombrel::engine;

class Spinner : public Component {
protected:
    // The step is one per update whatever time has passed, so each row changes its transform in
    // each frame.
    void OnUpdate() override {
        Object().SetLocalEulerAngles(Object().LocalEulerAngles() + glm::vec3(0, 1, 0));
    }
};

// Never ends by itself. Each round switches the object twice, so it returns to its starting state,
// and it waits once by time and once by frames to exercise both kinds of wait. The object is held
// by reference and must outlive the routine.
Routine Blink(SceneObject& object) {
    for (;;) {
        object.SetActive(!object.ActiveSelf());
        co_await WaitSeconds{0.25f};
        object.SetActive(!object.ActiveSelf());
        co_await WaitFrames{3};
    }
}

double MicrosecondsPerFrame() {
    ManualClock clock;
    ScopedClock scope(clock);
    Runtime runtime(clock);
    World& world = runtime.GetWorld();
    SceneObject& root = world.Create("Canvas");
    for (int i = 0; i < 2000; ++i) {
        SceneObject& row = world.Create("Row" + std::to_string(i), &root);
        Spinner& spinner = row.Add<Spinner>();
        // Rows 0 to 499 get a tween, rows 500 to 599 a routine, and the rest only spin. The
        // routine runs on the row's spinner but switches a child, so the row itself stays active.
        if (i < 500) world.Tweening().Move(row, {0, 100, 0}, 1).SetLoops(-1, LoopKind::Yoyo);
        if (i >= 500 && i < 600) spinner.StartRoutine(Blink(world.Create("Blinker", &row)));
    }
    constexpr int kFrames = 600;
    // One simulated second passes untimed, so first-frame costs stay out of the mean.
    for (int i = 0; i < 60; ++i) {
        clock.AdvanceSeconds(1.0 / 60);
        runtime.Frame();
    }
    const auto start = Steady::now();
    for (int i = 0; i < kFrames; ++i) {
        clock.AdvanceSeconds(1.0 / 60);
        runtime.Frame();
    }
    return std::chrono::duration<double, std::micro>(Steady::now() - start).count() / kFrames;
}

double NanosecondsPerDelivery() {
    CallbackList<int> list;
    // One owner per subscription, kept until the function returns. Declared after the list, the
    // owners are destroyed before it.
    std::vector<std::unique_ptr<Lifetime>> owners;
    long long sum = 0;
    for (int i = 0; i < 1000; ++i) {
        owners.push_back(std::make_unique<Lifetime>());
        list.Add(*owners.back(), [&sum](int value) { sum += value; });
    }
    constexpr int kRuns = 2000;
    const auto start = Steady::now();
    for (int i = 0; i < kRuns; ++i)
        list.Invoke(i);
    const double total = std::chrono::duration<double, std::nano>(Steady::now() - start).count();
    // The sum comes to 1000 * (0 + ... + 1999) = 1,999,000,000. Testing it makes the callbacks'
    // work count as used.
    if (sum == 0) std::printf("unexpected\n");
    return total / (kRuns * 1000.0);
}

}  // namespace

int main() {
    std::printf("engine_frame_2000_objects_500_tweens_100_routines_us %.1f\n", MicrosecondsPerFrame());
    std::printf("callback_list_ns_per_subscriber %.2f\n", NanosecondsPerDelivery());
    return 0;
}
