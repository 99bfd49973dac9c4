#pragma once
// Fits the bottom of the HUD to the screen's shape. The HUD is laid out 1920 units wide and
// matched to the screen's width, so the wider the screen, the less height the board gets and the
// more of it a full-size hand would cover. Each screen-shape class (0 for 4:3 up to 4 for 21:9)
// has its own scale for the card hand and the energy bar, and an anchor in the layout where the
// hand sits; only the anchor of the screen's own class stays active.
//
// The layout holds the values "CardsContainerScales" and "EnergyContainerScales", five numbers
// each, and the anchors "CardsContainerPos0" to "CardsContainerPos4".

#include "battleview/hud/hud_context.h"

#include <array>

namespace ombrel::battleview::hud {

class HudScreenShape {
public:
    static constexpr int kClasses = 5;

    explicit HudScreenShape(const HudContext& hud);

    // Scales and places the hand and the energy bar for a class; classes beyond the range take
    // the nearest one.
    void Apply(int shapeClass);

private:
    std::array<float, kClasses> Scales(std::string_view value) const;

    HudContext hud_;
    ui::Widget* cards_;
    ui::Widget* energy_;
    std::array<ui::Widget*, kClasses> anchors_{};
    std::array<float, kClasses> cardsScales_;
    std::array<float, kClasses> energyScales_;
};

}  // namespace ombrel::battleview::hud
