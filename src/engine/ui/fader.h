#pragma once
// A picture that breathes: its alpha goes to `fade1` over `duration` seconds, then to `fade2`,
// then back to `fade1`, for as long as it shows. Each showing starts again from where the alpha
// stands towards `fade1`.

#include "engine/tween/ease.h"
#include "engine/ui/widget_behaviour.h"

namespace ombrel::ui {

class Fader : public WidgetBehaviour {
public:
    Fader(float seconds, engine::Ease easing, float first, float second)
        : duration(seconds), ease(easing), fade1(first), fade2(second) {}

    float duration;
    engine::Ease ease;
    float fade1, fade2;

    // The alpha it is heading for now.
    float Heading() const { return towardsFirst_ ? fade1 : fade2; }

protected:
    void OnEnable() override;
    void Tick(float dt) override;

private:
    float from_ = 1;
    float seconds_ = 0;
    bool towardsFirst_ = true;
};

}  // namespace ombrel::ui
