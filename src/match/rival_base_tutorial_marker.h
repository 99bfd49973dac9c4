#pragma once
// The pulsing marker over the rival base in the tutorial battles: it fades in and breathes while
// the match runs, and stops when it ends.

#include <glm/vec3.hpp>

#include "engine/scene/component.h"

namespace ombrel::match {

class RivalBaseTutorialMarker final : public engine::Component {
public:
    static constexpr glm::vec3 initScale{1.22f, 1.14f, 0.48f};
    static constexpr glm::vec3 finalScale{0.95f, 0.93f, 0.43f};
    static constexpr float scaleTime = 2.0f;

    void Show(bool show);
    bool Shown() const { return shown_; }

protected:
    void OnWake() override;

private:
    bool shown_ = false;
};

}  // namespace ombrel::match
