/*
 * Drives the home page's battle button and its searching state on widgets looked up in the layout.
 * `MyAwake` gives them their resting look and finds the widget that slides; `SetButtonsCallbacks`
 * hooks up the presses. A press does not start the searching look itself: it runs the caller's
 * callback, and the look follows `ShowSearchingOpponentScreen` and `HideSearchingScreen`, which
 * mirror each other, so what one changes the other has to put back. `Update` supplies the clock
 * that both the start of a search and its running count read.
 */
#include "shell/main_menu_gui.h"

#include "core/log.h"
#include "engine/text/localization.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_library.h"
#include "shell/game_services.h"

#include <cmath>

namespace ombrel::shell {
namespace {

constexpr glm::vec4 kWhite{1.0f};
// The searching battle button turns pale with a deep red caption: red on the red button read as
// one blot.
constexpr glm::vec4 kCancelRed{0.86f, 0.16f, 0.12f, 1.0f};

// The battle button's looks, at rest and held, for a battle and for cancelling a search.
constexpr const char* BattleBtnImage = "ui/button_amber";
constexpr const char* BattleBtnPressedImage = "ui/button_amber_pressed";
constexpr const char* CancelSearchBtnImage = "ui/button";
constexpr const char* CancelSearchBtnPressedImage = "ui/button_pressed";

std::string Term(std::string_view key) {
    return engine::Localization::Instance().Get(key);
}

}  // namespace

MainMenuGUI::MainMenuGUI(const ui::Layout& layout, engine::Tweens& tweens, const Lifetime& owner)
    : tweens_(tweens), owner_(owner) {
    btnBattle_ = &layout.Get<ui::Button>("BtnBattle");
    btnBattleHorde_ = &layout.Get<ui::Button>("BtnBattleHorde");
    btnTestBattle_ = {&layout.Get<ui::Button>("BtnTestBattle")};
    // Searched for inside the battle button, so `btnBattle_` has to be set first.
    txtButton_ = btnBattle_->Find<ui::Label>("Label");
    txtTopSearchingOpponent_ = &layout.Get<ui::Label>("TxtTopSearchingOpponent");
    chestPanel_ = &layout.Get<ui::Widget>("ChestPanel");
    searchTimerText_ = &layout.Get<ui::Label>("EventTimerText");
}

void MainMenuGUI::MyAwake() {
    // The searching state slides the button's parent, not the button. Without a parent only the
    // slide is skipped; captions, sprites and timer still change.
    battleButtonRect_ = btnBattle_->Parent();
    if (!battleButtonRect_)
        log::Error("Unassigned reference to BtnBattle in MainMenuGUI. Assign in the inspector.");
    txtButton_->SetText(Term("MainMenusTexts/battle"));
    btnBattle_->sprite = BattleBtnImage;
    btnBattle_->pressedSprite = BattleBtnPressedImage;
    txtTopSearchingOpponent_->alpha = 0;
    searchTimerText_->SetActive(false);
    UpdateHordeButton();
}

void MainMenuGUI::UpdateHordeButton() {
    auto& services = GameServices::Instance();
    const auto& info = services.Player().playerInfo;
    const auto& horde = services.Meta().HordeConfig;
    // All conditions must hold, and the pointers are tested before they are read, so the button
    // stays hidden while the player's data or the horde settings are absent. Tutorial step 5 still
    // hides it; step 6 is the first that can show it.
    btnBattleHorde_->SetActive(info && info->TutorialStep > 5 && services.Player().playerHorde && horde &&
                               horde->HordeModeEnabled);
}

void MainMenuGUI::SetButtonsCallbacks(std::function<void()> battle, std::function<void()> practice) {
    battle_ = std::move(battle);
    practice_ = std::move(practice);
    btnBattle_->onClick.Add(owner_, [this] {
        // The flag swallows the press even if `SetBattleInteractable(true)` lights the button
        // again during the rest.
        if (battleResting_) return;
        // A second press within half a second is the same press.
        battleResting_ = true;
        btnBattle_->interactable = false;
        tweens_
            .Call(owner_, kBattleButtonRestSeconds,
                  [this] {
                      battleResting_ = false;
                      btnBattle_->interactable = true;
                  })
            .SetUnscaled();
        if (battle_) battle_();
    });
    for (auto* button : btnTestBattle_) {
        button->onClick.Add(owner_, [this] {
            // The stored callback is read at the press, so an empty one makes the press do
            // nothing.
            if (practice_) practice_();
        });
    }
}

void MainMenuGUI::SetBattleInteractable(bool interactable) {
    btnBattle_->interactable = interactable;
}

void MainMenuGUI::EnableStandardMenu() {
    UpdateHordeButton();
}

void MainMenuGUI::FadeGroup(ui::Widget& group, bool in) {
    tweens_.Fade(engine::TweenOwner(owner_), group, in ? 1.0f : 0.0f, defaultUIAnimationTransitionTime)
        .SetUnscaled();
    // Switches at once rather than at the end of the fade, so a panel on its way out already lets
    // presses through.
    group.blocksPointer = in;
}

void MainMenuGUI::ShowSearchingOpponentScreen(int) {
    // The start is the time of the latest `Update`, so it lies on the same clock as the `now` it
    // is later subtracted from.
    searchTimer_ = now_;
    searchActive_ = true;
    if (battleButtonRect_) {
        tweens_
            .Move(engine::TweenOwner(owner_), *battleButtonRect_,
                  {battleButtonRect_->rect.position.x, BattleButtonSearchPosY},
                  defaultUIAnimationTransitionTime)
            .SetUnscaled();
    }
    btnBattle_->sprite = CancelSearchBtnImage;
    btnBattle_->pressedSprite = CancelSearchBtnPressedImage;
    btnBattleHorde_->SetActive(false);
    txtButton_->SetText(Term("MainMenusTexts/cancel"));
    txtButton_->color = kCancelRed;
    tweens_
        .Fade(engine::TweenOwner(owner_), *txtTopSearchingOpponent_, 1.0f, defaultUIAnimationTransitionTime)
        .SetUnscaled();
    FadeGroup(*chestPanel_, false);
    searchTimerText_->SetText("0");
    searchTimerText_->SetActive(!shieldShowsTimer_);
}

void MainMenuGUI::SetShieldShowsTimer(bool shows) {
    shieldShowsTimer_ = shows;
    // Both flags count here, so the shield may appear or go before or during a search and the
    // label still ends up right.
    searchTimerText_->SetActive(searchActive_ && !shows);
}

void MainMenuGUI::HideSearchingScreen() {
    searchActive_ = false;
    if (battleButtonRect_) {
        tweens_
            .Move(engine::TweenOwner(owner_), *battleButtonRect_,
                  {battleButtonRect_->rect.position.x, BattleButtonDefaultPosY},
                  defaultUIAnimationTransitionTime)
            .SetUnscaled();
    }
    // Asks the conditions again instead of simply showing the button, since the horde battle may
    // not be open to this player.
    UpdateHordeButton();
    btnBattle_->sprite = BattleBtnImage;
    btnBattle_->pressedSprite = BattleBtnPressedImage;
    txtButton_->SetText(Term("MainMenusTexts/battle"));
    txtButton_->color = kWhite;
    tweens_
        .Fade(engine::TweenOwner(owner_), *txtTopSearchingOpponent_, 0.0f, defaultUIAnimationTransitionTime)
        .SetUnscaled();
    FadeGroup(*chestPanel_, true);
    searchTimerText_->SetActive(false);
}

int MainMenuGUI::SearchSeconds(double started, double now) {
    // A start later than `now` counts as 0. Started at 10.0 with `now` at 75.5, 65.5 seconds have
    // passed, fmod leaves 5.5 and the label reads 5.
    return static_cast<int>(std::fmod(std::max(0.0, now - started), 60.0));
}

void MainMenuGUI::Update(double now) {
    // Kept outside a search too, because the next search takes its start from it.
    now_ = now;
    if (searchActive_) searchTimerText_->SetText(std::to_string(SearchSeconds(searchTimer_, now)));
}

}  // namespace ombrel::shell
