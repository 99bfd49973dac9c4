// The season's end as a returning league player meets it: the titles, the trophies counted up
// from the league's floor, the pass bank paid in chunks and the season chest opened once; and the
// season's clock on the pass screen, which asks for one restart when the season is over.

#include "progression_game.h"

#include "data/game_meta_data_db.h"
#include "engine/ui/label.h"
#include "meta/cards/open_chest_gui.h"
#include "meta/progression/season_pass_gui.h"
#include "meta/progression/seasons_gui.h"

#include <gtest/gtest.h>

namespace ombrel::progression::testing {
namespace {

// The window is woken by hand: a frame runs after the component is added, then MyAwake, then one
// more frame before the caller may use it. The world owns the object and the caller gets a
// reference. Each call creates another "Seasons" object, so a test that needs a second window
// destroys the first one beforehand.
SeasonsGUI& OpenSeasons(ProgressionGame& game) {
    auto& seasons = game.Menu().Runtime().GetWorld().Create("Seasons").Add<SeasonsGUI>();
    game.Frames(1);
    seasons.MyAwake();
    game.Frames(1);
    return seasons;
}

TEST(SeasonEnd, TitlesTrophiesBankAndChestPlayInTurnAndTheChestIsPaidOnce) {
    ProgressionGame game;
    game.Boot();
    const auto& arenas = game.Menu().Data().meta.ArenaRankings->ArenaRankings;
    const int league = game.Menu().Data().meta.SeasonsConfig->ArenaLeagueStart;
    // The floor is the ranking required by the arena where the league starts. The expectations
    // below are written relative to it, so the test follows the arena table when its numbers
    // change; at() throws if the configured league start lies outside that table.
    const int floor = arenas.at(static_cast<std::size_t>(league)).RequiredRanking;
    // What the server settled at the season's end: trophies reset, the bank paid, a chest owed.
    game.EditPlayer([&](nlohmann::json& doc) {
        // The new ranking sits 1000 above the floor and last season's 2000 above it, so the
        // ceremony has exactly 1000 trophies to count up.
        doc["info"]["Ranking"] = floor + 1000;
        doc["info"]["CurrentArena"] = league;
        doc["info"]["LastSeasonArena"] = league + 1;
        doc["info"]["LastSeasonRanking"] = floor + 2000;
        // The array is built explicitly with one object in it and replaces whatever chests the
        // document owed before. Paid is false, so the server still has this one to hand out.
        doc["book"]["OwedChests"] = nlohmann::json::array(
            {{{"Family", "SEASON"}, {"ChestType", "SEASON"}, {"Arena", league}, {"Paid", false}}});
    });
    // The edit changes the server's document, so the client sees it after another download.
    game.Redownload();
    auto& player = game.Menu().Data().player;
    // These three are set straight on the client's copy to choose the pages of the ceremony: the
    // trophy count for the reset and the bank page for the gold. The next test gets the same
    // values from the server's own settlement.
    player.HasSeasonChanged = true;
    player.HasCupsReset = true;
    player.LastSeasonBankGold = 2500;
    game.Menu().OpenMenus();
    SeasonsGUI& seasons = OpenSeasons(game);
    seasons.OpenGUI(true);
    EXPECT_FALSE(player.HasSeasonChanged);  // it plays once
    // Play runs one command per line and gives back an empty text when all went through. It is
    // asserted because the later taps make no sense on a page that never came up.
    ASSERT_EQ(game.Play("wait-for SeasonContinueButton 4s\nframes 20"), "");
    game.Screenshot("season_end_titles");
    // The skip must end while the count is still running. The checks below want a value strictly
    // between the floor and the floor plus 1000, with trophies still in the air, so a change to
    // the pace of the count means choosing this time anew.
    ASSERT_EQ(game.Play("tap SeasonContinueButton\nskip 5.5s"), "");
    EXPECT_GT(seasons.ShownTrophies(), floor);
    EXPECT_LT(seasons.ShownTrophies(), floor + 1000);
    EXPECT_GT(seasons.CupsInFlight(), 0) << "each step's trophy jumps onto the new badge";
    EXPECT_TRUE(seasons.ArrowsChasing());
    game.Screenshot("season_end_trophies");
    // The button comes back when the count is over, which makes it the signal that the final
    // values can be read.
    ASSERT_EQ(game.Play("wait-for SeasonContinueButton 6s"), "");
    EXPECT_EQ(seasons.ShownTrophies(), floor + 1000);
    EXPECT_EQ(seasons.CupsInFlight(), 0);
    EXPECT_FALSE(seasons.ArrowsChasing()) << "the chase stops with the count";
    EXPECT_EQ(seasons.Get<ui::Label>("CloseCups").Text(), std::to_string(floor + 1000))
        << "the last trophy has landed";
    ASSERT_EQ(game.Play("tap SeasonContinueButton\nwait-for SeasonContinueButton 3s\nframes 10"), "");
    game.Screenshot("season_end_bank");
    ASSERT_EQ(game.Play("frames 30\ntap SeasonContinueButton\nwait-for SeasonChestButton 8s\nframes 30"), "");
    game.Screenshot("season_end_chest");
    // The tap hands over from one window to the other: the season's closes, the chest's opens, and
    // a single request for the rewards has gone out.
    ASSERT_EQ(game.Play("tap SeasonChestButton\nframes 30"), "");
    EXPECT_FALSE(seasons.IsOpen());
    EXPECT_TRUE(game.Menu().OpenChest().IsOpen());
    EXPECT_EQ(game.Menu().Server().Count("GET_CHEST_OPEN_REWARDS"), 1);

    // The claim is repeated straight to the server's service, past the window that has already
    // closed. This shows that the server itself refuses to pay the chest twice, whatever the
    // screen would allow.
    protocol::EventRequest again("GET_CHEST_OPEN_REWARDS");
    again.Set("CHEST_FAMILY", "SEASON")
        .Set("CHEST_TYPE", "SEASON")
        .Set("CHEST_SLOT", -1)
        .Set("FORCE_WITH_CURRENCY", 0);
    EXPECT_TRUE(game.Menu().Server().Service().Handle(game.Menu().Server().UserId(), 99, again).reply.error);
}

// Nothing but the server's own calendar ends the season here: a league player with a filled bank
// sits out the season's last minute, and the next start's download settles the end, which the
// ceremony then plays; a second start finds nothing more to pay.
TEST(SeasonEnd, TheSeasonsClockEndsItAndTheNextStartPaysTheResetBankAndChestOnce) {
    ProgressionGame game;
    game.Boot();
    const auto& arenas = game.Menu().Data().meta.ArenaRankings->ArenaRankings;
    const int league = game.Menu().Data().meta.SeasonsConfig->ArenaLeagueStart;
    const int reset = game.Menu().Data().meta.SeasonsConfig->RankingPercentageReset;
    const int floor = arenas.at(static_cast<std::size_t>(league)).RequiredRanking;
    // The ranking lies 200 above the threshold of the arena after the league's start, so that
    // arena must exist in the table.
    const int ranking = arenas.at(static_cast<std::size_t>(league + 1)).RequiredRanking + 200;
    // Where a long season of wins left the player.
    game.EditPlayer([&](nlohmann::json& doc) {
        doc["info"]["TutorialStep"] = 6;
        doc["info"]["Ranking"] = ranking;
        doc["info"]["CurrentArena"] = league + 1;
        doc["info"]["CurrentSeasonBankGold"] = 2500;
    });
    game.DownloadAtStart();
    // This reference is kept through the later downloads, so the checks on it rely on the player's
    // data being refreshed in place.
    auto& player = game.Menu().Data().player;
    ASSERT_FALSE(player.HasSeasonChanged);
    // Gold and season number are read after the edited state was downloaded and before the clock
    // moves, so the differences measured later come from the season's end alone.
    const int goldBefore = game.Info().SoftCurrency;
    const int seasonBefore = game.Menu().Data().meta.SeasonsData->CurrentSeasonNumber;

    SeasonsGUI& clock = OpenSeasons(game);
    // The remaining time already includes the 180 seconds that the countdown runs beyond the
    // server's stamp, so another minute puts the clock past both.
    game.Menu().Clock().AdvanceSeconds(clock.RemainingSeconds() + 60);
    game.Frames(3);
    ASSERT_TRUE(clock.RestartAsked()) << "the season's clock ran out in the menus";
    // The first window has done its part once it asked for the restart. It is destroyed, with a
    // frame to let it go, before the ceremony opens a window of its own.
    clock.Object().Destroy();
    game.Frames(1);

    game.DownloadAtStart();
    EXPECT_EQ(game.Menu().Data().meta.SeasonsData->CurrentSeasonNumber, seasonBefore + 1);
    EXPECT_TRUE(player.HasSeasonChanged);
    EXPECT_TRUE(player.HasCupsReset);
    EXPECT_EQ(player.LastSeasonBankGold, 2500);
    // The reset takes a percentage of the trophies above the floor and leaves the floor itself
    // alone. With a floor of 3000, a ranking of 3500 and a reset of 50, the loss is 50 * 500 / 100
    // = 250 and 3250 remain. The integer division rounds the loss down, so the odd trophy stays
    // with the player.
    const int expected = ranking - reset * (ranking - floor) / 100;
    EXPECT_EQ(game.Info().Ranking, expected);
    EXPECT_EQ(game.Info().LastSeasonRanking, ranking);
    // The bank's gold is in the account right after the download, before the ceremony opens. The
    // bank page therefore shows a payment already made.
    EXPECT_EQ(game.Info().SoftCurrency, goldBefore + 2500);
    EXPECT_EQ(game.Info().CurrentSeasonBankGold, 0) << "the new season's bank starts empty";

    game.Menu().OpenMenus();
    SeasonsGUI& seasons = OpenSeasons(game);
    seasons.OpenGUI(true);
    // Here the count runs to its end without a stop midway, and the shown number must meet the
    // ranking the server settled.
    ASSERT_EQ(game.Play("wait-for SeasonContinueButton 4s\nframes 20\ntap SeasonContinueButton\nskip 1s\n"
                        "wait-for SeasonContinueButton 12s\nframes 10"),
              "");
    EXPECT_EQ(seasons.ShownTrophies(), expected);
    ASSERT_EQ(game.Play("tap SeasonContinueButton\nwait-for SeasonContinueButton 3s\nframes 40\n"
                        "tap SeasonContinueButton\nwait-for SeasonChestButton 8s\nframes 30"),
              "");
    game.Screenshot("season_end_by_clock_chest");
    ASSERT_EQ(game.Play("tap SeasonChestButton\nframes 30"), "");
    EXPECT_TRUE(game.Menu().OpenChest().IsOpen());
    EXPECT_EQ(game.Menu().Server().Count("GET_CHEST_OPEN_REWARDS"), 1);

    // A further start in the same season must not settle again: a second reset would lower the
    // ranking once more, and a second payment would show up as bank gold.
    game.DownloadAtStart();
    EXPECT_FALSE(player.HasSeasonChanged) << "the end is settled once";
    EXPECT_EQ(player.LastSeasonBankGold, 0);
    EXPECT_EQ(game.Info().Ranking, expected);
    protocol::EventRequest again("GET_CHEST_OPEN_REWARDS");
    again.Set("CHEST_FAMILY", "SEASON")
        .Set("CHEST_TYPE", "SEASON")
        .Set("CHEST_SLOT", -1)
        .Set("FORCE_WITH_CURRENCY", 0);
    EXPECT_TRUE(game.Menu().Server().Service().Handle(game.Menu().Server().UserId(), 99, again).reply.error);
}

TEST(SeasonEnd, AChangeWithoutResetOrBankClosesAtTheFirstContinue) {
    ProgressionGame game;
    game.Boot();
    auto& player = game.Menu().Data().player;
    // Only the change itself is flagged, with no reset, bank gold or owed chest added. The
    // ceremony then has a single page, and the first tap closes it without asking the server for a
    // chest.
    player.HasSeasonChanged = true;
    SeasonsGUI& seasons = OpenSeasons(game);
    seasons.OpenGUI(true);
    ASSERT_EQ(game.Play("wait-for SeasonContinueButton 4s\ntap SeasonContinueButton\nskip 1.5s"), "");
    EXPECT_FALSE(seasons.IsOpen());
    EXPECT_EQ(game.Menu().Server().Count("GET_CHEST_OPEN_REWARDS"), 0);
}

TEST(SeasonClock, ThePassShowsTheTimeLeftAndAnEndedSeasonAsksOneRestart) {
    ProgressionGame game;
    game.Boot();
    game.EditPlayer([](nlohmann::json& doc) { doc["info"]["TutorialStep"] = 6; });
    game.Redownload();
    SeasonPassGUI& pass = game.OpenPass();
    SeasonsGUI& seasons = OpenSeasons(game);
    game.Frames(2);
    // The expected text is built from the seasons window's own time text, so this checks that both
    // screens agree and not a particular duration.
    EXPECT_EQ(pass.Get<ui::Label>("SeasonPassEndText").Text(), "Season ends in " + seasons.TimeText());
    // This leaves 30 seconds, which still reads "1m" because less than a minute is shown as a
    // whole one. The 31 seconds added afterwards go one second past the end.
    game.Menu().Clock().AdvanceSeconds(seasons.RemainingSeconds() - 30);
    game.Frames(2);
    EXPECT_EQ(seasons.TimeText(), "1m");
    EXPECT_FALSE(seasons.RestartAsked());
    game.Menu().Clock().AdvanceSeconds(31);
    game.Frames(3);
    EXPECT_TRUE(seasons.RestartAsked());
}

// The season's end is the server's time stamp. On a device whose date lags the server's by a year
// the season once seemed to have a year left; on the server's clock it has the day the server set.
TEST(SeasonClock, TheSeasonCountsDownOnTheServersClock) {
    ProgressionGame game;
    game.Boot();
    auto& menu = game.Menu();
    // A year in milliseconds is 31,536,000,000, more than 32 bits hold, hence the LL in the
    // product.
    constexpr std::int64_t kYear = 365LL * 86'400'000;
    const std::int64_t serverNow = menu.Clock().UtcMilliseconds() + kYear;
    menu.Server().StandIn("GetServerTime", [&](const protocol::EventRequest&) {
        return nlohmann::json{{"ServerTime", serverNow}}.dump();
    });
    bool answered = false;
    menu.Backend().GetServerTimestamp(
        backend::ReplyCallback<std::int64_t>([&](std::int64_t) { answered = true; }));
    game.Frames(3);
    ASSERT_TRUE(answered);
    // The stamp is in milliseconds, one day after the server's present. The countdown adds 180
    // seconds to it, so 86,580 seconds are expected; on the device's own clock it would be a year
    // more.
    menu.Data().meta.SeasonsData->CurrentSeasonExpireTimestamp = serverNow + 86'400'000;
    SeasonsGUI& seasons = OpenSeasons(game);
    game.Frames(2);
    EXPECT_EQ(seasons.TimeText(), SeasonTimeText(86'400 + 180));
    // Two seconds of tolerance cover the time the frames themselves take.
    EXPECT_NEAR(seasons.RemainingSeconds(), 86'400 + 180, 2);
    menu.Clock().AdvanceSeconds(3600);
    game.Frames(2);
    EXPECT_NEAR(seasons.RemainingSeconds(), 86'400 + 180 - 3600, 2);
}

TEST(SeasonClock, TimeTextsAndTrophySteps) {
    struct Case {
        double seconds;
        const char* text;
    };
    // The two largest units are shown and smaller ones dropped: 3 days, 4 hours and 2 minutes give
    // "3d 4h ". A unit that is zero is left out, so a day and 30 minutes give "1d ". The trailing
    // space belongs to the text, except in the "1m" shown for less than a minute.
    for (const Case& c : {Case{3 * 86400 + 4 * 3600 + 120, "3d 4h "}, Case{2 * 3600 + 5 * 60, "2h 5m "},
                          Case{40, "1m"}, Case{86400 + 30 * 60, "1d "}, Case{59 * 60, "59m "}})
        EXPECT_EQ(SeasonTimeText(c.seconds), c.text) << c.seconds;
    // The step is the distance divided by the number of steps, rounded up: 1000 / 20 = 50, 12 / 20
    // becomes 1 and 21 / 20 becomes 2. Rounding down would give 0 for the short distance, and the
    // count would never move.
    EXPECT_EQ(TrophyStep(3000, 4000, 20), 50);
    EXPECT_EQ(TrophyStep(3000, 3012, 20), 1);
    EXPECT_EQ(TrophyStep(3000, 3021, 20), 2);
}

}  // namespace
}  // namespace ombrel::progression::testing
