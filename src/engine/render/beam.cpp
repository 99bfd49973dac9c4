/*
 * Turns a beam's two end points into additive strips and billboards in an effect list.
 * FromLaserMaterial fills a beam from material properties; AppendTo draws it, with pulse setting
 * how far the lights have run.
 */
#include "engine/render/beam.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace ombrel::render {

Beam Beam::FromLaserMaterial(const Material& material, const AtlasRegion& sprite) {
    Beam beam;
    beam.start = glm::vec3(material.GetVector("_StartPoint"));
    beam.end = glm::vec3(material.GetVector("_EndPoint"));
    beam.width = 0.3f * material.GetFloat("_Scale");
    beam.color = material.GetColor("_Color");
    beam.sprite = sprite;
    return beam;
}

void Beam::AppendTo(EffectList& list) const {
    const float length = glm::distance(start, end);
    // The pulse position is divided by length below, so a beam with almost no length draws
    // nothing.
    if (length < 1e-4f) return;
    const StripPoint glow[] = {{start, width * 2.2f, color.WithAlpha(color.a * 0.55f)},
                               {end, width * 2.2f, color.WithAlpha(color.a * 0.55f)}};
    list.Strip(glow, sprite, Blend::Additive);
    const Color core{1, 1, 1, color.a * 0.9f};
    const StripPoint centre[] = {{start, width * 0.6f, core}, {end, width * 0.6f, core}};
    list.Strip(centre, sprite, Blend::Additive);
    // One pulse every two units of length, running at twelve units a second.
    const int pulses = std::max(1, static_cast<int>(length / 2));
    for (int i = 0; i < pulses; ++i) {
        // A fraction of the way from start to end, wrapped at 1. With length 6 and pulse 0.25, the
        // three pulses sit at 0.5, 0.83 and 0.17.
        const float t =
            std::fmod(pulse * 12 / length + static_cast<float>(i) / static_cast<float>(pulses), 1.0f);
        list.Billboard(start + (end - start) * t, glm::vec2(width * 2.5f), 0, sprite, color, Blend::Additive);
    }
}

}  // namespace ombrel::render
