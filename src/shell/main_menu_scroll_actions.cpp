/*
 * Ties the pager to the bottom bar, the top bar, analytics and the tutorial hand. Page requests go
 * through `GoToPage`, which honours the navigation block, while swipes reach the pager directly
 * and are stopped by `draggable`. The pager's begin and end events drive the tutorial hand and
 * analytics; the bars instead follow `index_`, which `Update` compares with the pager's current
 * page. `Start` has to run before the events are heard.
 */
#include "shell/main_menu_scroll_actions.h"

#include "data/player_db.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_library.h"
#include "engine/ui/pager.h"
#include "meta/cards/menu_services.h"
#include "shell/analytics_manager.h"
#include "shell/bar_gui.h"
#include "shell/game_services.h"
#include "shell/main_menu_controller.h"
#include "shell/main_menu_gui.h"

namespace ombrel::shell {
namespace {

constexpr const char* kPageWidgets[MainMenuScrollActions::kPages] = {"PageShop", "PageDeck", "PageBattle",
                                                                     "PageSocial", "PageEvents"};
constexpr const char* kNavigationEvents[MainMenuScrollActions::kPages] = {
    "NAVIGATION_SHOP", "NAVIGATION_DECK", "NAVIGATION_MAIN", "NAVIGATION_SOCIAL", "NAVIGATION_EVENTS"};

}  // namespace

MainMenuScrollActions::MainMenuScrollActions(MainMenuController& hub, const ui::Layout& layout,
                                             BotBarGUI& botBar)
    : hub_(hub), botBar_(botBar) {
    pager_ = &layout.Get<ui::Pager>("MainScroll");
    topBar_ = &layout.Get<ui::Widget>("TopBar");
    topTopY_ = layout.Number("TopBarRaisedY");
    topBotY_ = layout.Number("TopBarRestY");
    for (int page = 0; page < kPages; ++page) {
        pages_[static_cast<std::size_t>(page)] = &layout.Get<ui::Widget>(kPageWidgets[page]);
        // A page button of another widget type leaves a null entry, which is why `BlockNavigation`
        // tests each one.
        auto* button = dynamic_cast<ui::Button*>(&botBar.PageButton(page));
        navigationButtons_[static_cast<std::size_t>(page)] = button;
        if (button) button->onClick.Add(life_, [this, page] { GoToPage(page); });
    }
}

void MainMenuScrollActions::Start() {
    // The opening jump comes before the handlers are added, so it is not reported to them as a
    // page change. It calls the pager directly, past the navigation block.
    pager_->GoToPage(kBattlePage, false);
    index_ = pager_->CurrentPage();
    pager_->onPageChangeBegin.Add(life_, [this](int page) { PageChangeBegin(page); });
    pager_->onPageChangeEnd.Add(life_, [this](int page) { PageChangeEnd(page); });
    MoveBars();
}

void MainMenuScrollActions::Update() {
    if (pager_->CurrentPage() != index_) {
        index_ = pager_->CurrentPage();
        MoveBars();
    }
}

int MainMenuScrollActions::CurrentPage() const {
    return pager_->CurrentPage();
}

void MainMenuScrollActions::GoToPage(int page, bool animate) {
    if (navigationBlocked_ || page < 0 || page >= kPages) return;
    pager_->GoToPage(page, animate);
}

ui::Widget& MainMenuScrollActions::PageContent(int page) const {
    // `at` checks the range: a page of -1 becomes a huge index and throws instead of reading
    // outside the array.
    return *pages_.at(static_cast<std::size_t>(page));
}

void MainMenuScrollActions::MoveBars() {
    auto& tweens = hub_.Tweening();
    // Ends the move still running, so that two quick page changes do not leave two tweens pulling
    // the bar to different heights.
    tweens.Kill(topBar_);
    tweens
        .Move(engine::TweenOwner(life_), *topBar_,
              {topBar_->rect.position.x, index_ == kSocialPage ? topTopY_ : topBotY_}, 0.15f)
        .SetUnscaled();
    botBar_.GoToPage(index_);
}

namespace {

std::int32_t UnitUpgradeLessonStep() {
    // Without services or player info the answer is -1, which matches none of the lesson steps
    // tested below.
    if (!GameServices::Exists()) return -1;
    const auto& info = GameServices::Instance().Player().playerInfo;
    return info ? info->TutorialUnitUpgradeStep : -1;
}

}  // namespace

void MainMenuScrollActions::PageChangeBegin(int) {
    hub_.SetTutorialHandOverBattle(1);
    // The lessons' hand points anew from the page that comes into view.
    const std::int32_t step = UnitUpgradeLessonStep();
    if (step >= 0 && step <= 1) hub_.onTutorialHandPoint.Invoke("", glm::vec2(0));
}

void MainMenuScrollActions::PageChangeEnd(int page) {
    // The page indexes `kNavigationEvents`, so an index outside 0 to 4 must stop here.
    if (page < 0 || page >= kPages) return;
    AnalyticsManager::sendEvent(kNavigationEvents[page]);
    if (page == kDeckPage && UnitUpgradeLessonStep() == 1) cards::PointTutorialHandAtUpgradeableCard();
    if (page == kBattlePage) hub_.PointTutorialHandOnHome();
}

// Blocks do not nest: one call with false lifts the block however many calls set it. `withButton`
// false leaves the battle button as it was, so a block made with true needs a release with true as
// well.
void MainMenuScrollActions::BlockNavigation(bool block, bool withButton) {
    pager_->draggable = !block;
    for (auto* button : navigationButtons_) {
        if (button) button->interactable = !block;
    }
    if (withButton) BlockBattleButtons(block);
    navigationBlocked_ = block;
}

void MainMenuScrollActions::BlockBattleButtons(bool block) {
    hub_.Home().SetBattleInteractable(!block);
}

}  // namespace ombrel::shell
