#pragma once
// Easing curves: how a tween's progress (0 to 1 in time) maps to progress in value. Every curve
// starts at 0 and ends at 1; OutBack overshoots past 1 before settling.

namespace ombrel::engine {

enum class Ease {
    Linear,
    OutQuad,  // the default: quick start, gentle stop
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    OutQuint,
    InCirc,
    InExpo,
    OutExpo,
    InOutExpo,
    OutBounce,
    InSine,
    InOutSine,
    OutBack,  // overshoot
};

float Evaluate(Ease ease, float t);

}  // namespace ombrel::engine
