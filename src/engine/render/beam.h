#pragma once
// A beam held between two points: a laser on its target. Drawn as a bright core inside a coloured
// glow, both turned to face the camera, with light pulses running from start to end.

#include <glm/vec3.hpp>

#include "engine/render/effect_list.h"
#include "engine/render/material.h"

namespace ombrel::render {

struct Beam {
    glm::vec3 start{0};
    glm::vec3 end{0};
    float width = 0.3f;
    Color color{1, 0.3f, 0.3f, 1};
    float pulse = 0;  // seconds; advances the running pulses
    AtlasRegion sprite;

    // The beam a laser material describes: _StartPoint, _EndPoint, its _Scale as the width and
    // its _Color.
    static Beam FromLaserMaterial(const Material& material, const AtlasRegion& sprite);
    void AppendTo(EffectList& list) const;
};

}  // namespace ombrel::render
