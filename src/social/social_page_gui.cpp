#include "social/social_page_gui.h"

#include "engine/ui/toggle.h"
#include "shell/game_services.h"
#include "shell/main_menu_controller.h"
#include "social/boards_tab_gui.h"
#include "social/clans_gui.h"
#include "social/friends_gui.h"
#include "social/social_panel.h"
#include "social/squad_rules.h"
#include "social/your_clan_gui.h"

namespace ombrel::social {

void SocialPageGUI::OnStart() {
    Screen::OnStart();
    if (auto* hub = shell::MainMenuController::Find()) MyAwake(*hub);
}

void SocialPageGUI::MyAwake(shell::MainMenuController& hub) {
    if (awake_) return;
    awake_ = true;
    hub_ = &hub;
    const char* tabs[] = {"SquadTab", "FriendsTab", "LeaderboardTab"};
    for (int i = 0; i < 3; ++i)
        Get<ui::Toggle>(tabs[i]).onValueChanged.Add(Life(), [this, i](bool on) {
            if (on) ShowTab(i);
        });
    Get<ui::Toggle>("SquadTab").SetOn(true, false);
    // The page opens on the squad tab, so the rankings' doors stay out of its way.
    if (auto* boards = BoardsTabGUI::Find()) boards->ShowTab(false);
    // The friends panel also opens by itself (a request arrived) and closes by its own button:
    // the tabs follow it, and closing it shows the squad again rather than an empty page.
    if (auto* friends = FriendsGUI::Find())
        friends->onShown.Add(Life(), [this](bool open) { FriendsShown(open); });
}

void SocialPageGUI::FriendsShown(bool open) {
    auto& friendsTab = Get<ui::Toggle>("FriendsTab");
    if (open) {
        friendsTab.SetOn(true, false);
        for (auto* other :
             {static_cast<SocialPanel*>(YourClanGUI::Find()), static_cast<SocialPanel*>(ClansGUI::Find())})
            if (other) other->OpenAnimation(false);
        if (auto* boards = BoardsTabGUI::Find()) boards->ShowTab(false);
    } else if (friendsTab.IsOn()) {
        Get<ui::Toggle>("SquadTab").SetOn(true, false);
        ShowTab(0);
    }
}

void SocialPageGUI::ShowTab(int tab) {
    if (!hub_) return;
    if (tab == 0) {
        auto* own = YourClanGUI::Find();
        auto* clans = ClansGUI::Find();
        if (clans && clans->LockedClans()) return;
        if (own && PlayerHasSquad(shell::GameServices::Instance().Player().playerSquad.get()))
            own->OpenAnimation(true);
        else if (clans)
            clans->OpenAnimation(true);
        if (auto* boards = BoardsTabGUI::Find()) boards->ShowTab(false);
        return;
    }
    for (auto* other :
         {static_cast<SocialPanel*>(YourClanGUI::Find()), static_cast<SocialPanel*>(ClansGUI::Find())})
        if (other) other->OpenAnimation(false);
    if (auto* friends = dynamic_cast<FriendsGUI*>(hub_->Screen("FriendsGUI")))
        friends->OpenAnimation(tab == 1);
    if (auto* boards = BoardsTabGUI::Find()) boards->ShowTab(tab == 2);
}

}  // namespace ombrel::social
