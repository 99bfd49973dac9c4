/*
 * Recolours the owning label each tick from the elapsed time, starting over on enable.
 */
#include "engine/ui/rainbow_color_cycle.h"

#include "engine/ui/gradient.h"
#include "engine/ui/label.h"

#include <cmath>

namespace ombrel::ui {

void RainbowColorCycle::OnEnable() {
    seconds_ = 0;
    Apply();
}

void RainbowColorCycle::Tick(float dt) {
    // Wrapping at the full cycle of 6 seconds keeps the gradient fraction below 1: 6.5 becomes
    // 0.5.
    seconds_ = std::fmod(seconds_ + dt, kSecondsPerStep * kSteps);
    Apply();
}

void RainbowColorCycle::Apply() {
    auto* label = dynamic_cast<Label*>(&Owner());
    if (!label) return;
    static const Gradient rainbow = Gradient::Rainbow();
    const glm::vec4 c = rainbow.Evaluate(seconds_ / (kSecondsPerStep * kSteps));
    label->color = {c.r, c.g, c.b, label->color.a};
}

}  // namespace ombrel::ui
