#include "engine/ui/fader.h"

#include "engine/ui/image.h"

#include <algorithm>

namespace ombrel::ui {

void Fader::OnEnable() {
    from_ = Owner().alpha;
    seconds_ = 0;
    towardsFirst_ = true;
}

void Fader::Tick(float dt) {
    seconds_ += dt;
    // A long frame may pass a whole leg or more; the leftover carries into the next.
    while (true) {
        const float leg = std::max(duration, 1e-3f);
        const float t = std::min(seconds_ / leg, 1.0f);
        Owner().alpha = from_ + (Heading() - from_) * engine::Evaluate(ease, t);
        if (seconds_ < leg) return;
        seconds_ -= leg;
        from_ = Heading();
        towardsFirst_ = !towardsFirst_;
    }
}

}  // namespace ombrel::ui
