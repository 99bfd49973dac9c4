#pragma once
// The collectable counters of the megabot event: points each side has picked up out of the number
// that calls its megabot, updated by the battle; and the megabot's arrival, announced with a sound
// and a banner (also when the counters are hidden).

#include "battleview/hud/hud_context.h"

#include <memory>

namespace ombrel::ui {
class Label;
}

namespace ombrel::battleview::hud {

class GameplayGUIEventsManager {
public:
    explicit GameplayGUIEventsManager(const HudContext& hud);

    // Hears the battle's events while the HUD is enabled.
    void Enable();
    void Disable();

    void SetCollectableCounter(int playerIndex, int points);
    void MegabotSpawned();

    bool CountersShown() const;

private:
    int Required() const;

    HudContext hud_;
    ui::Widget* containers_;
    ui::Label* localCounter_;
    ui::Label* rivalCounter_;
    // The subscriptions' owner: ended and renewed as the HUD is disabled and enabled.
    std::unique_ptr<Lifetime> listening_;
};

}  // namespace ombrel::battleview::hud
