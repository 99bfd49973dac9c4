/*
 * Drives the world from a clock, one frame at a time. Frame measures the time passed and takes it
 * through input, the world's stages and drawing in a fixed order; Run repeats that, sleeping off
 * spare time, until a quit is requested. The quitting callbacks run before the world is cleared,
 * so they still find it whole.
 */
#include "engine/runtime.h"

#include <algorithm>
#include <thread>

namespace ombrel::engine {

Runtime::Runtime(Clock& clock) : clock_(clock), lastFrame_(clock.MonotonicSeconds()) {}

Runtime::~Runtime() {
    world_.Clear();
}

void Runtime::Frame() {
    const double now = clock_.MonotonicSeconds();
    // A 2 s stall counts as 1/3 s and the rest is dropped; a clock that steps back gives 0.
    const float delta =
        static_cast<float>(std::clamp(now - lastFrame_, 0.0, static_cast<double>(kMaxFrameSeconds)));
    lastFrame_ = now;

    if (eventSource_) eventSource_(world_.Input());
    world_.Input().BeginFrame();
    world_.BeginFrame(delta);
    pointerStage.Invoke(world_.Input());
    world_.FixedSteps();
    world_.Update();
    world_.LateUpdate();
    world_.StepTweens();
    world_.StepRoutines();
    world_.EndFrame();
    drawStage.Invoke();
}

void Runtime::Run() {
    const bool realTime = dynamic_cast<SystemClock*>(&clock_) != nullptr;
    while (!QuitRequested()) {
        const double started = clock_.MonotonicSeconds();
        Frame();
        if (realTime && targetFrameRate_ > 0) {
            const double budget = 1.0 / targetFrameRate_;
            const double spent = clock_.MonotonicSeconds() - started;
            if (spent < budget) std::this_thread::sleep_for(std::chrono::duration<double>(budget - spent));
        }
    }
    if (!quitRaised_) {
        quitRaised_ = true;
        quitting.Invoke();
    }
    world_.Clear();
}

}  // namespace ombrel::engine
