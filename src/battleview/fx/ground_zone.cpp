/*
 * Draws a flat sprite on the ground each frame at its object's position, with an opacity that
 * breathes and can fade in. Showing the object resets the clock, and the first drawn frame after
 * that starts it, so each appearance begins the same way. Unscaled time keeps the rhythm
 * independent of the game's speed.
 */
#include "battleview/fx/ground_zone.h"

#include <algorithm>
#include <cmath>

#include "battleview/battle_context.h"
#include "engine/render/graphics.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"

namespace ombrel::battleview {

void GroundZone::Configure(const engine::Fields& fields) {
    size = fields.Vec2("size", size);
    const glm::vec4 c = fields.Colour("color", {color.r, color.g, color.b, color.a});
    color = {c.x, c.y, c.z, c.w};
    sprite = fields.Text("sprite", sprite);
    additive = fields.Bool("additive", additive);
    lift = fields.Float("lift", lift);
    pulse = fields.Float("pulse", pulse);
    fadeIn = std::max(0.0f, fields.Float("fadeIn", fadeIn));
}

void GroundZone::OnLateUpdate() {
    render::Graphics* graphics = BattleContext::Current().graphics;
    if (graphics == nullptr) return;
    const double now = Time().unscaledTime;
    if (shownAt_ < 0) shownAt_ = now;
    const float scale = Object().LossyScale().x;
    if (scale <= 0) return;
    const auto shown = static_cast<float>(now - shownAt_);
    // A breath that starts at full strength the moment the mark appears.
    float breath = 1.0f - pulse * 0.5f * (1.0f - std::cos(shown * 4.0f));
    // The fade multiplies the breath. With pulse 0.25 the breath runs between 1 and 0.75 about
    // every 1.57 seconds; with fadeIn 2, half a second in, the result is quartered.
    if (fadeIn > 0) breath *= std::min(1.0f, shown / fadeIn);
    const glm::vec3 at = Object().Position() + glm::vec3(0, lift, 0);
    graphics->FrameEffects(0).Ground(at, size * 0.5f * scale, 0, graphics->EffectSprite(sprite),
                                     color.WithAlpha(color.a * breath),
                                     additive ? render::Blend::Additive : render::Blend::Alpha);
}

}  // namespace ombrel::battleview
