#pragma once
// What every panel of the battle HUD is handed when the HUD wakes: the component that owns its
// tweens (they end with the battle scene), the loaded layout it binds its widgets from, and the
// HUD's services. Panels keep no coordinates: every place and size is the layout's.

#include "battleview/hud/hud_services.h"
#include "engine/scene/component.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_library.h"
#include "protocol/shared_enums.h"

#include <functional>
#include <string>
#include <string_view>

namespace ombrel::battleview::hud {

struct HudContext {
    engine::Component& owner;
    const ui::Layout& layout;
    HudServices& services;
    // Raises a centre banner by its name ("Start", "Time", "Megabot").
    std::function<void(std::string_view banner)> showBanner;

    engine::Tweens& Tweens() const { return owner.Tweening(); }
    const engine::FrameTime& Time() const { return owner.Time(); }
    template <typename T>
    T& Get(std::string_view name) const {
        return layout.Get<T>(name);
    }
    float Number(std::string_view name) const { return layout.Number(name); }
    const HudLinks& Links() const { return services.links; }

    protocol::E_GameMode Mode() const;
    protocol::E_GameSubMode SubMode() const;
    // The recorded match's modes while a replay runs, NONE otherwise.
    protocol::E_GameMode ReplayMode() const;
    protocol::E_GameSubMode ReplaySubMode() const;
    // A replay recorded by the guest of its match: sides derived from player indices swap.
    bool GuestReplay() const;
    int LocalPlayerIndex() const;
    void PlayUISound(protocol::E_UISound sound, float volume) const;
    // The localised text of a term.
    static std::string Text(std::string_view term);
};

// The position that puts a widget's pivot on the matching point of a marker elsewhere in the
// layout, so the marker may sit under any parent and anchor (a corner of a panel that slides).
// Uses the last laid-out frame.
glm::vec2 PositionOnto(const ui::Widget& moved, const ui::Widget& marker);

// A colour the layout holds as a value ("#RRGGBB" or "#RRGGBBAA"); anything else fails the load
// and names the layout.
glm::vec4 ColourValue(const HudContext& hud, std::string_view name);

// The bounce of a number that changed, ending at its resting scale.
void PunchNumber(const HudContext& hud, ui::Widget& widget, float strength, float seconds);

}  // namespace ombrel::battleview::hud
