/*
 * Wires each door button of the tab to the screen it opens, and decides every frame whether the
 * tab shows. Awake does the wiring once, whether the hub or the scene start reaches it first.
 * OnUpdate then combines the wiring state, the chosen tab and the pager's page, and refreshes the
 * unread count.
 */
#include "social/boards_tab_gui.h"

#include "data/game_meta_data_db.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "meta/cards/menu_services.h"
#include "shell/main_menu_controller.h"
#include "shell/main_menu_scroll_actions.h"
#include "social/board_kit.h"
#include "social/community_gui.h"
#include "social/history_gui.h"
#include "social/leaderboard_gui.h"

namespace ombrel::social {

void BoardsTabGUI::OnWake() {
    ui::Screen::OnWake();
    ReplaceInPlace();
    Get<ui::Widget>("Tab").SetActive(false);
}

void BoardsTabGUI::OnDestroy() {
    LeavePlace();
    ui::Screen::OnDestroy();
}

template <class T>
T* BoardsTabGUI::Screen() const {
    // Searched anew on each call and not kept, so a door whose screen is absent from the world
    // simply does nothing.
    return GetWorld().FindFirst<T>(engine::Include::Hidden);
}

void BoardsTabGUI::MyAwake(shell::MainMenuController& hub) {
    hub_ = &hub;
    Awake();
}

void BoardsTabGUI::Awake() {
    // MyAwake and OnStart both lead here. Without this guard each button would get its handler
    // twice and open its screen twice per press.
    if (awake_) return;
    awake_ = true;
    auto door = [this](const char* button, auto open) { Get<ui::Button>(button).onClick.Add(Life(), open); };
    door("LeaderboardButton", [this] {
        if (auto* s = Screen<LeaderboardGUI>()) s->OpenAnimation(true);
    });
    door("HordeButton", [this] {
        if (auto* s = Screen<HordeLeaderboardGUI>()) s->OpenAnimation(true);
    });
    door("HistoryButton", [this] {
        if (auto* s = Screen<HistoryGUI>()) s->OpenAnimation(true);
    });
    door("ReplayTVButton", [this] {
        if (auto* s = Screen<TopHistoryGUI>()) s->OpenAnimation(true);
    });
    door("FriendlyButton", [this] {
        if (auto* s = Screen<SpecificHistoryGUI>()) s->Open(true);
    });
    door("NewsButton", [this] {
        if (auto* s = Screen<CommunityGUI>()) s->OpenGUI(true);
    });
    door("SupportButton", [this] {
        if (auto* s = Screen<EmailGUI>()) s->OpenAnimation(true);
    });
    // The replay TV is offered only while the game's settings switch it on.
    const auto* meta = cards::Stores().meta;
    // A missing settings record counts as switched off. The value is read only here, so a later
    // change does not move the button.
    const bool tv = meta && meta->GeneralGameConfig && meta->GeneralGameConfig->OmbrelReplaysEnabled;
    Get<ui::Widget>("ReplayTVButton").SetActive(tv);
}

bool BoardsTabGUI::Showing() {
    return GetLayout().Get<ui::Widget>("Tab").Active();
}

void BoardsTabGUI::OnUpdate() {
    auto* hub = hub_ ? hub_ : shell::MainMenuController::Find();
    // With no hub there is no pager to ask, and the tab counts as being on its page.
    const bool onPage =
        hub == nullptr || hub->MainMenuScroll().CurrentPage() == shell::MainMenuScrollActions::kSocialPage;
    Get<ui::Widget>("Tab").SetActive(awake_ && tabChosen_ && onPage);
    if (auto* news = Screen<CommunityGUI>()) {
        const std::int32_t unread = news->NewNews();
        Get<ui::Widget>("NewsBadge").SetActive(unread > 0);
        Get<ui::Label>("NewsCount").SetText(std::to_string(unread));
    }
}

}  // namespace ombrel::social
