#pragma once
// The season's clock and its end. Every menu counts down to the end of the season and writes the
// time left on the season pass; when the season is over the game restarts once and downloads the
// new one. On the first menus after a season change the ceremony plays: the new season's number
// and name, the league trophies counting up from the league's floor to what the reset left, the
// pass bank paid out in chunks, and the season chest opened.

#include "engine/ui/screen.h"
#include "protocol/card_replies.h"
#include "shell/menu_screen.h"

#include <cstdint>
#include <glm/vec4.hpp>

#include <string>
#include <utility>
#include <vector>

namespace ombrel::ui {
class Button;
class Image;
class Label;
}  // namespace ombrel::ui

namespace ombrel::progression {

// Days and hours while a day remains, hours and minutes below a day, "1m" in the last minute.
std::string SeasonTimeText(double seconds);
// The shown trophies' step toward the new count: at most `maxSteps` steps.
int TrophyStep(int from, int to, int maxSteps);

class SeasonsGUI : public ui::Screen, public shell::MenuScreen {
public:
    SeasonsGUI();
    explicit SeasonsGUI(std::string layoutFile);

    std::string_view HubName() const override { return "SeasonsGUI"; }
    void MyAwake(shell::MainMenuController& hub) override;
    void MyAwake();
    void CloseFromBack() override { OpenGUI(false); }

    void OpenGUI(bool open);
    bool IsOpen() const;
    double RemainingSeconds() const { return remainingTimeSeconds; }
    int ShownTrophies() const { return shownTrophies_; }
    // Trophies in the air of the count-up, for checks.
    int CupsInFlight() const;
    // An arrow between the badges is dimmed by the chase.
    bool ArrowsChasing() const;
    bool RestartAsked() const { return restartAsked_; }
    const std::string& TimeText() const { return timeText_; }

protected:
    void OnWake() override;
    void OnUpdate() override;

private:
    void SetData();
    void PlayTextAnimation();
    void PlayOpenAnimations();
    void StartResetCupsAnimation();
    void DecreaseCupsStep();
    void JumpCup(int shown);
    void ArrowsAnimation();
    void StopArrows();
    void FinishResetCupsAnimation();
    void PlayRewardAnimation();
    void FadeBank();
    void GetBankReward();
    void PayBankChunk(std::int32_t left);
    void FadeReward();
    void GetReward();
    void OnGetReward(bool success, protocol::ChestRewardOutputData contents);
    void ShowContinue(void (SeasonsGUI::*action)());

    ui::Widget *Root = nullptr, *SeasonEndCG = nullptr, *RewardsCG = nullptr, *OpenBadgeCG = nullptr,
               *CloseBadgeCG = nullptr, *BankCG = nullptr, *ChestGroup = nullptr, *Arrows = nullptr;
    ui::Label *SeasonEndNumber = nullptr, *SeasonEndName = nullptr, *OpenCups = nullptr, *CloseCups = nullptr;
    ui::Label *BankFillText = nullptr, *ChestLabel = nullptr;
    ui::Image *OpenBadgeImage = nullptr, *CloseBadgeImage = nullptr, *BankFillImg = nullptr;
    ui::Button *ContinueButton = nullptr, *CloseButton = nullptr;
    // Trophies that jump from the old badge onto the new one, one per step, in turn.
    std::vector<ui::Image*> MovingCups;
    ui::Widget* MovingCupsTarget = nullptr;
    std::vector<ui::Image*> arrows;  // in the chase's order
    glm::vec4 arrowWhite_{1.0f};
    bool arrowsRunning_ = false;
    std::size_t nextCup_ = 0;
    int cupJumps_ = 0;
    void (SeasonsGUI::*continueAction_)() = nullptr;

    double remainingTimeSeconds = 9999999;
    std::pair<std::int64_t, double> countedFrom_{0, 9999999};
    float maxAnimTime = 2;
    int maxSteps = 20;
    int shownTrophies_ = 0;
    bool restartAsked_ = false;
    bool inited_ = false;
    bool open_ = false;
    bool chestAsked_ = false;
    std::string timeText_;
};

}  // namespace ombrel::progression
