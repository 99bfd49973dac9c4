#pragma once
// The social page's leaderboards tab: the doors to the rankings, the battle lists, the news and
// the support form, with the count of unread news on its door. It shows while the pager is on the
// social page and the page's frame has this tab chosen.

#include "engine/scene/singleton.h"
#include "engine/ui/screen.h"
#include "shell/menu_screen.h"

namespace ombrel::social {

class BoardsTabGUI final : public ui::Screen,
                           public shell::MenuScreen,
                           public engine::Singleton<BoardsTabGUI> {
public:
    BoardsTabGUI() : ui::Screen("social/boards_tab.xml") {}

    std::string_view HubName() const override { return "BoardsTabGUI"; }
    void MyAwake(shell::MainMenuController& hub) override;
    void Awake();
    // The social page's frame chooses the tab.
    void ShowTab(bool shown) { tabChosen_ = shown; }
    bool Showing();

protected:
    void OnWake() override;
    void OnStart() override { Awake(); }
    void OnUpdate() override;
    void OnDestroy() override;

private:
    template <class T>
    T* Screen() const;

    bool awake_ = false;
    bool tabChosen_ = true;
    shell::MainMenuController* hub_ = nullptr;
};

}  // namespace ombrel::social
