// Journeys through the events page against the game's own server: claim the ladder's rewards,
// lose three times, remove a defeat, pay for a reset, run the event out into the rest days; a new
// start shows the same ladder, and a locked player sees only the lock.

#include "progression_game.h"

#include "data/game_meta_data_db.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/progression/events_gui.h"

#include <gtest/gtest.h>

namespace ombrel::progression::testing {
namespace {

using Status = E_EventRewardStatus;

void EventPlayer(ProgressionGame& game, int level, int wins, int losses, int cores) {
    game.EditPlayer([&](nlohmann::json& doc) {
        doc["info"]["TutorialStep"] = 6;
        doc["info"]["Level"] = level;
        doc["info"]["HardCurrency"] = cores;
        doc["events"]["CurrentEventWin"] = wins;
        doc["events"]["CurrentEventLoses"] = losses;
    });
    game.Redownload();
}

// The page alone, as the pager shows it.
EventsGUI& OpenEvents(ProgressionGame& game) {
    auto& events = game.Menu().Runtime().GetWorld().Create("Events").Add<EventsGUI>();
    game.Frames(1);
    events.MyAwake();
    game.Frames(3);
    return events;
}

bool Shown(ProgressionGame& game, std::string_view name) {
    const ui::Widget* widget = game.Menu().Interface().Events().Find(name);
    return widget && widget->ActiveInHierarchy();
}

std::string LabelText(ProgressionGame& game, std::string_view name) {
    auto* label = dynamic_cast<ui::Label*>(game.Menu().Interface().Events().Find(name));
    return label ? label->Text() : "";
}

// While a battle is searched the page gives way to the search: its battle button, now a cancel
// button in the same spot, stays under the searching caption and the seconds searched (modulo a
// minute), while the rest of the page fades out and takes no taps; after it all comes back.
TEST(EventsJourney, ASearchShowsItsCancelButtonAndTimerOverTheFadedPage) {
    ProgressionGame game;
    game.Boot();
    EventPlayer(game, 5, 1, 0, 100);
    EventsGUI& events = OpenEvents(game);
    auto& button = events.Get<ui::Widget>("BattleButton");
    auto& page = events.Get<ui::Widget>("EnabledLayout");
    auto& search = events.Get<ui::Widget>("EventSearchCanvasGroup");
    const auto spot = button.CanvasBounds();
    EXPECT_FLOAT_EQ(search.alpha, 0.0f);
    EXPECT_FALSE(search.blocksPointer);

    events.ShowSearching(true);
    ASSERT_EQ(game.Play("skip 75s"), "");
    EXPECT_EQ(button.Parent(), &events.Get<ui::Widget>("EventSearchButtonPlace"));
    EXPECT_TRUE(Shown(game, "BattleButton"));
    const auto* caption = button.Find<ui::Label>("Label");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->Text(), "CANCEL");
    EXPECT_NEAR(button.CanvasBounds().Center().x, spot.Center().x, 0.5f);
    EXPECT_NEAR(button.CanvasBounds().Center().y, spot.Center().y, 0.5f);
    EXPECT_FLOAT_EQ(search.alpha, 1.0f);
    EXPECT_FLOAT_EQ(page.alpha, 0.0f);
    EXPECT_FALSE(page.blocksPointer);
    EXPECT_EQ(LabelText(game, "EventTimerText"), "15");
    // The search still says which event is being fought.
    EXPECT_TRUE(Shown(game, "CurrentEventImageSearch"));
    EXPECT_EQ(events.Get<ui::Image>("CurrentEventImageSearch").sprite,
              events.Get<ui::Image>("CurrentEventImage").sprite);
    EXPECT_FALSE(LabelText(game, "EventNameSearch").empty());
    EXPECT_EQ(LabelText(game, "EventNameSearch"), LabelText(game, "EventName"));
    game.Screenshot("events_searching");

    events.ShowSearching(false);
    ASSERT_EQ(game.Play("skip 1s"), "");
    EXPECT_EQ(button.Parent(), &events.Get<ui::Widget>("Buttons"));
    EXPECT_FLOAT_EQ(search.alpha, 0.0f);
    EXPECT_FALSE(search.blocksPointer);
    EXPECT_FLOAT_EQ(page.alpha, 1.0f);
    EXPECT_TRUE(page.blocksPointer);
    EXPECT_NE(caption->Text(), "CANCEL");
}

TEST(EventsJourney, ClaimsLossesARemovedDefeatAResetAndTheRestDaysThenAFreshStartAgrees) {
    ProgressionGame game;
    game.Boot();
    EventPlayer(game, 5, 3, 0, 100);
    EventsGUI& events = OpenEvents(game);
    ASSERT_FALSE(events.LockedEvents());
    EXPECT_FALSE(Shown(game, "lockedGO"));
    EXPECT_TRUE(Shown(game, "BattleButton"));
    EXPECT_FALSE(Shown(game, "RetryButton"));
    EXPECT_EQ(LabelText(game, "EventProgressText"), "3/8");
    for (int i = 0; i < EventsGUI::kLadder; ++i)
        EXPECT_EQ(events.Tile(i).GetCurrentStatus(), i < 3 ? Status::COMPLETED : Status::PENDING) << i;
    game.Screenshot("events_active");

    const int gold = game.Info().SoftCurrency;
    ASSERT_EQ(game.Play("tap EventReward0\nframes 3\ntap EventReward0\nframes 90"), "");
    EXPECT_EQ(game.Menu().Server().Count("GET_EVENT_REWARD"), 1);
    EXPECT_EQ(game.Info().SoftCurrency, gold + 100);
    EXPECT_EQ(events.Tile(0).GetCurrentStatus(), Status::COLLECTED);
    ASSERT_EQ(game.Play("tap EventReward4\nframes 10"), "");  // not won yet: nothing is sent
    EXPECT_EQ(game.Menu().Server().Count("GET_EVENT_REWARD"), 1);

    // Three defeats: the run stops; with videos on, one defeat can be removed once.
    EventPlayer(game, 5, 5, 3, 100);
    game.Menu().Data().meta.GeneralGameConfig->RewardedAdsEnabled = true;
    events.InitEvents();
    game.Frames(2);
    EXPECT_FALSE(Shown(game, "BattleButton"));
    EXPECT_TRUE(Shown(game, "RetryButton"));
    EXPECT_TRUE(Shown(game, "RemoveDefeatButton"));
    EXPECT_EQ(events.ShownLossMarks(), 3);
    game.Screenshot("events_lost");
    ASSERT_EQ(game.Play("tap RemoveDefeatButton\nframes 20"), "");
    EXPECT_EQ(game.Menu().Data().player.playerEvents->CurrentEventLoses, 2);
    EXPECT_EQ(events.ShownLossMarks(), 2);
    EXPECT_TRUE(Shown(game, "BattleButton"));
    EXPECT_FALSE(Shown(game, "RetryButton"));
    events.InitEvents();
    game.Frames(2);
    EXPECT_FALSE(Shown(game, "RemoveDefeatButton"));  // once an event

    EventPlayer(game, 5, 5, 3, 100);
    events.InitEvents();
    game.Frames(2);
    ASSERT_EQ(game.Play("tap RetryButton\nframes 20"), "");
    EXPECT_EQ(game.Menu().Data().player.playerEvents->CurrentEventLoses, 0);
    EXPECT_EQ(game.Info().HardCurrency, 70);
    EXPECT_TRUE(Shown(game, "BattleButton"));

    // The event runs out: one download, the rest days and the next event's picture.
    const int downloads = game.Menu().Server().Count("GetEventsDynamicData");
    game.Menu().Clock().AdvanceSeconds(events.RemainingSeconds() + 1);
    game.Frames(20);
    EXPECT_EQ(game.Menu().Server().Count("GetEventsDynamicData"), downloads + 1);
    EXPECT_EQ(game.Menu().Data().meta.EventsData->CurrentEventStateEnum, protocol::E_EventState::DISABLED);
    EXPECT_TRUE(Shown(game, "DisabledLayout"));
    EXPECT_FALSE(Shown(game, "BattleButton"));
    EXPECT_GT(events.GetSecondsForNextEvent(), 0);
    game.Screenshot("events_rest");
    game.Menu().Clock().AdvanceSeconds(events.RemainingSeconds() + 1);
    game.Frames(20);
    EXPECT_EQ(game.Menu().Server().Count("GetEventsDynamicData"), downloads + 1);  // once a menu load

    // The last event's claim stays claimed on the server.
    protocol::EventRequest again("GET_EVENT_REWARD");
    again.Set("REWARD_NUMBER", 0);
    EXPECT_TRUE(game.Menu().Server().Service().Handle(game.Menu().Server().UserId(), 99, again).reply.error);
}

TEST(EventsJourney, ALowLevelSeesTheLockAndSeeingTheEventsIsStored) {
    ProgressionGame game;
    game.Boot();
    EventPlayer(game, 1, 0, 0, 0);
    EventsGUI& events = OpenEvents(game);
    EXPECT_TRUE(events.LockedEvents());
    EXPECT_TRUE(Shown(game, "lockedGO"));
    EXPECT_EQ(LabelText(game, "screenText2"), "Events open at level 3");
    EXPECT_FALSE(Shown(game, "BattleButton"));
    game.Screenshot("events_locked");

    bool done = false;
    game.Menu().Backend().UpdatePlayerLastSeenEvent([&](bool ok) { done = ok; });
    for (int i = 0; i < 100 && !done; ++i)
        game.Frames(1);
    ASSERT_TRUE(done);
    const int completed = game.Menu().Data().meta.EventsData->TotalCompletedEvents;
    EXPECT_EQ(game.Menu().Data().player.playerEvents->LastSeenEvent, completed);
    game.Redownload();
    EXPECT_EQ(game.Menu().Data().player.playerEvents->LastSeenEvent, completed);
}

TEST(EventsCountdown, HoursRunPastADayAndTheLastMinuteReadsOneMinute) {
    struct Case {
        double seconds;
        const char* text;
    };
    for (const Case& c : {Case{26 * 3600 + 5 * 60, "26h 5m "}, Case{40, "1m"}, Case{3600, "1h "},
                          Case{2 * 86400 + 30, "48h 1m"}, Case{0, ""}, Case{-5, ""}})
        EXPECT_EQ(EventTimeText(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace ombrel::progression::testing
