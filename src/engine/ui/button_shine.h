#pragma once
// A band of light that sweeps across a button: the shine is a child picture of the button, under
// its mask, waiting off its left edge. `PlayAnimation` sweeps it to `finalPos` in a second and puts
// it straight back; the menus' animation clock instead moves it by a shared 0-to-1 factor, so that
// every button of a screen shines together.

#include "engine/ui/widget_behaviour.h"

#include <glm/vec2.hpp>

#include <optional>

namespace ombrel::ui {

class ButtonShine : public WidgetBehaviour {
public:
    static constexpr float kSweepSeconds = 1.0f;

    // Both in the shine's own parent space, like its `pos`; where it waits is where the layout put
    // it unless given.
    explicit ButtonShine(glm::vec2 to, std::optional<glm::vec2> from = std::nullopt)
        : finalPos(to), initalPos(from) {}
    glm::vec2 finalPos;
    std::optional<glm::vec2> initalPos;

    void PlayAnimation();
    bool Playing() const { return sweep_ >= 0; }
    // Places the shine part of the way across; ignored while a sweep of its own plays.
    void SetFactor(float factor);

protected:
    void OnDisable() override;
    void Tick(float dt) override;

private:
    glm::vec2 Home();

    glm::vec2 sweepFrom_{0.0f};
    float sweep_ = -1;  // seconds into the sweep, or below 0 when none plays
};

}  // namespace ombrel::ui
