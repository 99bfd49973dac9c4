/*
 * Plays one pulse on an image: punches of position and scale run alongside a two-step colour
 * sequence, all on unscaled time.
 */
#include "engine/ui/upgrade_arrow.h"

#include "engine/tween/tweens.h"
#include "engine/ui/image.h"

namespace ombrel::ui {

void UpgradeArrow::OnEnable() {
    template_ = false;
    // Taken on the first enable only, so a later enable in the middle of a flash cannot store a
    // half-blended colour as the resting one.
    if (auto* image = dynamic_cast<Image*>(&Owner()); image && !green_) green_ = image->color;
}

void UpgradeArrow::PlayAnimation(engine::Tweens& tweens, const engine::TweenOwner& owner,
                                 const ArrowPulse& pulse) {
    auto* image = dynamic_cast<Image*>(&Owner());
    if (template_ || !image) return;
    // A pulse still running ends at rest first, or the next would start from where it got to.
    tweens.Complete(image, engine::Callbacks::Skip);
    tweens.PunchPosition(owner, *image, {0, pulse.punchPos}, pulse.arrowDuration, pulse.posVibrato, 1)
        .SetUnscaled();
    tweens.PunchScale(owner, *image, glm::vec2(pulse.punchSca), pulse.arrowDuration, pulse.scaVibrato, 1)
        .SetUnscaled();
    // Each colour step gets half the pulse: a duration of 1 gives 0.5 out and 0.5 back.
    const float half = pulse.arrowDuration / 2;
    const glm::vec4 green = Green();
    tweens.NewSequence(owner)
        .Append(tweens.Colour(owner, *image, pulse.colorChange, half))
        .Append(tweens.Colour(owner, *image, green, half))
        .SetUnscaled();
}

}  // namespace ombrel::ui
