#pragma once
// The victory stars of the HUD's top panel. A star is scored each time a base is hit: it lights up
// in the scorer's centre display, flies from the battlefield over the hit side to the scorer's
// corner, and the corner's count rises. A side scores at most one star per point of starting base
// health; further calls change nothing.

#include "battleview/hud/hud_context.h"
#include "engine/tween/tween.h"

#include <array>
#include <vector>

namespace ombrel::ui {
class Canvas;
class Label;
class Widget;
}  // namespace ombrel::ui

namespace ombrel::battleview::hud {

class GameplayGUIStarsManager {
public:
    explicit GameplayGUIStarsManager(const HudContext& hud);

    // A star for the local side when true, for the rival side when false.
    void AddStar(bool isLocal);

    int LocalStars() const { return sides_[0].stars; }
    int RivalStars() const { return sides_[1].stars; }

private:
    struct Side {
        int stars = 0;
        ui::Label* count = nullptr;
        ui::Widget* topStar = nullptr;
        ui::Widget* container = nullptr;
        std::vector<ui::Widget*> centerStars;
        std::vector<ui::Widget*> upStars;
        ui::Widget* endAnchor = nullptr;
        engine::Tween hiding;
    };
    void ShowCenter(Side& side, int star);
    void Fly(Side& viewing, int scorerBoardSide, int star);
    glm::vec2 CanvasPositionOver(int boardSide, int star) const;
    void RaiseCount(Side& side) const;

    HudContext hud_;
    ui::Widget* flights_;
    std::array<std::vector<ui::Widget*>, 2> flyingStars_;  // by board side
    std::array<Side, 2> sides_;                            // local, rival
    float generalAnimationSpeed_;
    float achievedStarsScale_;
};

}  // namespace ombrel::battleview::hud
