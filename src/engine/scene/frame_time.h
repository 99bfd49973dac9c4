#pragma once
// The time a frame sees. Scaled time follows the time scale (0 pauses a replay, 2 plays it fast);
// unscaled time always follows the clock, for steps that must go on while the game is paused.

#include <cstdint>

namespace ombrel::engine {

struct FrameTime {
    double time = 0;          // scaled seconds since the world began
    double unscaledTime = 0;  // seconds since the world began
    float delta = 0;          // scaled seconds of this frame
    float unscaledDelta = 0;  // seconds of this frame
    float scale = 1;
    std::int64_t frame = 0;    // frames begun, the first being 1
    float fixedDelta = 0.02f;  // scaled seconds of one fixed step
};

// Which of the two times something follows.
enum class TimeKind { Scaled, Unscaled };

}  // namespace ombrel::engine
