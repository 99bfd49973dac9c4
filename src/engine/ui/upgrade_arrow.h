#pragma once
// The little arrow on a card that can be upgraded. The menus' animation clock makes every arrow
// jump at once: a punch upwards and in size, and a flash of colour that fades back to the arrow's
// own green. An arrow that has never been shown (one in a row still being built) stays still.

#include "engine/ui/widget_behaviour.h"

#include <glm/vec4.hpp>

#include <optional>

namespace ombrel::engine {
class Tweens;
struct TweenOwner;
}  // namespace ombrel::engine

namespace ombrel::ui {

struct ArrowPulse {
    float punchPos = 12;  // canvas units upwards
    int posVibrato = 6;
    float punchSca = 0.2f;
    int scaVibrato = 6;
    float arrowDuration = 1;
    glm::vec4 colorChange{1.0f};
};

class UpgradeArrow : public WidgetBehaviour {
public:
    void PlayAnimation(engine::Tweens& tweens, const engine::TweenOwner& owner, const ArrowPulse& pulse);
    bool Template() const { return template_; }
    // The arrow's own colour, taken when it first shows.
    glm::vec4 Green() const { return green_.value_or(glm::vec4(1.0f)); }

protected:
    void OnEnable() override;

private:
    std::optional<glm::vec4> green_;
    bool template_ = true;
};

}  // namespace ombrel::ui
