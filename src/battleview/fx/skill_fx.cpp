/*
 * A skill area is a few fields set up once and drawn again in each late update. SkillInit chooses
 * the glow, the radius and the marker colour, SkillEnable decides whether the area shows, and the
 * shared base turns those fields into two flat sprites. The damage area also accepts being enabled
 * before it is set up, and holds the request until then.
 */
#include "battleview/fx/skill_fx.h"

#include <cmath>

#include "battleview/battle_context.h"
#include "battleview/views/entity_view_updater.h"
#include "engine/render/graphics.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace ombrel::battleview {

namespace {

render::Color Col(glm::vec4 v) {
    return {v.x, v.y, v.z, v.w};
}
glm::vec4 Vec(render::Color c) {
    return {c.r, c.g, c.b, c.a};
}

}  // namespace

// The demo player returns before anything is assigned, so the marker keeps the colour it had,
// half-transparent yellow by default.
void SkillView::ColourMarker(lockstep::PlayerRef player) {
    if (player.Index() == kDemoPlayer) return;
    if (player.IsNone()) {
        markerColor_ = {1, 1, 0, 0.5f};
        return;
    }
    // Skill areas keep the battle's own sides, in replays too.
    const auto* updater = EntityViewUpdater::Find(GetWorld());
    // Without an updater player 0 counts as the own side. An updater that has no local player
    // gives an empty value, and then both sides come out red.
    const std::optional<int> own = updater != nullptr ? updater->LocalPlayer() : std::optional<int>(0);
    markerColor_ =
        own && player.Index() == *own ? render::Color{0, 1, 0, 0.5f} : render::Color{1, 0, 0, 0.5f};
}

void SkillView::OnLateUpdate() {
    // The clock also runs while the area is hidden, so the glow does not restart its cycle when
    // shown.
    pulse_ += Time().delta;
    if (shown_) Draw(glow_);
}

void SkillView::Draw(render::Color glow) const {
    render::Graphics* graphics = BattleContext::Current().graphics;
    if (graphics == nullptr) return;
    auto& effects = graphics->FrameEffects(0);
    const glm::vec3 at = Object().Position() + glm::vec3(0, 0.04f, 0);
    effects.Ground(at, radius_, 0, graphics->EffectSprite("fx/ring"), markerColor_.WithAlpha(0.8f),
                   render::Blend::Alpha);
    // The factor swings between 0.7 and 1.0, so the glow never outgrows the ring: at radius 2 it
    // moves between 1.4 and 2, about once every 1.6 seconds.
    const float breathe = 0.85f + 0.15f * std::sin(pulse_ * 4);
    effects.Ground(at, radius_ * breathe, pulse_, graphics->EffectSprite("fx/glow"), glow.WithAlpha(0.35f),
                   render::Blend::Additive);
}

void SkillBuffFX::Configure(const engine::Fields& fields) {
    MovementBoostColor = Col(fields.Colour("MovementBoostColor", Vec(MovementBoostColor)));
    AtackBoostColor = Col(fields.Colour("AtackBoostColor", Vec(AtackBoostColor)));
    FullBoostColor = Col(fields.Colour("FullBoostColor", Vec(FullBoostColor)));
}

void SkillBuffFX::SkillInit(lockstep::PlayerRef player, sim::E_AlteredState buffType, float range, float) {
    // The range is a width: 5 gives a radius of 2.5.
    radius_ = range * 0.5f;
    ColourMarker(player);
    switch (buffType) {
        case sim::E_AlteredState::MOVEMENT:
            glow_ = MovementBoostColor;
            break;
        case sim::E_AlteredState::ATTACKSPEED:
            glow_ = AtackBoostColor;
            break;
        case sim::E_AlteredState::FULL_BUFF:
            glow_ = FullBoostColor;
            break;
        case sim::E_AlteredState::FREEZE:
            glow_ = {0, 1, 1, 1};
            break;
        // Other states keep the glow already set, white at first.
        default:
            break;
    }
    glm::vec3 at = Object().Position();
    at.y = -0.1f;
    Object().SetPosition(at);
}

void SkillDamageFX::SkillInit(lockstep::PlayerRef player, sim::E_AlteredState, float range, bool isDamage) {
    ColourMarker(player);
    _isDamage = isDamage;
    glow_ = isDamage ? render::Color{1, 0.3f, 0.15f, 1} : render::Color{0.3f, 1, 0.45f, 1};
    radius_ = range * 0.5f;
    isInited = true;
}

// An enable that comes before SkillInit is only remembered: shown_ stays as it was and OnUpdate
// calls again each frame until isInited is set. If several calls come early, the last value wins.
void SkillDamageFX::SkillEnable(bool enable) {
    isEnabled = enable;
    if (!isInited) {
        isIniting = true;
        return;
    }
    isIniting = false;
    shown_ = enable;
}

void SkillDamageFX::OnUpdate() {
    if (isIniting) SkillEnable(isEnabled);
}

}  // namespace ombrel::battleview
