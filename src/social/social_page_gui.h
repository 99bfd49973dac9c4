#pragma once
// The social page's frame: its tabs open the squad panel (the own squad, or the search without
// one), the friends panel and the leaderboards, whichever screens the menus hold.

#include "engine/ui/screen.h"
#include "shell/menu_screen.h"

namespace ombrel::social {

class SocialPageGUI final : public ui::Screen, public shell::MenuScreen {
public:
    std::string_view HubName() const override { return "SocialPageGUI"; }
    void MyAwake(shell::MainMenuController& hub) override;
    void ShowTab(int tab);  // 0 squad, 1 friends, 2 leaderboards

protected:
    void OnStart() override;

private:
    void FriendsShown(bool open);

    shell::MainMenuController* hub_ = nullptr;
    bool awake_ = false;
};

}  // namespace ombrel::social
