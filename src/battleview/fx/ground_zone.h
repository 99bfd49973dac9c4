#pragma once
// A flat mark on the board drawn while its object is shown: the drop zones a dragged card may
// land in, the marker under the pointer where it would land, and the ring round the rival base in
// the lessons. The mark lies just above the ground, as wide along x and z as `size` times the
// object's scale in the world along x, so a marker scaled to a spell's reach shows that reach and
// a ring under a breathing parent breathes with it. It gently pulses so that the eye finds it.

#include <glm/vec2.hpp>
#include <string>

#include "engine/render/color.h"
#include "engine/scene/component.h"

namespace ombrel::battleview {

class GroundZone : public engine::Component {
public:
    void Configure(const engine::Fields& fields) override;

    glm::vec2 size{1, 1};
    render::Color color{1, 1, 1, 0.8f};
    std::string sprite = "fx/ring";
    bool additive = false;
    // The height of the mark above the object's point, clear of the ground it lies on.
    float lift = 0.05f;
    // How far the opacity swings each second, 0 for a steady mark.
    float pulse = 0.25f;
    // Seconds the mark takes to fade in each time it is shown, 0 to appear at once.
    float fadeIn = 0;

protected:
    void OnEnable() override { shownAt_ = -1; }
    void OnLateUpdate() override;

private:
    double shownAt_ = -1;
};

}  // namespace ombrel::battleview
