#pragma once
// The five pages of the menus, side by side: 0 shop, 1 deck, 2 battle (the home page), 3 social,
// 4 events, swiped or reached through the bottom bar's page buttons. It follows the page changes
// (the bars, analytics, novelty markers) and lets screens block navigation while something must
// be finished first.

#include "core/lifetime.h"

#include <array>

namespace ombrel::engine {
class Tweens;
}
namespace ombrel::ui {
class Button;
class Layout;
class Pager;
class Widget;
}  // namespace ombrel::ui

namespace ombrel::shell {

class BotBarGUI;
class MainMenuController;

class MainMenuScrollActions {
public:
    static constexpr int kPages = 5;
    static constexpr int kDeckPage = 1;
    static constexpr int kBattlePage = 2;
    static constexpr int kSocialPage = 3;

    MainMenuScrollActions(MainMenuController& hub, const ui::Layout& layout, BotBarGUI& botBar);

    void Start();
    void Update();

    void BlockNavigation(bool block, bool withButton);
    void BlockBattleButtons(bool block);
    // The menus' screens call it around their opening and closing; nothing needs to follow.
    void EnableAllScreens(bool, bool) {}
    void MoveBars();

    int CurrentPage() const;
    void GoToPage(int page, bool animate = true);
    bool NavigationBlocked() const { return navigationBlocked_; }
    // The widget a page's screen places its content in.
    ui::Widget& PageContent(int page) const;
    ui::Pager& Pager() const { return *pager_; }

private:
    void PageChangeBegin(int page);
    void PageChangeEnd(int page);

    MainMenuController& hub_;
    BotBarGUI& botBar_;
    ui::Pager* pager_ = nullptr;
    ui::Widget* topBar_ = nullptr;
    std::array<ui::Widget*, kPages> pages_{};
    std::array<ui::Button*, kPages> navigationButtons_{};
    float topTopY_ = 0;
    float topBotY_ = 0;
    int index_ = -1;
    bool navigationBlocked_ = false;
    Lifetime life_;
};

}  // namespace ombrel::shell
