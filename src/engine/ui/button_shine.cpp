#include "engine/ui/button_shine.h"

#include "engine/ui/widget.h"

#include <algorithm>

namespace ombrel::ui {
namespace {

// Slow out of the corner, quick across the face, slow into the far corner.
float InOutCubic(float t) {
    return t < 0.5f ? 4 * t * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) * (2 - 2 * t) / 2;
}

}  // namespace

glm::vec2 ButtonShine::Home() {
    if (!initalPos) initalPos = Owner().rect.position;
    return *initalPos;
}

void ButtonShine::PlayAnimation() {
    Home();
    sweepFrom_ = Owner().rect.position;
    sweep_ = 0;
}

void ButtonShine::SetFactor(float factor) {
    if (Playing()) return;
    const glm::vec2 home = Home();
    Owner().rect.position = home + (finalPos - home) * std::clamp(factor, 0.0f, 1.0f);
}

void ButtonShine::OnDisable() {
    // A hidden button must not come back mid-sweep.
    sweep_ = -1;
    Owner().rect.position = Home();
}

void ButtonShine::Tick(float dt) {
    if (!Playing()) return;
    sweep_ += dt;
    if (sweep_ >= kSweepSeconds) {
        sweep_ = -1;
        Owner().rect.position = Home();
        return;
    }
    const float t = InOutCubic(sweep_ / kSweepSeconds);
    Owner().rect.position = sweepFrom_ + (finalPos - sweepFrom_) * t;
}

}  // namespace ombrel::ui
