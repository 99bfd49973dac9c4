#pragma once
// The hub of the menus. It holds every screen of the menus and sets each up once, in one fixed
// order, when the menus start (screens never set themselves up); it keeps one open flag per pop-up
// so that the back key closes the topmost one; it drives the loading bar while the menus are
// rebuilt after a battle; and it offers what many screens share: refresh from the player store,
// clear every selection, point the tutorial hand at the battle button, show a rewarded advert.
//
// Everything it schedules (the delayed loading-screen steps, the rewards) belongs to it and ends
// with the menus, so nothing runs against a scene that has gone. A set-up that fails shows the
// critical pop-up and leaves the hub inert: no screen that was not set up is ever stepped.

#include "core/callback_list.h"
#include "engine/scene/handle.h"
#include "engine/scene/singleton.h"
#include "engine/ui/screen.h"
#include "shell/screen_shape.h"

#include <glm/vec2.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ombrel::match {
class TutorialHand;
}

namespace ombrel::shell {

class BotBarGUI;
class BarGUI;
class MainMenuGUI;
class MainMenuScrollActions;
class MenuScreen;
class MessagingGUI;
class SettingsGUI;
class RewardedAds;
class TutorialProgressView;
enum class E_RewardedVideoType;

class MainMenuController : public ui::Screen, public engine::Singleton<MainMenuController> {
public:
    // The order in which the hub sets the menus' screens up; screens not in the scene are skipped.
    static const std::vector<std::string_view>& SetUpOrder();
    static constexpr int k_tutorialBattles = 5;
    static constexpr float kResultLoadingSeconds = 1.5f;

    MainMenuController();
    ~MainMenuController() override;

    // Open flags, read by the back key.
    bool isOpenChestOpened = false, isMessagingOpened = false, isLevelUpOpened = false,
         isSeasonsOpened = false, isSeasonPassOpened = false, isUnitInfoOpened = false,
         isMedalInfoOpened = false, isPlayerInfoOpened = false, isArenaInfoOpened = false,
         isLeaderboardOpened = false, isHistoryOpened = false, isHordeLeaderboardOpened = false,
         isHordesOpened = false, isTopHistoryOpened = false, isSpecificHistoryOpened = false,
         isShopPurchasesOpened = false, isSettingsOpened = false, isContentCreatorOpened = false,
         isChestPopUpOpened = false, isQuestsOpened = false, isEmailOpened = false, isCommsOpened = false,
         isSquadInfoOpened = false, isSquadFriendlyInfoOpened = false, isSquadRequestCardsOpened = false,
         isCardsReceivedOpen = false;
    // A special offer's open information panel; the back key closes it first.
    std::function<void()> OpenedInfoTab;
    int currentScreen = 2;

    MainMenuGUI& Home() { return *home_; }
    MainMenuScrollActions& MainMenuScroll() { return *scroll_; }
    BotBarGUI& BotBar() { return *botBar_; }
    BarGUI& TopBar() { return *topBar_; }
    MessagingGUI* Messaging() const { return messaging_; }
    SettingsGUI* Settings() const { return settings_; }
    MenuScreen* Screen(std::string_view hubName) const;
    // Where a page's screen places its content, and where the home page's chest slots and the
    // header's currency counters go.
    ui::Widget& PageContent(int page);
    ui::Widget& Place(std::string_view name);

    void RefreshAllData();
    // Lets go of every selection of the menus: the deck page's card and its use or swap, context
    // menus, the squad's card request, chest tooltips, the horde's badge pop-up and equip mode.
    // A press on the menus' empty space calls it, and so do screens as they open.
    void UnselectEverything();
    // The screens that hold a selection listen here.
    CallbackList<> onUnselectEverything;
    CallbackList<> onDeckSelectionCleared;
    void ClearDeckSelection() { onDeckSelectionCleared.Invoke(); }
    // Keeps at most one chest tooltip open; with none given, closes them all.
    void CloseAllChestPopups();
    // The menus' pointing hand is told where to point: a widget and an offset; no widget hides it.
    CallbackList<const std::string&, glm::vec2> onTutorialHandPoint;
    void SetTutorialHandOverBattle(float delay);
    // On the home page the card upgrade lesson points to the deck page, and the chest lesson at
    // the first chest while it waits.
    void PointTutorialHandOnHome();
    void ShowRewardedAd(std::function<void()> action, E_RewardedVideoType rewardedVideoType);
    void NavigateBack();
    ScreenShape GetAspectRatio() const;
    void OnBattleButtonClick();
    void OnTestBattleButtonClick();
    void SearchingForOpponent();
    void CancelSearch();
    void GoToPage(int page);
    // The shop page, scrolled to its core packs: where a player short of cores is sent.
    void GoToShopCores();

    // The rewards of the last battle and the end of the tutorial.
    void PreCheckBattleRewards();
    void CheckBattleRewards();
    void CheckTutorialProgress(int playerTutorialStep);
    void TutorialCompleted();
    void TutorialCompletedAnimationFinished();
    void TransitionToStandardMenu();
    bool TutorialFinishedHere() const { return tutorialFinished_; }

    bool SetUpFailed() const { return setUpFailed_; }
    const std::vector<std::string>& SetUpJournal() const { return setUpJournal_; }
    // The loading-bar percentage of the result loading at a time since the menus started.
    static std::optional<int> ResultLoadingPercent(float seconds);

protected:
    void OnWake() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void SetUp();
    void StartMenus();
    void ChooseDeckLayout(int aspectRatio);
    void StepResultLoading();
    // Offer chests the server holds for the player, unopened, open one after another.
    void OpenQueuedChests();
    // A target that has only just been shown (a pop-up opening, a card's buttons growing, a page
    // sliding in) is laid out over the next frames, so the hand follows it for a moment.
    void PointHand(const std::string& target, glm::vec2 offset);
    void FollowHandTarget();
    static constexpr double kHandSettleSeconds = 1.0;
    engine::Handle<match::TutorialHand> hand_;
    std::string handTarget_;
    glm::vec2 handOffset_{0};
    double handFollowUntil_ = -1;

    std::unique_ptr<BotBarGUI> botBar_;
    std::unique_ptr<BarGUI> topBar_;
    std::unique_ptr<MainMenuGUI> home_;
    std::unique_ptr<MainMenuScrollActions> scroll_;
    MessagingGUI* messaging_ = nullptr;
    SettingsGUI* settings_ = nullptr;
    std::map<std::string, MenuScreen*, std::less<>> screens_;
    std::vector<std::string> setUpJournal_;
    float loadingTimer_ = 0;
    bool setUpFailed_ = false;
    bool setUpDone_ = false;
    bool tutorialFinished_ = false;
    RewardedAds* rewardedAds_ = nullptr;
    TutorialProgressView* tutorial_ = nullptr;
};

}  // namespace ombrel::shell
