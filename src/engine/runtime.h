#pragma once
// The frame loop. One frame runs, in this order:
//   1. input: window events (or injected ones) become this frame's input state
//   2. the interface's pointer stage: presses, clicks and drags (pointer-up before end-of-drag)
//   3. component start hooks, fixed steps, update, late update
//   4. tweens, then routines (those waiting for the end of the frame last)
//   5. end-of-frame destruction and scene swaps
//   6. drawing
// The runtime reads frame time from the one clock, so on a virtual clock it runs headless and as
// fast as it is stepped: tests and the journey driver play minutes in moments.

#include <functional>

#include "core/callback_list.h"
#include "core/clock.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"

namespace ombrel::engine {

class Runtime {
public:
    // `clock` must outlive the runtime; by default the program's clock.
    explicit Runtime(Clock& clock = Clock::Current());
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    World& GetWorld() { return world_; }
    input::Input& Input() { return world_.Input(); }
    const FrameTime& Time() const { return world_.Time(); }

    // Called at the start of each frame to fetch window events into the input; none when headless.
    void SetEventSource(std::function<void(input::Input&)> source) { eventSource_ = std::move(source); }
    const std::function<void(input::Input&)>& EventSource() const { return eventSource_; }

    // The stages the interface and the renderer plug into. Callbacks are tied to their owners.
    CallbackList<input::Input&> pointerStage;
    CallbackList<> drawStage;
    // Raised once when the program is about to stop, while everything still works (a last request
    // can still go out).
    CallbackList<> quitting;

    // Runs one frame with the time that has passed on the clock since the last one.
    void Frame();
    // Runs frames until a quit is requested, then raises `quitting` and tears the world down.
    // Between frames it waits so as not to exceed the target rate (on the system clock only).
    void Run();
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }
    bool QuitRequested() const { return world_.Input().QuitRequested(); }

    // No frame is allowed to count for more than this, so that a stall (a debugger, a dragged
    // window) or a jump of the clock does not become one huge step.
    static constexpr float kMaxFrameSeconds = 1.0f / 3.0f;

private:
    Clock& clock_;
    World world_;
    std::function<void(input::Input&)> eventSource_;
    double lastFrame_;
    int targetFrameRate_ = 60;
    bool quitRaised_ = false;
};

}  // namespace ombrel::engine
