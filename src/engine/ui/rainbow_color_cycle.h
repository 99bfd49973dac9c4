#pragma once
// A text whose colour goes round the rainbow for ever: red, yellow, green, cyan, blue, magenta and
// red again, blending for a second from each to the next. It starts from red each time it shows.
// The label's own alpha is kept, so a fade still applies.

#include "engine/ui/widget_behaviour.h"

namespace ombrel::ui {

class RainbowColorCycle : public WidgetBehaviour {
public:
    static constexpr float kSecondsPerStep = 1.0f;
    static constexpr int kSteps = 6;

protected:
    void OnEnable() override;
    void Tick(float dt) override;

private:
    void Apply();
    float seconds_ = 0;
};

}  // namespace ombrel::ui
