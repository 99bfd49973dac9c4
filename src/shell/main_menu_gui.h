#pragma once
// The home page: the battle button, the practice button, the horde battle button, the chest
// panel above the battle button, and the searching state the battle button enters while the
// match launcher looks for a rival (the button turns into a red cancel button and a timer runs).

#include "core/lifetime.h"

#include <functional>
#include <vector>

namespace ombrel::engine {
class Tweens;
}
namespace ombrel::ui {
class Button;
class Label;
class Layout;
class Widget;
}  // namespace ombrel::ui

namespace ombrel::shell {

class MainMenuGUI {
public:
    static constexpr float BattleButtonDefaultPosY = 160.0f;
    static constexpr float BattleButtonSearchPosY = 44.0f;
    static constexpr float defaultUIAnimationTransitionTime = 0.18f;
    static constexpr float kBattleButtonRestSeconds = 0.5f;

    MainMenuGUI(const ui::Layout& layout, engine::Tweens& tweens, const Lifetime& owner);

    void MyAwake();
    void SetButtonsCallbacks(std::function<void()> battle, std::function<void()> practice);
    void EnableStandardMenu();
    void ShowSearchingOpponentScreen(int averageSearchingTime);
    void HideSearchingScreen();
    // Every frame: the search timer.
    void Update(double now);

    bool SearchActive() const { return searchActive_; }
    // The arena shield shows the search's seconds while it is on the page; the home page's own
    // count stands in only without one, so the seconds never show twice.
    void SetShieldShowsTimer(bool shows);
    ui::Button& BtnBattle() const { return *btnBattle_; }
    void SetBattleInteractable(bool interactable);
    // Whole seconds of the running search, modulo a minute.
    static int SearchSeconds(double started, double now);

private:
    void UpdateHordeButton();
    void FadeGroup(ui::Widget& group, bool in);

    engine::Tweens& tweens_;
    const Lifetime& owner_;
    ui::Button* btnBattle_ = nullptr;
    ui::Widget* battleButtonRect_ = nullptr;
    ui::Button* btnBattleHorde_ = nullptr;
    std::vector<ui::Button*> btnTestBattle_;
    ui::Label* txtButton_ = nullptr;
    ui::Label* txtTopSearchingOpponent_ = nullptr;
    // The chest bar above the battle button: the free chest, the slots and the victory chest.
    ui::Widget* chestPanel_ = nullptr;
    ui::Label* searchTimerText_ = nullptr;
    std::function<void()> battle_;
    std::function<void()> practice_;
    double searchTimer_ = 0;
    double now_ = 0;
    bool searchActive_ = false;
    bool shieldShowsTimer_ = false;
    bool battleResting_ = false;
};

}  // namespace ombrel::shell
