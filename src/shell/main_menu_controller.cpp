/*
 * Builds the menus' bars, home page and page scroller on waking, then on start finds the screens,
 * sets them up in order and plays what the last battle left behind. The session's last battle
 * result steers the start: with a load pending, the per-frame update drives the loading bar and
 * then hands out the rewards; otherwise timers finish the loading screen. The end of the tutorial
 * runs as a chain of delayed calls, each starting the next. Per-frame work other than the tutorial
 * hand's waits until set-up has succeeded, and back presses are resolved against the open flags
 * that the screens share through this object.
 */
#include "shell/main_menu_controller.h"

#include "core/lifetime.h"
#include "core/log.h"
#include "data/player_db.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/settings/settings.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_library.h"
#include "engine/ui/pager.h"
#include "match/tutorial_hand.h"
#include "meta/cards/chest_slots_gui.h"
#include "meta/cards/mini_chest_popup.h"
#include "meta/cards/open_chest_gui.h"
#include "meta/cards/shop_purchases_gui.h"
#include "meta/progression/events_gui.h"
#include "meta/progression/hordes_gui.h"
#include "meta/progression/season_pass_gui.h"
#include "shell/analytics_manager.h"
#include "shell/audio_manager.h"
#include "shell/bar_gui.h"
#include "shell/deactivated_on_start.h"
#include "shell/game_services.h"
#include "shell/loading_screen_gui.h"
#include "shell/main_menu_gui.h"
#include "shell/main_menu_scroll_actions.h"
#include "shell/match_launch.h"
#include "shell/menu_screen.h"
#include "shell/messaging_gui.h"
#include "shell/push_notification_manager.h"
#include "shell/rewarded_ads.h"
#include "shell/settings_gui.h"
#include "social/player_name_gui.h"

namespace ombrel::shell {
namespace {

// The back key's order after the message pop-up: the first open screen of this list closes. The
// creator pop-up opens over the profile, so it comes before it.
struct BackStep {
    // A pointer to member, so one loop in NavigateBack can test and clear the flags of whichever
    // controller it runs on.
    bool MainMenuController::*flag;
    // The hub name to look up, optionally followed by a point and the part of that screen the flag
    // stands for. NavigateBack cuts the suffix off before the lookup.
    std::string_view screen;
};
// The first raised flag wins, so a pop-up that can open over another must stand before it. The
// chest opening and the message pop-up have flags too but no entry here, because NavigateBack
// treats them apart.
constexpr BackStep kBackSteps[] = {
    {&MainMenuController::isLevelUpOpened, "LevelUpGUI"},
    {&MainMenuController::isSeasonsOpened, "SeasonsGUI"},
    {&MainMenuController::isSeasonPassOpened, "SeasonPassGUI"},
    {&MainMenuController::isUnitInfoOpened, "UnitInfoGUI"},
    {&MainMenuController::isMedalInfoOpened, "MedalInfoGUI"},
    {&MainMenuController::isContentCreatorOpened, "ContentCreatorGUI"},
    {&MainMenuController::isPlayerInfoOpened, "ProfileGUI"},
    {&MainMenuController::isArenaInfoOpened, "ArenaInfoGUI"},
    {&MainMenuController::isLeaderboardOpened, "LeaderboardGUI"},
    {&MainMenuController::isHistoryOpened, "HistoryGUI"},
    {&MainMenuController::isHordeLeaderboardOpened, "HordeLeaderboardGUI"},
    {&MainMenuController::isHordesOpened, "HordesGUI"},
    {&MainMenuController::isTopHistoryOpened, "TopHistoryGUI"},
    {&MainMenuController::isSpecificHistoryOpened, "SpecificHistoryGUI"},
    {&MainMenuController::isShopPurchasesOpened, "ShopPurchasesGUI"},
    {&MainMenuController::isSettingsOpened, "SettingsGUI"},
    {&MainMenuController::isChestPopUpOpened, "ChestPopUpGUI"},
    {&MainMenuController::isQuestsOpened, "QuestsGUI"},
    {&MainMenuController::isEmailOpened, "EmailGUI"},
    {&MainMenuController::isCommsOpened, "CommunityGUI"},
    {&MainMenuController::isSquadInfoOpened, "SquadInfoGUI"},
    {&MainMenuController::isSquadFriendlyInfoOpened, "YourClanGUI.FriendBattleInfo"},
    {&MainMenuController::isSquadRequestCardsOpened, "YourClanGUI.RequestCards"},
    {&MainMenuController::isCardsReceivedOpen, "CardsReceivedGUI"},
};

// Whether a screen's layout is drawn above another's.
bool DrawnAbove(MenuScreen* upper, MenuScreen* lower) {
    // MenuScreen does not itself give a layout, so both are cross-cast to ui::Screen. If either is
    // null or not a ui::Screen the answer is false, as it is when the two orders are equal.
    auto* up = dynamic_cast<ui::Screen*>(upper);
    auto* down = dynamic_cast<ui::Screen*>(lower);
    return up != nullptr && down != nullptr && up->GetLayout().Root().order > down->GetLayout().Root().order;
}

// These two pop-ups block navigation themselves, so the block must not keep them open.
bool ClosesWhileBlocked(std::string_view screen) {
    // Matches the entries of kBackSteps that name a part of the squad screen. The point in the
    // prefix matters: a plain "YourClanGUI" would not match.
    return screen.starts_with("YourClanGUI.");
}

}  // namespace

// The same order serves three passes: set-up, the preparation for battle rewards and their
// playing. Moving a name therefore also changes when its rewards play. The views point at string
// literals, so they stay valid for the whole run.
const std::vector<std::string_view>& MainMenuController::SetUpOrder() {
    static const std::vector<std::string_view> order = {"ArenaInfoGUI",
                                                        "ChestPopUpGUI",
                                                        "ChestSlotsGUI",
                                                        "CurrenciesRewardGUI",
                                                        "DeckMenuGUI",
                                                        "MainMenuGUI",
                                                        "PlayerNameGUI",
                                                        "ContentCreatorGUI",
                                                        "ProfileGUI",
                                                        "UnitInfoGUI",
                                                        "SettingsGUI",
                                                        "LeaderboardGUI",
                                                        "HordeLeaderboardGUI",
                                                        "HistoryGUI",
                                                        "TopHistoryGUI",
                                                        "MessagingGUI",
                                                        "LevelUpGUI",
                                                        "ShopPurchasesGUI",
                                                        "ClansGUI",
                                                        "FriendsGUI",
                                                        "EventsGUI",
                                                        "OpenChestGUI",
                                                        "QuestsGUI",
                                                        "EmailGUI",
                                                        "SeasonsGUI",
                                                        "SeasonPassGUI",
                                                        "YourClanGUI",
                                                        "RewardedAds",
                                                        "CommunityGUI",
                                                        "SquadInfoGUI",
                                                        "CardsReceivedGUI",
                                                        "MedalInfoGUI",
                                                        "HordesGUI",
                                                        "UIAnimationsSynchronizerGUI"};
    return order;
}

// Both are defined here, where the bar, home and scroller types are complete. The header only
// declares them, and a unique_ptr cannot destroy an incomplete type.
MainMenuController::MainMenuController() = default;
MainMenuController::~MainMenuController() = default;

// Builds the parts that need only the layout. Looking for other screens is left to SetUp, so
// settings_, messaging_ and the screen map are still empty after this.
void MainMenuController::OnWake() {
    // Before a double colon, name lookup ignores functions, so this is the base class and not this
    // class's own Screen method.
    Screen::OnWake();
    ReplaceInPlace();
    const ui::Layout& layout = GetLayout();
    botBar_ = std::make_unique<BotBarGUI>(layout, Tweening(), Life());
    topBar_ = std::make_unique<BarGUI>(layout.Get<ui::Widget>("TopBar"), layout.Number("TopBarSlide"), false,
                                       Tweening(), Life());
    home_ = std::make_unique<MainMenuGUI>(layout, Tweening(), Life());
    // The scroller takes a reference to the bottom bar, so the bar has to be made first.
    scroll_ = std::make_unique<MainMenuScrollActions>(*this, layout, *botBar_);
    // The pages' empty space lets go of what is selected.
    layout.Root().services.deselectAll = [this] { UnselectEverything(); };
    Get<ui::Button>("SettingsButton").onClick.Add(Life(), [this] {
        AudioManager::Instance().PlayOneShot(protocol::E_UISound::BUTTON_PRESSED, 0.4f);
        // settings_ is filled in SetUp and stays null if the scene has no settings screen; a press
        // then only makes its sound.
        if (settings_) settings_->OpenAnimation(true);
    });
}

void MainMenuController::OnDestroy() {
    LeavePlace();
    Screen::OnDestroy();
}

// Returns null for a name that was not found in the scene, and for every name until SetUp has
// filled the map, so callers test the result. The map's transparent comparison lets a string_view
// be looked up without building a string.
MenuScreen* MainMenuController::Screen(std::string_view hubName) const {
    auto it = screens_.find(hubName);
    return it == screens_.end() ? nullptr : it->second;
}

// Valid only after OnWake, which makes the scroller.
ui::Widget& MainMenuController::PageContent(int page) {
    return scroll_->PageContent(page);
}
ui::Widget& MainMenuController::Place(std::string_view name) {
    return Get<ui::Widget>(name);
}

// Not a plain getter: each call also sends an analytics event. SetUp calls it once and keeps the
// rate in the session for others to read.
ScreenShape MainMenuController::GetAspectRatio() const {
    const glm::ivec2 size = GetWorld().Input().ScreenSize();
    const ScreenShape shape = ScreenShapeOf(static_cast<float>(size.x), static_cast<float>(size.y));
    AnalyticsManager::sendEvent("APP_SET_ASPECT_RATIO",
                                {{"width/height", AnalyticsManager::Text(shape.ratio)},
                                 {"rate", AnalyticsManager::Text(shape.rate)},
                                 {"rateString", std::string(shape.label)}});
    return shape;
}

// Keeps the deck page made for this screen shape and destroys the other two. Rate 0 keeps 4:3,
// rate 1 keeps 16:9 and any other value falls to 18:9; with 1, the 4:3 and 18:9 pages go.
void MainMenuController::ChooseDeckLayout(int aspectRatio) {
    const std::string kept = aspectRatio == 0   ? "DeckMenuGUI_4:3"
                             : aspectRatio == 1 ? "DeckMenuGUI_16:9"
                                                : "DeckMenuGUI_18:9";
    for (const char* name : {"DeckMenuGUI_4:3", "DeckMenuGUI_16:9", "DeckMenuGUI_18:9"}) {
        if (name == kept) continue;
        if (auto* other = Object().FindDescendant(name)) other->Destroy();
    }
}

// The order of the steps matters. The deck page is chosen before the screens are collected, the
// screens are all collected before the first is set up, and the start-up timers come last, so an
// exception on the way leaves them unscheduled.
void MainMenuController::SetUp() {
    auto& services = GameServices::Instance();
    services.Session().aspectRatio = GetAspectRatio().rate;
    if (auto* hidden = Object().Get<DeactivatedOnStart>()) hidden->MyAwake();
    if (auto* notifications = PushNotificationManager::Find()) notifications->Init();
    ChooseDeckLayout(services.Session().aspectRatio);
    for (auto* screen : GetWorld().FindAll<MenuScreen>(engine::Include::Hidden)) {
        // The deck pages of the other screen shapes are on their way out; the one kept answers.
        const auto* component = dynamic_cast<const engine::Component*>(screen);
        // The deck pages share one place in the map, where a later find overwrites an earlier one.
        // Without this test a page about to be destroyed could take the name and leave a dangling
        // pointer.
        if (component != nullptr && component->Object().DestroyPending()) continue;
        screens_[std::string(screen->HubName())] = screen;
    }
    // Fetched before the set-up loop, so a screen may already ask the hub for them from its own
    // MyAwake.
    messaging_ = MessagingGUI::Find();
    settings_ = GetWorld().FindFirst<SettingsGUI>(engine::Include::Hidden);
    for (std::string_view name : SetUpOrder()) {
        // The home page is owned by this class and its MyAwake takes no hub, so it is called
        // directly rather than through the map.
        if (name == "MainMenuGUI") {
            home_->MyAwake();
            setUpJournal_.emplace_back(name);
            continue;
        }
        if (auto* screen = Screen(name)) {
            // The whole map is filled by now, so a screen can find any other here, but those later
            // in the order have not been set up yet.
            screen->MyAwake(*this);
            // Written after MyAwake returns, so when one throws, the last entry names the last
            // screen that succeeded.
            setUpJournal_.emplace_back(name);
        }
    }
    // The hand of the menus' lessons, drawn above every page and pop-up.
    if (auto* hand = GetWorld().FindFirst<match::TutorialHand>(engine::Include::Hidden)) {
        hand_ = hand;
        onTutorialHandPoint.Add(
            Life(), [this](const std::string& target, glm::vec2 offset) { PointHand(target, offset); });
    }
    rewardedAds_ = dynamic_cast<RewardedAds*>(Screen("RewardedAds"));
    tutorial_ = GetWorld().FindFirst<TutorialProgressView>(engine::Include::Hidden);
    // No battle result is waiting, so nothing in OnUpdate will move the loading bar. These timers
    // do it instead: full at 1.35 s, hidden from 2 s, then queued chests and the hand at 3 s. With
    // a result pending, StepResultLoading takes over that work.
    if (!services.Session().LastBattleResult.LoadPending) {
        Tweening()
            .Call(*this, 1.35f,
                  [] {
                      if (auto* loading = LoadingScreenGUI::Find()) loading->SetLoadAmount(100);
                  })
            .SetUnscaled();
        Tweening()
            .Call(*this, 2.0f,
                  [] {
                      if (auto* loading = LoadingScreenGUI::Find()) loading->SetActive(false);
                  })
            .SetUnscaled();
        // Offer chests bought but not yet opened, as after a quit during an opening, open now.
        Tweening().Call(*this, 3.0f, [this] { OpenQueuedChests(); }).SetUnscaled();
        SetTutorialHandOverBattle(3);
    }
    if (services.Player().HasSeasonChanged && Screen("SeasonsGUI")) scroll_->BlockNavigation(true, true);
}

// Does nothing without shop data, with an empty queue, or while a chest opening is already on
// screen, so an opening in progress is not started over.
void MainMenuController::OpenQueuedChests() {
    const auto& shop = GameServices::Instance().Player().playerShop;
    if (!shop || shop->QueuedOfferChests.empty() || isOpenChestOpened) return;
    if (auto* opening = dynamic_cast<cards::OpenChestGUI*>(Screen("OpenChestGUI")))
        opening->CheckQueuedChests(nullptr);
}

void MainMenuController::OnStart() {
    try {
        SetUp();
        // Set only once SetUp has returned. OnUpdate tests it before touching the screens, which
        // keeps half-built menus from being stepped.
        setUpDone_ = true;
    } catch (const std::exception& error) {
        setUpFailed_ = true;
        // Menus that could not be set up would look whole and do nothing: the player is told, with
        // the critical pop-up and its support links, rather than left in front of them.
        GameServices::Instance().Backend().SendEmailError("MAIN MENU", error.what(), true);
        // Neither usual way of hiding the loading screen can be relied on here: the timers may not
        // have been scheduled, and OnUpdate stops before StepResultLoading. Left up, it would stay
        // over the pop-up.
        if (auto* loading = LoadingScreenGUI::Find()) loading->SetActive(false);
        return;
    }
    StartMenus();
}

// Runs once, after a successful set-up. The tutorial check reads the last battle result, so it has
// to come before CheckBattleRewards clears it, which happens about 2.5 s later when a result is
// loading.
void MainMenuController::StartMenus() {
    AudioManager::Instance().PlayBackground(protocol::E_BackgroundMusic::BG_MENU, true, false);
    // The battle and overtime tracks are long; begun now (when the start-up has not already), they
    // start in the battle without a stall.
    AudioManager::Instance().PrepareBackground(protocol::E_BackgroundMusic::BG_BATTLE);
    AudioManager::Instance().PrepareBackground(protocol::E_BackgroundMusic::BG_SUDDENDEATH);
    scroll_->Start();
    home_->SetButtonsCallbacks([this] { OnBattleButtonClick(); }, [this] { OnTestBattleButtonClick(); });
    auto& services = GameServices::Instance();
    const auto& info = services.Player().playerInfo;
    // A player store without player information counts as step 0, so it takes the tutorial path
    // below.
    const int step = info ? info->TutorialStep : 0;
    PreCheckBattleRewards();
    if (step <= k_tutorialBattles) CheckTutorialProgress(step);
    PointTutorialHandOnHome();
    if (services.Session().IS_BOT_TRAINING) LaunchMainBattle();
}

// Upgrade step 1 points at the bottom bar's centre. Step 0 points at the chest, but only if the
// first slot exists and holds one. In any other state the hand is left as it was.
void MainMenuController::PointTutorialHandOnHome() {
    auto& player = GameServices::Instance().Player();
    const auto& info = player.playerInfo;
    if (info && info->TutorialUnitUpgradeStep == 1) {
        onTutorialHandPoint.Invoke("BotCenter", glm::vec2(-300, 0));
    } else if (info && info->TutorialUnitUpgradeStep == 0 && player.playerChests &&
               !player.playerChests->Slots.empty() &&
               player.playerChests->Slots.front().ChestTypeEnum != protocol::E_ChestType::NONE) {
        onTutorialHandPoint.Invoke("ChestItem", glm::vec2(0, -150));
    }
}

// Remembers the target, then places the hand at once and for the next second. An empty target
// hides the hand and ends the following. Each call restarts the second, so a new target replaces
// one still being followed.
void MainMenuController::PointHand(const std::string& target, glm::vec2 offset) {
    match::TutorialHand* hand = hand_.Get();
    if (hand == nullptr) return;
    handTarget_ = target;
    handOffset_ = offset;
    if (target.empty()) {
        handFollowUntil_ = -1;
        hand->Hide();
        return;
    }
    handFollowUntil_ = Time().unscaledTime + kHandSettleSeconds;
    FollowHandTarget();
}

// A negative end time means nothing is being followed. Pointed at 10.0 s, the hand is placed again
// each frame up to 11.0 s; the first later frame resets the time to -1 and leaves the hand where
// it is.
void MainMenuController::FollowHandTarget() {
    if (handFollowUntil_ < 0 || !hand_) return;
    if (Time().unscaledTime > handFollowUntil_) {
        handFollowUntil_ = -1;
        return;
    }
    hand_->SetHandPositionOverUIElement(handTarget_, handOffset_.x, handOffset_.y, true);
}

void MainMenuController::OnUpdate() {
    FollowHandTarget();
    // Goes on after the following has ended, because handTarget_ is kept until an empty target is
    // given.
    if (match::TutorialHand* hand = hand_.Get(); hand != nullptr && !handTarget_.empty())
        hand->LieUnderCovers(handTarget_);
    if (!setUpDone_) return;
    // Back is handled before the scroller is updated, so a page change it asks for is already
    // known to this frame's update. currentScreen is copied afterwards and so holds the page as
    // this frame leaves it.
    if (GetWorld().Input().BackPressed()) NavigateBack();
    scroll_->Update();
    currentScreen = scroll_->CurrentPage();
    home_->Update(Time().unscaledTime);
    StepResultLoading();
}

// Maps time to fixed steps: 0.2 s gives 37, 0.5 s gives 78, 1.0 s gives 96 and 1.3 s gives 100. Up
// to 0.1 s, and exactly on a boundary, there is no value and the caller leaves the bar as it
// stands.
std::optional<int> MainMenuController::ResultLoadingPercent(float t) {
    if (t > 0.1f && t < 0.3f) return 37;
    if (t > 0.3f && t < 0.9f) return 78;
    if (t > 0.9f && t < 1.2f) return 96;
    if (t > 1.2f) return 100;
    return std::nullopt;
}

// Drives the loading screen while a battle result is pending, and costs only one test per frame
// otherwise.
void MainMenuController::StepResultLoading() {
    auto& result = GameServices::Instance().Session().LastBattleResult;
    if (!result.LoadPending) return;
    loadingTimer_ += Time().unscaledDelta;
    auto* loading = LoadingScreenGUI::Find();
    // Tested before the percentage, so one very long frame can go straight to the end without
    // showing the steps between.
    if (loadingTimer_ >= kResultLoadingSeconds) {
        // Cleared first so that this branch runs once; otherwise the rewards would be scheduled
        // again each frame. They follow a second later, about 2.5 s after the menus began
        // updating.
        result.LoadPending = false;
        Tweening().Call(*this, 1.0f, [this] { CheckBattleRewards(); }).SetUnscaled();
        if (loading) loading->SetActive(false);
        return;
    }
    if (auto percent = ResultLoadingPercent(loadingTimer_); percent && loading)
        loading->SetLoadAmount(*percent);
}

void MainMenuController::RefreshAllData() {
    // The top bar's gold and cores are the counters' to draw; the profile redraws its own.
    for (std::string_view name : {"ChestSlotsGUI", "CurrenciesRewardGUI", "ProfileGUI", "DeckMenuGUI",
                                  "ShopPurchasesGUI", "YourClanGUI", "HordesGUI"}) {
        if (auto* screen = Screen(name)) screen->Refresh();
    }
}

// The deck's selection has a list of its own so that it can be cleared alone; this call has to
// raise both lists to reach every listener.
void MainMenuController::UnselectEverything() {
    ClearDeckSelection();
    onUnselectEverything.Invoke();
    CloseAllChestPopups();
}

void MainMenuController::CloseAllChestPopups() {
    // The tooltips already keep to one open at a time, the season pass's among them.
    if (auto* tooltip = cards::MiniChestPopup::open) tooltip->CloseChestPopup();
}

// Points at the battle button in two cases: after the tutorial until the first battle press is
// recorded, for example tutorial step 6 with upgrade step 2, or at tutorial step 1 once the
// upgrade step is past 1. The case is decided now, not when the delay ends.
void MainMenuController::SetTutorialHandOverBattle(float delay) {
    const auto& info = GameServices::Instance().Player().playerInfo;
    if (!info) return;
    const bool afterTutorial = engine::Settings::Instance().GetInt("FirstTimeBattle") == 0 &&
                               info->TutorialUnitUpgradeStep > 1 && info->TutorialStep > 5;
    const bool betweenBattles = info->TutorialStep == 1 && info->TutorialUnitUpgradeStep > 1;
    if (!afterTutorial && !betweenBattles) return;
    Tweening()
        .Call(*this, delay,
              [this] {
                  // The page is read when the delay ends, since the player may have moved
                  // meanwhile. Away from the battle page its button is out of view, so the hand
                  // points at the navigation button instead.
                  if (scroll_->CurrentPage() == MainMenuScrollActions::kBattlePage) {
                      onTutorialHandPoint.Invoke("BtnBattle", glm::vec2(0, 90));
                  } else {
                      onTutorialHandPoint.Invoke("NavBattle", glm::vec2(0));
                  }
              })
        .SetUnscaled();
}

// With adverts switched off, no configuration, or no advert screen in the scene, the action runs
// at once, so the player gets the reward without watching anything.
void MainMenuController::ShowRewardedAd(std::function<void()> action, E_RewardedVideoType rewardedVideoType) {
    const auto& general = GameServices::Instance().Meta().GeneralGameConfig;
    if (general && general->RewardedAdsEnabled && rewardedAds_) {
        rewardedAds_->ShowRewardedVideo(std::move(action), rewardedVideoType);
        return;
    }
    if (action) action();
}

namespace {

bool IsEventMode(protocol::E_GameMode mode) {
    return mode == protocol::E_GameMode::ONLINE_EVENT || mode == protocol::E_GameMode::ONLINE_EVENT_BOT;
}

}  // namespace

// The first of two reward passes, run as the menus start. It drops rewards for modes that pay
// none, arranges which page or screen to show, and lets each screen prepare. CheckBattleRewards
// plays the rewards after the loading bar.
void MainMenuController::PreCheckBattleRewards() {
    auto& session = GameServices::Instance().Session();
    auto& result = session.LastBattleResult;
    auto& horde = session.LastHordeBattleResult;
    using protocol::E_GameMode;
    if (result.GameModeEnum == E_GameMode::TEST_DECK || result.GameModeEnum == E_GameMode::REPLAY ||
        result.GameModeEnum == E_GameMode::FRIENDLY) {
        // Only the normal battle's reward is dropped; a pending horde reward still goes on below.
        result.RewardPending = false;
    }
    if (!result.RewardPending && !horde.RewardPending) return;
    // The mode is read now because CheckBattleRewards will usually have reset the result before
    // the 4 s are over. For the same reason the delayed calls do not read it. If both kinds are
    // pending, the event page wins.
    if (IsEventMode(result.GameModeEnum)) {
        Tweening()
            .Call(*this, 4.0f,
                  [this] {
                      scroll_->GoToPage(4);
                      botBar_->GoToPage(4);
                  })
            .SetUnscaled();
    } else if (horde.RewardPending) {
        Tweening()
            .Call(*this, 4.0f,
                  [this] {
                      // Back from a horde battle, its screen opens to play the wave's outcome.
                      auto* hordes = dynamic_cast<progression::HordesGUI*>(Screen("HordesGUI"));
                      if (hordes && hordes->Built() && !hordes->IsOpen()) hordes->OpenMenu(true);
                  })
            .SetUnscaled();
    }
    const BattleRewards rewards{result, horde};
    for (std::string_view name : SetUpOrder()) {
        if (auto* screen = Screen(name)) screen->BeforeBattleRewards(rewards);
    }
}

// The second reward pass. Whichever way it ends, both results in the session are reset, so the
// same rewards cannot play twice.
void MainMenuController::CheckBattleRewards() {
    auto& session = GameServices::Instance().Session();
    auto& result = session.LastBattleResult;
    auto& horde = session.LastHordeBattleResult;
    // The loading bar has played, so the battle is over for the menus whether or not it paid:
    // a replay's, a friendly's or an unanswered battle's result must not linger for the season
    // pass or the training progress to take for one still to come.
    const auto clear = [&] {
        // result and horde are references into the session, so assigning fresh values resets the
        // session's own data.
        result = protocol::BattleResultOutputData{};
        horde = protocol::BattleHordeResultOutputData{};
    };
    if (!result.RewardPending && !horde.RewardPending) {
        clear();
        return;
    }
    const BattleRewards rewards{result, horde};
    for (std::string_view name : SetUpOrder()) {
        if (auto* screen = Screen(name)) screen->PlayBattleRewards(rewards);
    }
    using protocol::E_GameMode;
    // The rating pop-up is offered only after a rewarded victory in an online or event mode,
    // against a player or a bot. A defeat or a horde reward alone does not bring it up.
    const bool ranked = result.GameModeEnum == E_GameMode::ONLINE ||
                        result.GameModeEnum == E_GameMode::ONLINE_BOT || IsEventMode(result.GameModeEnum);
    if (result.RewardPending && ranked && result.MatchResultEnum == protocol::E_GameResults::VICTORY &&
        messaging_) {
        messaging_->OpenRatePopUp(true);
    }
    // Has to stay last: the screens and the rating test above still need the result.
    clear();
}

// Shows the tutorial's state and moves it on if the last battle was won. A win at step 3 completes
// that stage and stops there; a win at step 5 also ends the tutorial. Without a victory only the
// state is shown.
void MainMenuController::CheckTutorialProgress(int step) {
    if (step > k_tutorialBattles) return;
    if (tutorial_) tutorial_->ShowTutorialMenuStatus();
    const auto& result = GameServices::Instance().Session().LastBattleResult;
    if (result.MatchResultEnum != protocol::E_GameResults::VICTORY) return;
    if (tutorial_) tutorial_->TutorialStageCompleted();
    if (step != k_tutorialBattles) return;
    auto& services = GameServices::Instance();
    scroll_->BlockNavigation(true, true);
    // 6 is one past k_tutorialBattles, which is what the tests for a step above 5 elsewhere in
    // this class take as a finished tutorial.
    services.Backend().UpdatePlayerTutorialProgress(6);
    if (services.Player().playerInfo) services.Player().playerInfo->CurrentArena = 1;
    TutorialCompleted();
}

// Starts the closing chain: the tutorial view's animation, a 2 s wait, the view hidden, another
// 0.5 s, then the standard menu. With no tutorial view the chain skips the animation but still
// goes through the rest, so the blocks set on the way can be released.
void MainMenuController::TutorialCompleted() {
    AnalyticsManager::LogCompleteTutorialEvent("TutorialCompleted", "TorvelDravo", true);
    scroll_->BlockBattleButtons(true);
    if (tutorial_) {
        // The view calls back at a time of its own choosing and the callback uses this object, so
        // it is tied to this object's life.
        tutorial_->TutorialFinished(Tie(Life(), [this] { TutorialCompletedAnimationFinished(); }));
    } else {
        TutorialCompletedAnimationFinished();
    }
}

void MainMenuController::TutorialCompletedAnimationFinished() {
    Tweening().Call(*this, 2.0f, [this] { TransitionToStandardMenu(); }).SetUnscaled();
}

void MainMenuController::TransitionToStandardMenu() {
    if (tutorial_) tutorial_->Show(false);
    Tweening()
        .Call(*this, 0.5f,
              [this] {
                  home_->EnableStandardMenu();
                  // The victory chest and the pass's chest were shut through the lessons.
                  if (auto* slots = dynamic_cast<cards::ChestSlotsGUI*>(Screen("ChestSlotsGUI")))
                      slots->EnableRightChests();
                  if (auto* pass = dynamic_cast<progression::SeasonPassGUI*>(Screen("SeasonPassGUI")))
                      pass->EnableRightChests();
                  tutorialFinished_ = true;
                  // Without the arena reveal and the nickname choice to release them, the
                  // blocks end with the standard menu itself.
                  if (!Screen("ArenaInfoGUI") && !Screen("PlayerNameGUI")) {
                      scroll_->BlockNavigation(false, true);
                      scroll_->BlockBattleButtons(false);
                  }
              })
        .SetUnscaled();
}

void MainMenuController::GoToPage(int page) {
    scroll_->GoToPage(page);
}

// A locked shop is still shown, but it is not scrolled to the core packs.
void MainMenuController::GoToShopCores() {
    GoToPage(0);
    auto* shop = dynamic_cast<cards::ShopPurchasesGUI*>(Screen("ShopPurchasesGUI"));
    if (shop != nullptr && !shop->LockedShop()) shop->GoToSection(cards::ShopPurchasesGUI::kCoresSection);
}

// One press does at most one thing: each branch that acts returns. The checks run from what lies
// on top down to the page itself, and end with the exit question on the battle page.
void MainMenuController::NavigateBack() {
    if (OpenedInfoTab) {
        // Closing may clear or replace OpenedInfoTab. Calling a copy keeps the function alive
        // until it returns.
        auto close = OpenedInfoTab;
        close();
        return;
    }
    // A chest's small contents tooltip is the topmost thing open; back shuts it first.
    if (auto* tooltip = cards::MiniChestPopup::open; tooltip && tooltip->Visible()) {
        tooltip->CloseChestPopup();
        return;
    }
    // While blocked, a press can still shut an information panel, a chest tooltip or one of the
    // squad's own pop-ups, but nothing else.
    const bool blocked = scroll_->NavigationBlocked() || isOpenChestOpened;
    if (!blocked && isMessagingOpened && messaging_) {
        messaging_->OpenPopUp(false, E_PopUpMessages::NONE, 0, 0, nullptr);
        return;
    }
    // The name pop-up opens over the profile or the friends page and keeps no flag of its own.
    if (auto* names = social::PlayerNameGUI::Find(); !blocked && names != nullptr && names->IsOpen()) {
        names->SetActive(false);
        return;
    }
    for (const auto& step : kBackSteps) {
        if (!(this->*step.flag)) continue;
        if (blocked && !ClosesWhileBlocked(step.screen)) continue;
        // "YourClanGUI.RequestCards" becomes "YourClanGUI". A name without a point stays whole,
        // because find then returns npos and substr takes everything.
        const std::string_view screen = step.screen.substr(0, step.screen.find('.'));
        if (auto* found = Screen(screen)) {
            // The squad information opens above whatever asked for it (the profile's badge, a
            // leaderboard's row), so while it is drawn above the screen next in line it goes first.
            if (auto* info = Screen("SquadInfoGUI"); !blocked && isSquadInfoOpened && DrawnAbove(info, found))
                found = info;
            // The flag is not cleared here. The screen has to lower its own as it closes, or the
            // next press will stop at the same entry.
            found->CloseFromBack();
        } else {
            // No screen answers to this name, so the flag is dropped here; left raised, it would
            // swallow every later press.
            this->*step.flag = false;
        }
        return;
    }
    if (blocked) return;
    if (scroll_->CurrentPage() != MainMenuScrollActions::kBattlePage) {
        scroll_->GoToPage(MainMenuScrollActions::kBattlePage);
        return;
    }
    if (messaging_) messaging_->OpenPopUp(true, E_PopUpMessages::EXIT, 0, 0, nullptr);
}

void MainMenuController::OnBattleButtonClick() {
    AnalyticsManager::sendEvent("MAIN_BATTLE_PRESSED");
    if (!LaunchMainBattle()) MessagingGUI::ShowMessage(E_Messages::REQUEST_WIP);
    auto& info = GameServices::Instance().Player().playerInfo;
    auto& settings = engine::Settings::Instance();
    // The first press after the tutorial is recorded in the settings, which ends the afterTutorial
    // case of SetTutorialHandOverBattle. The empty target then hides the hand.
    if (info && info->TutorialStep > 5 && settings.GetInt("FirstTimeBattle") == 0) {
        settings.SetInt("FirstTimeBattle", 1);
        onTutorialHandPoint.Invoke("", glm::vec2(0));
    }
}

void MainMenuController::OnTestBattleButtonClick() {
    if (messaging_) messaging_->OpenPopUp(true, E_PopUpMessages::PRACTICE, 0, 0, nullptr);
}

// Shows the search on the home and event pages and takes both bars away, so the player cannot
// leave through them. CancelSearch undoes the same four steps; a change to one needs its match in
// the other.
void MainMenuController::SearchingForOpponent() {
    home_->ShowSearchingOpponentScreen(16);
    if (auto* events = dynamic_cast<progression::EventsGUI*>(Screen("EventsGUI")))
        events->ShowSearching(true);
    topBar_->ShowGUI(false);
    botBar_->ShowGUI(false);
}

void MainMenuController::CancelSearch() {
    home_->HideSearchingScreen();
    if (auto* events = dynamic_cast<progression::EventsGUI*>(Screen("EventsGUI")))
        events->ShowSearching(false);
    topBar_->ShowGUI(true);
    botBar_->ShowGUI(true);
}

}  // namespace ombrel::shell
