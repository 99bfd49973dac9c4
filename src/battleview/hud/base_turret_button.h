#pragma once
// A turret button: builds the deck's turret on one spot of the board. It greys out while the
// energy is short, but a press always goes to the battle input: the battle checks the energy.
// Presses are ignored while the quick-chat panel is open, so choosing a message cannot build.

#include "battleview/hud/unit_portrait.h"

#include <functional>

namespace ombrel::battleview::hud {

class BaseTurretButton : public UnitPortrait {
public:
    // `chatOpen` tells whether the quick-chat panel is open.
    BaseTurretButton(const HudContext& hud, ui::Widget& root, sim::E_TurretLoc location,
                     std::function<bool()> chatOpen);

    void UpdateUIButton(int energy, float fillAmount);
    void Press() const;

    sim::E_TurretLoc TurretLoc() const { return location_; }

private:
    ui::Image* overlay_;
    sim::E_TurretLoc location_;
    std::function<bool()> chatOpen_;
};

}  // namespace ombrel::battleview::hud
