// The menus: the back key's order, the pages, toasts, the confirmation pop-up and the settings.

#include "shell_world.h"

#include "engine/scene/world.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/button_shine.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/interface.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/upgrade_arrow.h"
#include "match/tutorial_hand.h"
#include "match/tutorial_menu_gui.h"
#include "meta/cards/chest_pop_up_gui.h"
#include "meta/cards/chest_slots_gui.h"
#include "meta/cards/currencies_reward_gui.h"
#include "meta/cards/menu_services.h"
#include "meta/cards/mini_chest_popup.h"
#include "meta/cards/shop_purchases_gui.h"
#include "meta/cards/unit_info_gui.h"
#include "protocol/chest_records.h"
#include "protocol/player_info.h"
#include "protocol/shop_records.h"
#include "shell/audio_manager.h"
#include "shell/bar_gui.h"
#include "shell/deactivated_on_start.h"
#include "shell/hard_reset_game.h"
#include "shell/main_menu_controller.h"
#include "shell/main_menu_gui.h"
#include "shell/main_menu_scroll_actions.h"
#include "shell/menus_item_gui.h"
#include "shell/messaging_gui.h"
#include "shell/settings_gui.h"
#include "shell/ui_animations_synchronizer_gui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace ombrel::shell {
namespace {

class Menus : public ::testing::Test {
protected:
    void Open(int tutorialStep = 6) {
        auto info = std::make_shared<protocol::PlayerInfo>();
        info->NickName = "Rusty";
        info->HardCurrency = 30;
        info->TutorialStep = tutorialStep;
        world.Services().Player().playerInfo = info;
        world.Services().Player().playerID = "P1";
        world.World().LoadScene("Menus");
        world.Frames(3);
        hub = MainMenuController::Find();
        ASSERT_NE(hub, nullptr);
        ASSERT_FALSE(hub->SetUpFailed());
    }
    int Count(std::string_view event) const {
        const auto events = world.Events();
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }

    testing::ShellWorld world;
    MainMenuController* hub = nullptr;
};

TEST_F(Menus, SetsUpItsScreensOnceInOrder) {
    Open();
    // Each screen of the scene once, in the hub's order, whatever other folders add to the scene.
    const auto& journal = hub->SetUpJournal();
    std::vector<std::string> inOrder;
    for (std::string_view name : MainMenuController::SetUpOrder()) {
        if (std::count(journal.begin(), journal.end(), name) == 1) inOrder.emplace_back(name);
    }
    EXPECT_EQ(journal, inOrder);
    for (const char* shellScreen : {"MainMenuGUI", "SettingsGUI", "MessagingGUI", "RewardedAds"}) {
        EXPECT_EQ(std::count(journal.begin(), journal.end(), shellScreen), 1) << shellScreen;
    }
    EXPECT_EQ(hub->MainMenuScroll().CurrentPage(), MainMenuScrollActions::kBattlePage);
    EXPECT_EQ(AudioManager::Instance().PlayingBackground(), protocol::E_BackgroundMusic::BG_MENU);
}

// A reply that changed the store, or a video that failed after a screen held its button, redraws
// every screen the hub keeps: here the chest bar and the top bar's counters.
TEST_F(Menus, RefreshingRedrawsTheChestBarAndTheTopBarFromTheStore) {
    auto chests = std::make_shared<protocol::PlayerChests>();
    chests->Slots.resize(protocol::PlayerChests::kSlotCount);
    chests->FreeSlots = protocol::PlayerChests::kSlotCount;
    chests->FreeChestNextTimeStamp = world.Clock().UtcMilliseconds() + 3'600'000;
    world.Services().Player().playerChests = chests;
    Open();
    const auto& journal = hub->SetUpJournal();
    for (const char* cardScreen : {"ChestSlotsGUI", "CurrenciesRewardGUI", "DeckMenuGUI"})
        EXPECT_EQ(std::count(journal.begin(), journal.end(), cardScreen), 1) << cardScreen;
    auto* slots = cards::Screens().chestSlots;
    auto* counters = cards::Screens().currencies;
    ASSERT_NE(slots, nullptr);
    ASSERT_NE(counters, nullptr);
    EXPECT_EQ(slots->ChestItems()[2].currentUIStatus, cards::ChestSlotGUI::E_UIChestSlotStatus::EMPTY);

    auto& slot = chests->Slots[2];
    slot.ChestTypeEnum = protocol::E_ChestType::WOODEN;
    slot.ChestStatusEnum = protocol::E_ChestStatus::READY;
    slot.ChestArena = 1;
    world.Services().Player().playerInfo->SoftCurrency = 1234;
    world.Services().Player().playerInfo->HardCurrency = 77;
    cards::RefreshAllData();
    EXPECT_EQ(slots->ChestItems()[2].currentUIStatus, cards::ChestSlotGUI::E_UIChestSlotStatus::READY);
    EXPECT_EQ(counters->ShownCoins(), 1234);
    EXPECT_EQ(counters->ShownCores(), 77);
}

// The victory chest is shut through the lessons and opens with the standard menu at their end,
// without waiting for the menus to be built again.
TEST_F(Menus, TheEndOfTheLessonsOpensTheVictoryChest) {
    auto chests = std::make_shared<protocol::PlayerChests>();
    chests->Slots.resize(protocol::PlayerChests::kSlotCount);
    world.Services().Player().playerChests = chests;
    Open(MainMenuController::k_tutorialBattles);
    auto* victory = dynamic_cast<ui::Button*>(ui::Interface::Instance().Events().Find("VictoryChestButton"));
    ASSERT_NE(victory, nullptr);
    EXPECT_FALSE(victory->interactable);
    world.Services().Player().playerInfo->TutorialStep = 6;
    hub->TutorialCompleted();
    // The training's closing line plays first.
    world.Play(8.0);
    EXPECT_TRUE(victory->interactable);
    EXPECT_TRUE(world.Listed("VictoryChestSlotEnabled"));
}

// Back from a won battle the top bar shows the gold before it and the slot waits; once the loading
// bar is done the chest flies in, the gold counts up to the stored amount and the rate prompt asks.
TEST_F(Menus, AWonBattlesChestAndGoldArriveAfterTheLoadingBar) {
    auto chests = std::make_shared<protocol::PlayerChests>();
    chests->Slots.resize(protocol::PlayerChests::kSlotCount);
    chests->Slots[1].ChestTypeEnum = protocol::E_ChestType::SILVER;
    chests->Slots[1].ChestType = "SILVER";
    chests->Slots[1].ChestStatusEnum = protocol::E_ChestStatus::IDLE;
    chests->Slots[1].ChestArena = 1;
    world.Services().Player().playerChests = chests;
    auto& result = world.Services().Session().LastBattleResult;
    result.LoadPending = result.RewardPending = true;
    result.GameModeEnum = protocol::E_GameMode::ONLINE_BOT;
    result.MatchResultEnum = protocol::E_GameResults::VICTORY;
    result.GoldReward = 40;
    result.ChestTypeRewardEnum = protocol::E_ChestType::SILVER;
    result.ChestSlotFilled = 1;
    auto info = std::make_shared<protocol::PlayerInfo>();
    info->TutorialStep = 6;
    info->SoftCurrency = 500;
    world.Services().Player().playerInfo = info;
    world.World().LoadScene("Menus");
    world.Frames(3);
    hub = MainMenuController::Find();
    ASSERT_NE(hub, nullptr);
    auto* slots = cards::Screens().chestSlots;
    auto* counters = cards::Screens().currencies;
    ASSERT_NE(slots, nullptr);
    ASSERT_NE(counters, nullptr);
    EXPECT_EQ(counters->ShownCoins(), 460);
    EXPECT_EQ(slots->ChestItems()[1].currentUIStatus, cards::ChestSlotGUI::E_UIChestSlotStatus::NONE);

    world.Play(3.0);
    EXPECT_NE(slots->ChestItems()[1].currentUIStatus, cards::ChestSlotGUI::E_UIChestSlotStatus::NONE);
    world.Play(4.0);
    EXPECT_EQ(counters->ShownCoins(), 500);
    EXPECT_TRUE(hub->Messaging()->RatePopUpOpen());
    EXPECT_FALSE(world.Services().Session().LastBattleResult.RewardPending) << "shown once";
}

// A battle that pays nothing on the menus still ends there: once the loading bar has played its
// result is gone, so the season pass and the training progress cannot take it for one to come.
struct UnpaidResult {
    const char* what;
    protocol::E_GameMode mode;
    bool replied;
};

class MenusAfterAnUnpaidBattle : public Menus, public ::testing::WithParamInterface<UnpaidResult> {};

TEST_P(MenusAfterAnUnpaidBattle, ClearTheResultAfterTheLoadingBar) {
    const UnpaidResult& c = GetParam();
    auto& result = world.Services().Session().LastBattleResult;
    result.LoadPending = true;
    result.RewardPending = c.replied;
    result.GameModeEnum = c.mode;
    result.MatchResultEnum = protocol::E_GameResults::VICTORY;
    result.GoldReward = c.replied ? 30 : 0;
    Open();
    auto* counters = cards::Screens().currencies;
    ASSERT_NE(counters, nullptr);
    const int coins = counters->ShownCoins();
    world.Play(4.0);
    EXPECT_EQ(counters->ShownCoins(), coins) << "nothing counts up";
    EXPECT_FALSE(hub->Messaging()->RatePopUpOpen());
    const auto& after = world.Services().Session().LastBattleResult;
    EXPECT_EQ(after.MatchResultEnum, protocol::E_GameResults::NONE);
    EXPECT_EQ(after.GameModeEnum, protocol::BattleResultOutputData{}.GameModeEnum);
    EXPECT_FALSE(after.RewardPending || after.LoadPending);
}

INSTANTIATE_TEST_SUITE_P(Modes, MenusAfterAnUnpaidBattle,
                         ::testing::Values(UnpaidResult{"Replay", protocol::E_GameMode::REPLAY, false},
                                           UnpaidResult{"Friendly", protocol::E_GameMode::FRIENDLY, true},
                                           UnpaidResult{"DeckTest", protocol::E_GameMode::TEST_DECK, false},
                                           UnpaidResult{"UnansweredRanked", protocol::E_GameMode::ONLINE,
                                                        false}),
                         [](const auto& param) { return std::string(param.param.what); });

// The home page counts the training battles: a star for each one won, the latest flickering in,
// nothing once the training is over.
TEST_F(Menus, TheTrainingProgressLightsAStarForEachWonTrainingBattle) {
    struct Case {
        int step;
        protocol::E_GameResults last;
        bool shown;
        int lit;
    };
    const Case cases[] = {
        {0, protocol::E_GameResults::NONE, true, 0},
        {2, protocol::E_GameResults::VICTORY, true, 2},
        {3, protocol::E_GameResults::DEFEAT, true, 3},
        {6, protocol::E_GameResults::VICTORY, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("tutorial step " + std::to_string(c.step));
        world.Services().Session().LastBattleResult.MatchResultEnum = c.last;
        Open(c.step);
        auto* progress = world.World().FindFirst<match::TutorialMenuGUI>(engine::Include::Hidden);
        ASSERT_NE(progress, nullptr);
        ASSERT_EQ(progress->StageCount(), 5u);
        EXPECT_EQ(progress->Shown(), c.shown);
        if (c.last == protocol::E_GameResults::VICTORY && c.shown) {
            world.Play(2.2);
            EXPECT_LT(progress->Stage(static_cast<std::size_t>(c.step) - 1).color.a, 1.0f)
                << "the new star flickers";
        }
        world.Play(3.0);
        for (std::size_t i = 0; i < progress->StageCount(); ++i) {
            const bool lit = progress->Stage(i).color == glm::vec4(1.0f);
            EXPECT_EQ(lit, static_cast<int>(i) < c.lit) << "star " << i;
        }
        EXPECT_FALSE(progress->CompletedText().Active());
    }
}

TEST_F(Menus, TheLastTrainingWinLightsTheFifthStarAndShowsTheTrainingComplete) {
    world.Services().Session().LastBattleResult.MatchResultEnum = protocol::E_GameResults::VICTORY;
    Open(MainMenuController::k_tutorialBattles);
    auto* progress = world.World().FindFirst<match::TutorialMenuGUI>(engine::Include::Hidden);
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->Shown());
    world.Play(4.0);
    EXPECT_EQ(progress->Stage(4).color, glm::vec4(1.0f)) << "the fifth star settles lit";
    EXPECT_FALSE(progress->CompletedText().Active());
    world.Play(1.0);
    EXPECT_TRUE(progress->CompletedText().Active()) << "the closing line comes after the star";
    world.Play(4.0);
    EXPECT_FALSE(progress->Shown()) << "the standard menu takes the progress's place";
}

// The shop's badge is shown in the layout, for the designers, and hidden when the menus open.
TEST_F(Menus, WhatTheDesignersLeaveShownIsHiddenWhenTheMenusOpen) {
    Open();
    auto* hidden = hub->Object().Get<DeactivatedOnStart>();
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(hidden->Names(), std::vector<std::string>{"ShopGoldCTA"});
    EXPECT_FALSE(hub->GetLayout().Root().Find("ShopGoldCTA")->Active());
}

TEST_F(Menus, OneClockSweepsTheShinesTicksTheChestClockAndPulsesTheBattleButton) {
    Open();
    auto* clock = UIAnimationsSynchronizerGUI::Find();
    ASSERT_NE(clock, nullptr);
    EXPECT_GT(clock->ShineCount(), 0u);  // the main buttons' shines, in every screen
    auto& battle = *hub->GetLayout().Root().Find("BtnBattle");
    auto& glint = *battle.Find("Glint");
    auto* shine = ui::FindBehaviour<ui::ButtonShine>(glint);
    ASSERT_NE(shine, nullptr);
    // Part way through a sweep the glint is on its way across; during the rest it waits.
    float furthest = -1e9f, waiting = 1e9f;
    for (int frame = 0; frame < 120; ++frame) {
        world.Frames(1, 1.0f / 60);
        if (clock->ShinyEffectFactor() > 0.5f) furthest = std::max(furthest, glint.rect.position.x);
        if (clock->ShinyEffectFactor() == 0) waiting = std::min(waiting, glint.rect.position.x);
    }
    EXPECT_GT(furthest, 0.0f);
    EXPECT_EQ(waiting, shine->initalPos->x);

    // The battle label turns gold and back every three seconds, and goes red while a rival is sought.
    auto& label = *battle.Find<ui::Label>("Label");
    bool tinted = false;
    for (int frame = 0; frame < 240 && !tinted; ++frame) {
        world.Frames(1, 1.0f / 60);
        tinted = label.color.b < 0.9f;
    }
    EXPECT_TRUE(tinted);
}

// Every shown upgrade arrow jumps on the shine clock and flashes back to its own green; one that
// has never been shown stays still.
TEST_F(Menus, UpgradeArrowsJumpTogetherOnTheShineClock) {
    Open();
    auto* clock = UIAnimationsSynchronizerGUI::Find();
    ASSERT_NE(clock, nullptr);
    auto& root = hub->GetLayout().Root();
    const glm::vec4 green{0.24f, 0.86f, 0.35f, 1};
    auto& arrow = root.Add<ui::Image>("TestArrow");
    arrow.color = green;
    ui::AddBehaviour<ui::UpgradeArrow>(arrow);
    auto& unseen = root.Add<ui::Image>("UnseenArrow");
    unseen.SetActive(false);
    ui::AddBehaviour<ui::UpgradeArrow>(unseen);
    world.Frames(1, 1.0f / 60);
    const std::size_t before = clock->ArrowCount();
    clock->RefreshArray();
    EXPECT_EQ(clock->ArrowCount(), before + 2);
    const glm::vec2 rest = arrow.rect.position;
    float highest = rest.y;
    bool flashed = false, settled = false;
    for (int frame = 0; frame < 6 * 60; ++frame) {
        world.Frames(1, 1.0f / 60);
        highest = std::max(highest, arrow.rect.position.y);
        flashed = flashed || glm::distance(arrow.color, green) > 0.3f;
        // Between pulses it is back at rest, in its own colour.
        settled = settled || (flashed && glm::distance(arrow.color, green) < 0.01f &&
                              std::abs(arrow.rect.position.y - rest.y) < 0.5f);
    }
    EXPECT_GT(highest, rest.y + 1);
    EXPECT_TRUE(flashed);
    EXPECT_TRUE(settled);
    EXPECT_TRUE(ui::FindBehaviour<ui::UpgradeArrow>(unseen)->Template());
}

TEST_F(Menus, TheBackKeyClosesTheTopmostThenGoesHomeThenAsksToLeave) {
    Open();
    hub->Settings()->OpenAnimation(true);
    hub->isLevelUpOpened = true;  // a screen the menus do not hold: its flag is simply cleared
    world.Back();
    EXPECT_FALSE(hub->isLevelUpOpened);
    EXPECT_TRUE(hub->Settings()->Open());
    world.Back();
    EXPECT_FALSE(hub->Settings()->Open());
    EXPECT_FALSE(hub->isSettingsOpened);

    hub->MainMenuScroll().GoToPage(4, false);
    world.Frames(2);
    world.Back();
    world.Play(1);
    EXPECT_EQ(hub->MainMenuScroll().CurrentPage(), MainMenuScrollActions::kBattlePage);
    world.Back();
    ASSERT_TRUE(hub->Messaging()->PopUpOpen());
    EXPECT_EQ(hub->Messaging()->PopUpKind(), E_PopUpMessages::EXIT);
    world.Back();
    EXPECT_FALSE(hub->Messaging()->PopUpOpen());

    hub->MainMenuScroll().BlockNavigation(true, true);
    hub->isSettingsOpened = true;
    world.Back();
    EXPECT_TRUE(hub->isSettingsOpened);  // a blocked menu keeps everything as it is
}

TEST_F(Menus, BackWithTheLanguageListOpenShutsTheListWithTheSettings) {
    Open();
    auto& settings = *hub->Settings();
    settings.OpenAnimation(true);
    auto& languages = settings.Get<ui::Dropdown>("LanguageDropdown");
    languages.Open();
    ASSERT_TRUE(languages.IsOpen());
    world.Back();
    world.Play(0.5);
    EXPECT_FALSE(settings.Open());
    EXPECT_FALSE(languages.IsOpen());
}

TEST_F(Menus, TheLessonsHandPointsAtTheWidgetItIsToldOfAndGoesWithNone) {
    Open();
    auto* hand = world.World().FindFirst<match::TutorialHand>(engine::Include::Hidden);
    ASSERT_NE(hand, nullptr);
    EXPECT_FALSE(hand->Shown());
    hub->onTutorialHandPoint.Invoke("NoSuchWidget", glm::vec2(0));
    world.Frames(2);
    EXPECT_FALSE(hand->Shown()) << "a target that is not there shows no hand";
    hub->onTutorialHandPoint.Invoke("BtnBattle", glm::vec2(0, 90));
    world.Frames(2);
    ASSERT_TRUE(hand->Shown());
    const glm::vec2 above = hand->Position();
    hub->onTutorialHandPoint.Invoke("BtnBattle", glm::vec2(0));
    world.Frames(2);
    EXPECT_NEAR(above.y - hand->Position().y, 90.0f, 0.5f);
    hub->onTutorialHandPoint.Invoke("", glm::vec2(0));
    world.Frames(2);
    EXPECT_FALSE(hand->Shown());
}

// The ring over the battle button leaves out the arcs that would run through its caption and keeps
// those beside it; pointed where no words are near, it is whole again.
TEST_F(Menus, TheLessonsRingOpensWhereItWouldCrossWords) {
    Open();
    auto* hand = world.World().FindFirst<match::TutorialHand>(engine::Include::Hidden);
    ASSERT_NE(hand, nullptr);
    // Low over the button, the ring's lower arcs would run through BATTLE.
    hub->onTutorialHandPoint.Invoke("BtnBattle", glm::vec2(0, 60));
    world.Frames(2);
    ASSERT_TRUE(hand->Shown());
    const std::vector<bool> arcs = hand->ArcsShown();
    ASSERT_EQ(arcs.size(), 8u);
    // Arc k is turned k eighths of a turn from the right-hand side, counter-clockwise.
    EXPECT_FALSE(arcs[6]) << "the lowest arc would run through BATTLE";
    EXPECT_TRUE(arcs[0] && arcs[4]) << "the sides pass beside the caption";
    hub->onTutorialHandPoint.Invoke("NavDeck", glm::vec2(0));
    world.Frames(2);
    const std::vector<bool> whole = hand->ArcsShown();
    EXPECT_EQ(std::count(whole.begin(), whole.end(), true), 8) << "no words cross the deck tab's ring";
}

// The upgrade lesson's hand waits while the settings are open and points again once they close;
// after the lessons the settings leave the hand alone.
TEST_F(Menus, TheSettingsHideTheLessonsHandWhileTheyAreOpen) {
    Open();
    auto* hand = world.World().FindFirst<match::TutorialHand>(engine::Include::Hidden);
    ASSERT_NE(hand, nullptr);
    auto& settings = *world.World().FindFirst<SettingsGUI>(engine::Include::Hidden);
    world.Services().Player().playerInfo->TutorialUnitUpgradeStep = 1;
    hub->PointTutorialHandOnHome();
    world.Frames(2);
    ASSERT_TRUE(hand->Shown());
    // It rings the deck button's middle, not a spot beside its picture.
    const auto deck = hand->GetScreenPosOverUIElement("NavDeck");
    ASSERT_TRUE(deck.has_value());
    EXPECT_NEAR(hand->Position().x, deck->x, 4.0f);
    settings.OpenAnimation(true);
    world.Frames(2);
    EXPECT_FALSE(hand->Shown());
    settings.OpenAnimation(false);
    world.Frames(2);
    EXPECT_TRUE(hand->Shown());

    world.Services().Player().playerInfo->TutorialUnitUpgradeStep = 2;
    settings.OpenAnimation(true);
    world.Frames(2);
    EXPECT_TRUE(hand->Shown());
}

// The ring over the deck tab lies under a pop-up that covers the tab, as the tab itself does,
// instead of hanging over the pop-up; it is back once the pop-up closes.
TEST_F(Menus, TheLessonsRingLiesUnderAPopUpOverItsTarget) {
    Open();
    auto* hand = world.World().FindFirst<match::TutorialHand>(engine::Include::Hidden);
    ASSERT_NE(hand, nullptr);
    world.Services().Player().playerInfo->TutorialUnitUpgradeStep = 1;
    hub->PointTutorialHandOnHome();
    world.Frames(2);
    ASSERT_TRUE(hand->Shown());
    EXPECT_FALSE(hand->Covered());
    world.Tap("OpenButton");  // the quests
    world.Play(1.0);
    EXPECT_TRUE(hand->Covered());
    const auto* ring = ui::Interface::Instance().Events().Find("Hand");
    ASSERT_NE(ring, nullptr);
    EXPECT_FALSE(ring->ActiveInHierarchy()) << "the ring is not drawn over the pop-up";
    world.Back();
    world.Play(1.0);
    EXPECT_FALSE(hand->Covered());
    EXPECT_TRUE(ring->ActiveInHierarchy());
}

TEST_F(Menus, TheBackKeyShutsTheCardInformationAndTheChestPopUpOneAtATime) {
    Open();
    cards::UnitInfoGUI* info = cards::Screens().unitInfo;
    cards::ChestPopUpGUI* chest = cards::Screens().chestPopUp;
    ASSERT_NE(info, nullptr);
    ASSERT_NE(chest, nullptr);
    chest->OpenAnimation(true);
    info->OpenAnimation(true);
    EXPECT_TRUE(hub->isUnitInfoOpened);
    EXPECT_TRUE(hub->isChestPopUpOpened);
    world.Back();
    EXPECT_FALSE(info->IsOpen());
    EXPECT_TRUE(chest->IsOpen()) << "one press, one pop-up closed";
    world.Back();
    EXPECT_FALSE(chest->IsOpen());
    EXPECT_FALSE(hub->isChestPopUpOpened);
    EXPECT_FALSE(hub->Messaging()->PopUpOpen()) << "nothing else was closed or opened on the way";
}

TEST_F(Menus, BackShutsAChestTooltipBeforeThePopUpUnderIt) {
    Open();
    hub->Settings()->OpenAnimation(true);
    ui::Widget& tip = hub->GetLayout().Get<ui::Widget>("PageBattle").Add<ui::Widget>("Tooltip");
    tip.SetActive(false);
    cards::MiniChestPopup tooltip(*hub, tip);
    tooltip.OpenChestPopup();
    ASSERT_TRUE(tooltip.Visible());
    world.Back();
    EXPECT_FALSE(tooltip.Visible());
    EXPECT_TRUE(hub->Settings()->Open()) << "one press, one thing closed";
    world.Back();
    EXPECT_FALSE(hub->Settings()->Open());
}

// The bottom bar raises the page's item with its label and arrows, and lowers the others; a page
// it does not know leaves them all lowered.
TEST_F(Menus, TheBottomBarRaisesOnlyThePagesItem) {
    Open();
    const char* names[] = {"Shop", "Deck", "Battle", "Clans", "Events"};
    const char* highlights[] = {"ui/tab_on_amber", "ui/tab_on", "ui/tab_on", "ui/tab_on", "ui/tab_on_violet"};
    const ui::Layout& layout = hub->GetLayout();
    for (int page : {4, 0, 2, 7}) {
        hub->BotBar().GoToPage(page);
        world.Play(0.5);
        for (int item = 0; item < 5; ++item) {
            const std::string name = names[item];
            const float shown = item == page ? 1.0f : 0.0f;
            EXPECT_FLOAT_EQ(layout.Get<ui::Label>(name + "Text").alpha, shown) << page << " " << name;
            const auto& arrows = layout.Get<ui::Widget>(name + "Arrows").Children();
            ASSERT_EQ(arrows.size(), 2u);
            for (const auto& arrow : arrows)
                EXPECT_FLOAT_EQ(arrow->alpha, shown) << page << " " << name;
            EXPECT_NEAR(layout.Get<ui::Widget>(name + "Image").rect.position.y,
                        layout.Number(item == page ? "NavItemTop" : "NavItemBottom"), 0.01f);
        }
        if (page < 5) {
            EXPECT_EQ(layout.Get<ui::Image>("Highlight").sprite, highlights[page]);
        }
    }
}

// The pages' empty space lets go of what is selected when pressed, and a swipe that starts there
// still turns the page.
TEST_F(Menus, EmptySpaceLetsGoOfSelectionsAndStillSwipes) {
    Open();
    world.Play(2.5);  // the loading screen lifts
    Lifetime owner;
    ui::Widget& page = hub->GetLayout().Get<ui::Widget>("PageBattle");
    ui::Widget& tip = page.Add<ui::Widget>("Tooltip");
    tip.SetActive(false);
    cards::MiniChestPopup tooltip(*hub, tip);
    tooltip.OpenChestPopup();
    ASSERT_TRUE(tooltip.Visible());
    int cleared = 0;
    hub->onDeckSelectionCleared.Add(owner, [&] { ++cleared; });

    // Between the battle button and the chest slots: nothing there takes a press.
    const ui::Rect bounds = page.CanvasBounds();
    const float scale = hub->GetLayout().Root().Scale();
    const glm::vec2 empty = glm::vec2(bounds.Center().x, bounds.min.y + 0.3f * bounds.Height()) * scale;
    auto pointer = [&](engine::input::PointerPhase phase, glm::vec2 at) {
        world.Runtime().Input().Push(engine::input::PointerEvent{phase, 0, at});
        world.Frames(1);
    };
    pointer(engine::input::PointerPhase::Down, empty);
    pointer(engine::input::PointerPhase::Up, empty);
    EXPECT_FALSE(tooltip.Visible());
    EXPECT_EQ(cleared, 1);

    pointer(engine::input::PointerPhase::Down, empty);
    for (int step = 1; step <= 8; ++step)
        pointer(engine::input::PointerPhase::Move, empty + glm::vec2(60.0f * step, 0));
    pointer(engine::input::PointerPhase::Up, empty + glm::vec2(480, 0));
    world.Play(1);
    EXPECT_EQ(cleared, 2);
    EXPECT_EQ(hub->MainMenuScroll().CurrentPage(), MainMenuScrollActions::kBattlePage - 1);
}

TEST_F(Menus, TheSearchSecondsShowOnceWhetherOrNotAnArenaShieldCountsThem) {
    Open();
    const auto& ownCount = hub->GetLayout().Get<ui::Label>("EventTimerText");
    hub->Home().ShowSearchingOpponentScreen(16);
    world.Frames(2);
    EXPECT_TRUE(ownCount.ActiveInHierarchy()) << "without a shield the home page counts";
    hub->Home().SetShieldShowsTimer(true);
    EXPECT_FALSE(ownCount.ActiveInHierarchy()) << "the shield counts, so the home page does not";
    hub->Home().HideSearchingScreen();
    hub->Home().SetShieldShowsTimer(false);
    EXPECT_FALSE(ownCount.ActiveInHierarchy()) << "and neither counts once the search is over";
}

// The chest bar rides the home page on a canvas of its own; it still fades with the panel that
// holds it, and the pointer passes through it while a search runs.
TEST_F(Menus, ASearchFadesTheChestBarAwayUntilItIsCancelled) {
    Open();
    const auto& ui = ui::Interface::Instance();
    const ui::Widget* freeChest = ui.Find("FreeChestButton");
    ASSERT_NE(freeChest, nullptr);
    ASSERT_TRUE(ui.TapPoint("FreeChestButton"));
    hub->Home().ShowSearchingOpponentScreen(16);
    world.Play(1.0);
    EXPECT_LT(freeChest->EffectiveAlpha(), 0.01f);
    EXPECT_FALSE(world.Listed("FreeChestButton"));
    EXPECT_FALSE(ui.TapPoint("FreeChestButton")) << "a chest cannot be opened mid-search";
    hub->Home().HideSearchingScreen();
    world.Play(1.0);
    EXPECT_FLOAT_EQ(freeChest->EffectiveAlpha(), 1.0f);
    EXPECT_TRUE(ui.TapPoint("FreeChestButton"));
}

TEST_F(Menus, ANewSpecialOfferRaisesTheShopBadgeUntilTheShopIsVisited) {
    auto shop = std::make_shared<protocol::PlayerShop>();
    shop->PlayerDailyOffers.resize(6);
    protocol::PlayerOffer offer;
    offer.IsNew = true;
    offer.OfferExpireTimestamp = world.Clock().UtcMilliseconds() + 3'600'000;
    offer.OfferData.OfferID = "starter_pack";
    offer.OfferData.OfferStoreIDs.resize(1);
    offer.OfferData.OfferStoreIDs[0].OfferStoreID = "offer_starter";
    shop->ActiveDynamicOffers.push_back(offer);
    world.Services().Player().playerShop = shop;
    Open();
    ui::Widget& bar = hub->Place("BotBar");
    ASSERT_NE(bar.Find("ShopGoldCTA"), nullptr);
    EXPECT_TRUE(bar.Find("ShopGoldCTA")->Active());
    EXPECT_EQ(bar.Find<ui::Label>("ShopNotificationText")->Text(), "1");

    hub->MainMenuScroll().GoToPage(0, false);
    world.Frames(3);
    EXPECT_FALSE(bar.Find("ShopGoldCTA")->Active()) << "seen on arrival";
}

TEST_F(Menus, TheEleventhToastReusesTheFirstWithItsOwnText) {
    Open();
    auto& messaging = *hub->Messaging();
    for (int i = 0; i < 10; ++i)
        messaging.ShowMessageCustom("toast " + std::to_string(i));
    EXPECT_EQ(messaging.CurrentMessage(), 0u);
    messaging.Show(E_Messages::UNLOCKS_AT, {"7"});
    EXPECT_EQ(messaging.LastToast(), "Unlocks at level 7");
    EXPECT_EQ(messaging.CurrentMessage(), 1u);
    world.Frames(2);
    EXPECT_EQ(world.TextOf("Toast0"), "Unlocks at level 7");
}

// Offer chests the server still holds unopened start opening three seconds into the menus; with
// none waiting nothing is asked.
TEST_F(Menus, QueuedOfferChestsStartOpeningSoonAfterTheMenusOpen) {
    const auto Asked = [this] {
        int count = 0;
        for (std::size_t i = 0; i < world.Line().sent.size(); ++i) {
            const auto* event = std::get_if<protocol::EventRequest>(&world.Line().sent[i].call);
            if (event && event->Key() == "GET_CHEST_OPEN_REWARDS") ++count;
        }
        return count;
    };
    auto shop = std::make_shared<protocol::PlayerShop>();
    shop->QueuedOfferChests.push_back({"GOLD", protocol::E_ChestType::GOLD, 1});
    world.Services().Player().playerShop = shop;
    Open();
    world.Play(2.5);
    EXPECT_EQ(Asked(), 0);
    world.Play(1.0);
    EXPECT_EQ(Asked(), 1);

    shop->QueuedOfferChests.clear();
    world.World().LoadScene("Menus");
    world.Frames(3);
    world.Play(4.0);
    EXPECT_EQ(Asked(), 1);
}

TEST_F(Menus, ThePaidPopUpShowsTheCostAndRunsItsActionOnce) {
    Open();
    auto& messaging = *hub->Messaging();
    int accepted = 0;
    messaging.OpenPopUp(true, E_PopUpMessages::NEW_QUEST, 0, 25, [&] { ++accepted; });
    world.Frames(2);
    EXPECT_TRUE(world.Listed("PopUpAcceptContainer"));
    EXPECT_EQ(world.TextOf("CoreCostText"), "25");
    world.Tap("AcceptButton");
    world.Tap("AcceptButton");
    EXPECT_EQ(accepted, 1);

    messaging.OpenPopUp(false, E_PopUpMessages::NONE, 0, 0, nullptr);
    messaging.OpenPopUp(true, E_PopUpMessages::CORES, 0, 40, nullptr);
    world.Frames(2);
    EXPECT_EQ(world.TextOf("PopUpMessage"), "You need 40 cores");
    hub->MainMenuScroll().GoToPage(3, false);
    world.Tap("AcceptButton");
    EXPECT_FALSE(messaging.PopUpOpen());
    world.Play(1);
    EXPECT_EQ(hub->MainMenuScroll().CurrentPage(), 0);
}

// GOLD asks the server for the exchange once however often it is tapped, and runs the purchase
// again only when the gold is in; a refused exchange turns into the cores pop-up.
TEST_F(Menus, TheGoldPopUpExchangesOnceThenRunsItsActionAndARefusalOffersCores) {
    Open();
    auto& messaging = *hub->Messaging();
    const auto Exchanges = [this] {
        std::vector<std::size_t> at;
        for (std::size_t i = 0; i < world.Line().sent.size(); ++i) {
            const auto* event = std::get_if<protocol::EventRequest>(&world.Line().sent[i].call);
            if (event && event->Key() == "EXCHANGE_CURRENCY") at.push_back(i);
        }
        return at;
    };
    int accepted = 0;
    messaging.OpenPopUp(true, E_PopUpMessages::GOLD, 250, 25, [&] { ++accepted; });
    world.Frames(2);
    EXPECT_EQ(world.TextOf("CoreCostText"), "25");
    world.Tap("AcceptButton");
    world.Play(0.5);
    world.Tap("AcceptButton");
    ASSERT_EQ(Exchanges().size(), 1u);
    EXPECT_EQ(world.Line().Event(Exchanges()[0]).Number("SOFT_CURRENCY_NEEDED"), 250);
    EXPECT_EQ(accepted, 0) << "nothing is bought before the gold is in";
    EXPECT_TRUE(messaging.PopUpOpen());
    world.Line().Answer(
        Exchanges()[0],
        R"({"ExchangeCurrencyOutputData":{"SoftCurrencyRewarded":250,"HardCurrencySpent":25}})");
    world.Frames(2);
    EXPECT_EQ(accepted, 1);
    EXPECT_FALSE(messaging.PopUpOpen());

    messaging.OpenPopUp(true, E_PopUpMessages::GOLD, 90, 9, [&] { ++accepted; });
    world.Frames(2);
    world.Tap("AcceptButton");
    ASSERT_EQ(Exchanges().size(), 2u);
    world.Line().Refuse(Exchanges()[1]);
    world.Frames(2);
    EXPECT_EQ(accepted, 1);
    EXPECT_TRUE(messaging.PopUpOpen());
    EXPECT_EQ(messaging.PopUpKind(), E_PopUpMessages::CORES);
}

// The simple panel: a second open keeps it shown and punches again unless its button toggles;
// a close fades the backdrop out whether or not the panel showed; the layout is rebuilt once.
TEST_F(Menus, ASimplePanelOpensPunchesTogglesAndRebuildsItsLayoutOnce) {
    Open();
    ui::Widget& root = hub->GetLayout().Root();
    ui::Widget& panel = root.Add(std::make_unique<ui::Widget>());
    ui::Widget& backdrop = root.Add(std::make_unique<ui::Widget>());
    panel.SetActive(false);
    backdrop.alpha = 0;
    MenusItemGUI item(panel, &backdrop, hub->Tweening(), hub->Life());
    item.MyAwake(hub);
    EXPECT_FALSE(item.LayoutRebuilt());

    item.OpenMenu(false);
    world.Play(0.3);
    EXPECT_FALSE(item.Shown());
    EXPECT_FLOAT_EQ(backdrop.alpha, 0.0f);
    EXPECT_FALSE(item.LayoutRebuilt()) << "only a showing rebuilds";

    item.OpenMenu(true);
    world.Frames(3);
    EXPECT_TRUE(item.Shown());
    EXPECT_NE(panel.rect.scale, glm::vec2(1.0f)) << "it punches into view";
    world.Play(0.3);
    EXPECT_FLOAT_EQ(backdrop.alpha, MenusItemGUI::kBackdropAlpha);
    EXPECT_TRUE(item.LayoutRebuilt());
    item.OpenMenu(true);
    world.Frames(3);
    EXPECT_TRUE(item.Shown());
    EXPECT_NE(panel.rect.scale, glm::vec2(1.0f)) << "opened again, it punches again";

    item.invertOpen = true;
    item.OpenMenu(true);
    world.Play(0.3);
    EXPECT_FALSE(item.Shown());
    EXPECT_FALSE(backdrop.Active()) << "a faded backdrop no longer catches taps";
}

// Short of cores, wherever the price was asked, the pop-up's button lands on the shop's core packs.
TEST_F(Menus, ShortOfCoresThePopUpLeadsToTheShopsCorePacks) {
    world.Services().Player().playerShop = std::make_shared<protocol::PlayerShop>();
    world.Services().Player().playerShop->PlayerDailyOffers.resize(6);
    Open();
    auto* shop = dynamic_cast<cards::ShopPurchasesGUI*>(hub->Screen("ShopPurchasesGUI"));
    ASSERT_NE(shop, nullptr);
    ASSERT_FALSE(shop->LockedShop());
    auto* view = shop->Page().Find<ui::ScrollView>("ShopScroll");
    ASSERT_NE(view, nullptr);
    const auto coresAtTop = [&] {
        const float gap = view->CanvasBounds().max.y - shop->Page().Find("CoresAnchor")->CanvasBounds().max.y;
        return std::abs(gap) < 2.0f || view->Axis(1).Offset() >= view->Axis(1).Range() - 1.0f;
    };
    const std::function<void()> origins[] = {
        // A shop chest dearer than the player's 30 cores, from the chest pop-up.
        [&] {
            cards::Screens().chestPopUp->OpenChestPopUpFromShop(protocol::E_ChestType::SUPER_MAGICAL, 500,
                                                                -1);
            world.Frames(2);
            world.Tap("ChestPopupButton");
        },
        // A gold pack, from the shop's own purchase pop-up.
        [&] {
            shop->OpenPopUp(true, cards::ShopPurchasesGUI::E_ShopPurchaseType::GOLD4, 0, 3600, -1, "", -1);
            world.Frames(2);
            world.Tap("PopUpAccept");
        },
    };
    for (const auto& origin : origins) {
        hub->MainMenuScroll().GoToPage(MainMenuScrollActions::kBattlePage, false);
        view->Axis(1).SetOffset(0);
        world.Frames(2);
        ASSERT_FALSE(coresAtTop());
        origin();
        world.Frames(2);
        ASSERT_TRUE(hub->Messaging()->PopUpOpen());
        EXPECT_EQ(world.TextOf("PopUpMessage").rfind("You need", 0), 0u) << world.TextOf("PopUpMessage");
        world.Tap("AcceptButton");
        world.Play(1);
        EXPECT_FALSE(hub->Messaging()->PopUpOpen());
        EXPECT_EQ(hub->MainMenuScroll().CurrentPage(), 0);
        EXPECT_TRUE(coresAtTop());
    }
}

TEST_F(Menus, SavedMutesApplySilentlyAndSwitchesReport) {
    world.Settings().SetInt("Sound", 1);
    world.Settings().SetInt("Music", 1);
    Open();
    auto& settings = *hub->Settings();
    EXPECT_FALSE(settings.SoundOn());
    EXPECT_FALSE(settings.MusicOn());
    EXPECT_EQ(AudioManager::Instance().SoundFxVolumeMultiplier(), 0.0f);
    EXPECT_EQ(Count("MAIN_SOUND_SWITCH") + Count("MAIN_MUSIC_SWITCH"), 0);

    settings.OpenAnimation(true);
    world.Frames(2);
    world.Tap("SoundButton");
    EXPECT_TRUE(settings.SoundOn());
    EXPECT_EQ(world.Settings().GetInt("Sound"), 0);
    EXPECT_EQ(Count("MAIN_SOUND_SWITCH"), 1);
}

TEST_F(Menus, ChoosingTheSameLanguageKeepsTheGameAndAnotherRestartsIt) {
    Open();
    const int before = HardResetGame::RestartCount();
    auto& settings = *hub->Settings();
    settings.SwitchLanguage(-1);
    world.Play(0.5);
    EXPECT_EQ(HardResetGame::RestartCount(), before);
    settings.SwitchLanguage(static_cast<int>(engine::Language::Deutsch));
    world.Play(0.5);
    EXPECT_EQ(HardResetGame::RestartCount(), before + 1);
    EXPECT_EQ(engine::Localization::Instance().Current(), engine::Language::Deutsch);
}

}  // namespace
}  // namespace ombrel::shell
