#pragma once
// Slides the HUD's top panel (names, stars, clock) and bottom panel (cards, energy) in and out.
// The players' name block stays where the versus banner left it at the first hiding (the one at
// the start of the battle) and leaves with the top panel from the second on (before the result).

#include "battleview/hud/hud_context.h"

namespace ombrel::battleview::hud {

class GameplayGUIPanelsManager {
public:
    explicit GameplayGUIPanelsManager(const HudContext& hud);

    void ShowTopPanel(bool show, bool animated);
    void ShowBotPanel(bool show, bool animated);
    void ShowPanels(bool show, bool animated);

private:
    void Slide(ui::Widget& panel, glm::vec2 to, bool animated);

    HudContext hud_;
    ui::Widget* topPanel_;
    ui::Widget* botPanel_;
    ui::Widget* playersData_;
    glm::vec2 topIn_, topOut_, botIn_, botOut_, playersOut_;
    float animTime_;
    bool secondCall_ = false;
};

}  // namespace ombrel::battleview::hud
