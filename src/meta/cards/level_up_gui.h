#pragma once
// The new player level: the badge's number turns from the old level into the new one under a
// white flash, the caption and the level's gold and cores fade in, then the close button. The
// server has granted the rewards already; closing flies exactly those into the top bar.

#include "engine/ui/screen.h"
#include "shell/menu_screen.h"

#include <cstdint>

namespace ombrel::ui {
class Image;
class Label;
}  // namespace ombrel::ui

namespace ombrel::cards {

class LevelUpGUI : public ui::Screen, public shell::MenuScreen {
public:
    LevelUpGUI();
    explicit LevelUpGUI(std::string layoutFile) : ui::Screen(std::move(layoutFile)) {}

    std::string_view HubName() const override { return "LevelUpGUI"; }
    void MyAwake(shell::MainMenuController& hub) override;
    void CloseFromBack() override { OpenGUI(false, 0, 0); }

    void MyAwake();
    // Opens with the level's rewards, or closes (the rewards of a closing call are ignored).
    void OpenGUI(bool open, std::int32_t coinReward, std::int32_t coreReward);
    void PlayAnimations();
    // Opens a moment later, once the upgrade itself has been seen.
    static constexpr float kDelayAfterUpgrade = 2.2f;
    void OpenAfter(float seconds, std::int32_t coinReward, std::int32_t coreReward);

    bool IsOpen() const;
    std::int32_t CoinReward() const { return coinReward; }
    std::int32_t CoreReward() const { return coreReward; }

protected:
    void OnWake() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    shell::MainMenuController* hub_ = nullptr;
    bool inited_ = false;
    std::int32_t coinReward = 0, coreReward = 0;
    std::int32_t level_ = 0;
    ui::Widget *Root = nullptr, *LevelUpBase = nullptr, *CoinCanvasGroup = nullptr,
               *CoreCanvasGroup = nullptr, *CloseCanvasGroup = nullptr, *Rays = nullptr;
    ui::Image *LevelUpWashedImage = nullptr, *Backdrop = nullptr;
    ui::Label *LevelText = nullptr, *LevelUpText = nullptr;
};

}  // namespace ombrel::cards
