/*
 * Gives the panels their shared helpers. The queries read the services table at each call and fall
 * back to NONE, false or 0 where the session or link is absent, so panels need no checks of their
 * own. The free functions place, colour and bounce layout widgets.
 */
#include "battleview/hud/hud_context.h"

#include "battleview/hud/hud_format.h"
#include "data/session_persistent_data.h"
#include "engine/text/localization.h"

namespace ombrel::battleview::hud {

using protocol::E_GameMode;
using protocol::E_GameSubMode;

E_GameMode HudContext::Mode() const {
    return services.session ? services.session->GAME_MODE : E_GameMode::NONE;
}

E_GameSubMode HudContext::SubMode() const {
    return services.session ? services.session->GAME_SUBMODE : E_GameSubMode::NONE;
}

E_GameMode HudContext::ReplayMode() const {
    return services.session ? services.session->REPLAY_GAME_MODE : E_GameMode::NONE;
}

E_GameSubMode HudContext::ReplaySubMode() const {
    return services.session ? services.session->REPLAY_GAME_SUBMODE : E_GameSubMode::NONE;
}

bool HudContext::GuestReplay() const {
    return Mode() == E_GameMode::REPLAY && services.session && !services.session->IM_HOST;
}

int HudContext::LocalPlayerIndex() const {
    return services.links.localPlayerIndex ? services.links.localPlayerIndex() : 0;
}

void HudContext::PlayUISound(protocol::E_UISound sound, float volume) const {
    if (services.links.playUISound) services.links.playUISound(sound, volume);
}

std::string HudContext::Text(std::string_view term) {
    return engine::Localization::Instance().Get(term);
}

// Measures the gap between the two pivot points on the canvas and adds it to the widget's own
// position. Pivots at (300, 200) and (500, 260) turn position (10, 20) into (210, 80). The gap is
// added unscaled, so the widget's parent should have the canvas's scale.
glm::vec2 PositionOnto(const ui::Widget& moved, const ui::Widget& marker) {
    const glm::vec2 pivot = moved.rect.pivot;
    return moved.rect.position + (marker.CanvasBounds().At(pivot) - moved.CanvasBounds().At(pivot));
}

glm::vec4 ColourValue(const HudContext& hud, std::string_view name) {
    const std::string text = hud.layout.Text(name);
    if (auto colour = ParseColour(text)) return *colour;
    throw ui::LayoutError(hud.layout.File() + ": the value " + std::string(name) + " is no colour: " + text);
}

void PunchNumber(const HudContext& hud, ui::Widget& widget, float strength, float seconds) {
    ui::Widget* w = &widget;
    // The end sets scale 1 outright instead of restoring an earlier value, so use this only on
    // widgets that rest at 1.
    hud.Tweens().PunchScale(hud.owner, widget, glm::vec2(strength), seconds, 10, 1).OnComplete([w] {
        w->rect.scale = glm::vec2(1);
    });
}

}  // namespace ombrel::battleview::hud
