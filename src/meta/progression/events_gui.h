#pragma once
// The events page: while an event runs, its picture, name and rules, a ladder of eight wins each
// opening a reward tile, three loss marks, and the battle, reset and advert buttons; between
// events, the next event's picture and a countdown. The page counts down to the end of the event
// (or to the next one) and downloads the events state once more when it runs out. After an event
// battle it first shows the ladder as it was, then plays the win or the loss.

#include "backend/backend_manager.h"
#include "engine/ui/screen.h"
#include "meta/progression/reward_track.h"
#include "protocol/progress_records.h"
#include "protocol/world_records.h"
#include "shell/menu_screen.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ombrel::ui {
class Button;
class Image;
class Label;
}  // namespace ombrel::ui

namespace ombrel::progression {

// The countdown's words: whole hours (24 to a day) and minutes, or "1m" in the last minute.
std::string EventTimeText(double seconds);

class EventsGUI : public ui::Screen, public shell::MenuScreen, public RewardTrackOwner {
public:
    static constexpr int kLadder = 8;
    static constexpr int kLosses = 3;

    EventsGUI();
    explicit EventsGUI(std::string layoutFile);
    ~EventsGUI() override;

    std::string_view HubName() const override { return "EventsGUI"; }
    void MyAwake(shell::MainMenuController& hub) override;
    void MyAwake();
    void PlayBattleRewards(const shell::BattleRewards& rewards) override;

    void InitEvents();
    bool LockedEvents() const { return !unlocked; }
    void UnlockEvents();
    void EnableGoldCTA(bool enable);
    int GetSecondsForNextEvent() const;
    void PlayVictory();
    void PlayDefeat();

    void OnBattleButtonClick();
    // While a battle is searched the page fades to the search: the event's battle button, now
    // the way to cancel it, under the searching caption and the seconds searched so far.
    void ShowSearching(bool searching);
    bool Searching() const { return searching_; }
    static std::string SearchTimerText(double seconds);
    void OnRetryButtonClick();
    void RemoveDefeatButtonAction();

    void OnRewardCollected(bool success, const protocol::EventRewardOutputData& reply,
                           EventRewardContainer& tile) override;

    // Seen by the tests and the hub.
    double RemainingSeconds() const { return remainingSeconds; }
    EventRewardContainer& Tile(int i) { return *EventRewardsContainers.at(static_cast<std::size_t>(i)); }
    int ShownLossMarks() const;
    bool EventsCheckDone() const { return eventsCheckDonde; }

protected:
    void OnWake() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void InitEnabled();
    void InitDisabled();
    void CheckEnableAdButton();
    void PreCheckBattleResult();
    void ShowLossMarks(int losses);
    void SetProgress(int wins);
    void RetryEventAction();
    void RemoveDefeat();
    void OnEventsDynamicDataReceived(const backend::Document& data);
    void WatchPage();
    const protocol::PlayerEvents* Events() const;
    const protocol::EventsDynamicData* State() const;

    ui::Widget *lockedGO = nullptr, *DisabledLayout = nullptr, *EnabledLayout = nullptr,
               *EventPanel = nullptr;
    ui::Label *screenText2 = nullptr, *NextEventTime = nullptr, *ExpiringEventTime = nullptr;
    ui::Label *EventName = nullptr, *EventDescription = nullptr, *EventProgressText = nullptr;
    ui::Image *NextEventImage = nullptr, *CurrentEventImage = nullptr, *EventProgressFillImage = nullptr;
    ui::Button *BattleButton = nullptr, *RetryButton = nullptr, *RemoveDefeatButton = nullptr;
    ui::Widget* EventsGoldCTA = nullptr;
    ui::Widget *EventSearchCanvasGroup = nullptr, *EventSearchButtonPlace = nullptr, *EventButtons = nullptr;
    ui::Label *EventTimerText = nullptr, *EventNameSearch = nullptr;
    ui::Image* CurrentEventImageSearch = nullptr;
    bool searching_ = false;
    double searchStarted_ = 0;
    std::vector<std::unique_ptr<EventRewardContainer>> EventRewardsContainers;
    std::vector<ui::Widget*> DefeatImages;
    std::unique_ptr<ClaimChain> chain_;
    shell::MainMenuController* hub_ = nullptr;
    int lastPage_ = -1;

    bool unlocked = false;
    bool eventsCheckDonde = false;
    bool restarting = false;
    bool downloadFailed_ = false;  // the last download brought nothing
    bool inited_ = false;
    // Double: a float loses the frame time against days of seconds.
    double remainingSeconds = 0;
    std::pair<std::int64_t, double> countedFrom_{0, 0};  // when the countdown was set, and to what
};

}  // namespace ombrel::progression
