/*
 * Works out where scrolled content stands along one axis. A drag adds up the raw pull and shows it
 * through the bounds rule, while Tick measures the speed; after release Tick either springs an
 * overshoot back or lets that speed glide on. SetOffset, Wheel and an undragged Tick finish by
 * levelling rawOffset_ and lastOffset_ with offset_, so the next drag starts without a jump.
 */
#include "engine/ui/scroll_axis.h"

#include <algorithm>
#include <cmath>

namespace ombrel::ui {

void ScrollAxis::SetRange(float range, float viewport) {
    range_ = std::max(0.0f, range);
    // At least 1, because the rubber formula and its inverse both divide by it.
    viewport_ = std::max(1.0f, viewport);
    // Only Clamped is corrected here; elastic content left outside a smaller range is sprung back
    // by Tick.
    if (settings.bounds == ScrollBounds::Clamped) offset_ = Clamp(offset_);
}

void ScrollAxis::SetNormalized(float t) {
    SetOffset(t * range_);
}

void ScrollAxis::SetOffset(float offset) {
    offset_ = settings.bounds == ScrollBounds::Unrestricted ? offset : Clamp(offset);
    velocity_ = 0.0f;
    rawOffset_ = lastOffset_ = offset_;
}

float ScrollAxis::Clamp(float offset) const {
    return std::clamp(offset, 0.0f, range_);
}

float ScrollAxis::Overshoot(float offset) const {
    if (offset < 0.0f) return offset;
    if (offset > range_) return offset - range_;
    return 0.0f;
}

// Past an end the content moves less and less the further it is pulled, never beyond a viewport.
float ScrollAxis::Rubber(float overshoot) const {
    const float pulled = std::abs(overshoot);
    // With a viewport of 100, a pull of 100 shows as about 35.5 and a pull of 1000 as about 84.6.
    const float shown = (1.0f - 1.0f / (pulled * 0.55f / viewport_ + 1.0f)) * viewport_;
    return std::copysign(shown, overshoot);
}

void ScrollAxis::BeginDrag() {
    dragging_ = true;
    velocity_ = 0.0f;
    // Catching a stretched view keeps it where it is shown: undo the rubber to find the pull.
    rawOffset_ = offset_;
    const float over = Overshoot(offset_);
    if (settings.bounds == ScrollBounds::Elastic && over != 0.0f) {
        // Inverts Rubber: 35.5 shown in a viewport of 100 gives back a pull of about 100. The cap
        // keeps the divisor above zero when the overshoot is a whole viewport or more.
        const float shown = std::min(std::abs(over) / viewport_, 0.999f);
        rawOffset_ = Clamp(offset_) + std::copysign((1.0f / (1.0f - shown) - 1.0f) * viewport_ / 0.55f, over);
    }
    lastOffset_ = offset_;
}

void ScrollAxis::Drag(float travel) {
    if (!dragging_) return;
    rawOffset_ += travel;
    switch (settings.bounds) {
        case ScrollBounds::Elastic: {
            const float over = Overshoot(rawOffset_);
            offset_ = over == 0.0f ? rawOffset_ : Clamp(rawOffset_) + Rubber(over);
            break;
        }
        case ScrollBounds::Clamped:
            offset_ = Clamp(rawOffset_);
            break;
        case ScrollBounds::Unrestricted:
            offset_ = rawOffset_;
            break;
    }
}

void ScrollAxis::EndDrag() {
    dragging_ = false;
    if (!settings.inertia) velocity_ = 0.0f;
}

void ScrollAxis::Wheel(float steps) {
    velocity_ = 0.0f;
    const float next = offset_ + steps * settings.wheelStep;
    offset_ = settings.bounds == ScrollBounds::Unrestricted ? next : Clamp(next);
    rawOffset_ = lastOffset_ = offset_;
}

bool ScrollAxis::Tick(float dt) {
    if (dt <= 0.0f) return false;
    if (dragging_) {
        // The release speed is the recent drag speed, smoothed so one jerky frame does not fling.
        const float speed = (offset_ - lastOffset_) / dt;
        // A frame of 0.02 s moves the speed a fifth of the way to the new reading, and one of 0.1
        // s or longer takes it whole. Holding the finger still therefore drains the speed before
        // release.
        velocity_ = velocity_ + (speed - velocity_) * std::min(1.0f, dt * 10.0f);
        lastOffset_ = offset_;
        return true;
    }
    const float before = offset_;
    const float over = settings.bounds == ScrollBounds::Elastic ? Overshoot(offset_) : 0.0f;
    if (over != 0.0f) {
        // A critically damped spring towards the nearest end, reaching it in about `elasticity` s.
        const float target = Clamp(offset_);
        const float omega = 2.0f / std::max(settings.elasticity, 1e-3f);
        const float x = omega * dt;
        // Approximates exp(-x) and stays between 0 and 1 for any positive step, so a long frame
        // cannot make the spring blow up. With elasticity 0.1 and dt 0.01, omega is 20, x is 0.2
        // and decay about 0.819; an offset of -10 at rest moves to about -9.83.
        const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        const float change = offset_ - target;
        const float temp = (springSpeed_ + omega * change) * dt;
        springSpeed_ = (springSpeed_ - omega * temp) * decay;
        offset_ = target + (change + temp) * decay;
        if (std::abs(offset_ - target) < 0.01f) {
            offset_ = target;
            springSpeed_ = 0.0f;
        }
        velocity_ = 0.0f;
    } else if (settings.inertia && velocity_ != 0.0f) {
        springSpeed_ = 0.0f;
        // Raising the rate to the power dt makes the slowdown independent of frame rate. The decay
        // alone would not reach zero, hence the cut-off below one unit per second.
        velocity_ *= std::pow(settings.decelerationRate, dt);
        if (std::abs(velocity_) < 1.0f) velocity_ = 0.0f;
        offset_ += velocity_ * dt;
        if (settings.bounds == ScrollBounds::Clamped) {
            const float clamped = Clamp(offset_);
            if (clamped != offset_) velocity_ = 0.0f;
            offset_ = clamped;
        }
    }
    rawOffset_ = lastOffset_ = offset_;
    return offset_ != before;
}

}  // namespace ombrel::ui
