/*
 * Moves panels between positions read once from marker widgets in the layout, so moving a marker
 * later has no effect. The public methods choose a target and leave the motion to Slide.
 */
#include "battleview/hud/gameplay_gui_panels_manager.h"

#include "engine/ui/widget.h"

namespace ombrel::battleview::hud {

GameplayGUIPanelsManager::GameplayGUIPanelsManager(const HudContext& hud)
    : hud_(hud),
      topPanel_(&hud.Get<ui::Widget>("TopPanel")),
      botPanel_(&hud.Get<ui::Widget>("BotPanel")),
      playersData_(&hud.Get<ui::Widget>("PlayersData")),
      topIn_(hud.Get<ui::Widget>("TopPanelInPos").rect.position),
      topOut_(hud.Get<ui::Widget>("TopPanelOutPos").rect.position),
      botIn_(hud.Get<ui::Widget>("BotPanelInPos").rect.position),
      botOut_(hud.Get<ui::Widget>("BotPanelOutPos").rect.position),
      playersOut_(hud.Get<ui::Widget>("PlayersDataOutPos").rect.position),
      animTime_(hud.Number("panelsAnimTime")) {}

void GameplayGUIPanelsManager::Slide(ui::Widget& panel, glm::vec2 to, bool animated) {
    if (animated) {
        hud_.Tweens().Move(hud_.owner, panel, to, animTime_);
    } else {
        // A move still running would go on writing the position and undo the jump, so it is ended
        // first.
        hud_.Tweens().Kill(&panel);
        panel.rect.position = to;
    }
}

void GameplayGUIPanelsManager::ShowTopPanel(bool show, bool animated) {
    Slide(*topPanel_, show ? topIn_ : topOut_, animated);
    if (show) return;
    // The first hide only sets the flag; from the second on the name block slides out too. Showing
    // the panel neither clears the flag nor brings the names back.
    if (secondCall_) Slide(*playersData_, playersOut_, animated);
    secondCall_ = true;
}

void GameplayGUIPanelsManager::ShowBotPanel(bool show, bool animated) {
    Slide(*botPanel_, show ? botIn_ : botOut_, animated);
}

void GameplayGUIPanelsManager::ShowPanels(bool show, bool animated) {
    ShowTopPanel(show, animated);
    ShowBotPanel(show, animated);
}

}  // namespace ombrel::battleview::hud
