// The ways into a battle from the home page, through real pointer events against a real server, to
// its result and back to the menus: practice, a search that finds nobody and meets the server's
// bot (after a search cancelled while it waits, one cancelled once its room is hidden, and one
// whose bot the server is too slow to send), the horde, and that search's replay watched from the
// battle history. The player has been through the training and opened the free chest, which
// completes the deck to eight cards; the server runs short battles so that each one is soon over.

#include "journey_game.h"

#include "data/session_persistent_data.h"
#include "engine/assets.h"
#include "engine/text/localization.h"
#include "engine/ui/interface.h"
#include "match/match_launcher.h"
#include "platform/services/analytics_gateway.h"
#include "protocol/player_info.h"
#include "shell/error_pop_up.h"
#include "shell/game_services.h"

#include <fstream>
#include <functional>
#include <memory>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ombrel::journeys {
namespace {

namespace fs = std::filesystem;
using protocol::E_GameMode;
using protocol::E_GameSubMode;

// The shipped game files with short battles and searches, the events open from the first level,
// and `event` running every day.
fs::path ShortBattleGameFiles(const std::string& event) {
    return JourneyGame::EditedGameFiles("modes-game", [&event](nlohmann::json& table) {
        if (table["DataID"] == "GeneralConfig") {
            table["MatchTimeSeconds"] = 40;
            table["DoubleEnergyTimeSeconds"] = 20;
            table["OvertimeSeconds"] = 20;
            table["MinBattleSearchTime"] = 3;
            table["MaxBattleSearchTime"] = 4;
            table["MinBattleSearchTimeEvent"] = 3;
            table["MaxBattleSearchTimeEvent"] = 4;
            table["UnlockEventsLevel"] = 1;
        } else if (table["DataID"] == "EventsConfig") {
            table["EventsOrder"] = {event};
            table["EventRestDays"] = 0;
        }
    });
}

// The news that opens with the menus is shut first.
constexpr const char* kInTheMenus = "wait-for BtnBattle 180s\nskip 4s\nback\nskip 2s\n";

// From a battle under way, with the player idle, to its result and back to the menus.
constexpr const char* kToTheMenus =
    "skip 90s\nwait-for ResultContinueButton 300s\nskip 3s\ntap ResultContinueButton\nwait-for BtnBattle "
    "120s\n"
    "skip 4s\n";

class Modes : public ::testing::Test {
protected:
    // A player past the training, with a full deck of eight, in the menus of a game on the server.
    // `url`, when given, is the way to the server the menus use (a relay in front of it).
    std::unique_ptr<JourneyGame> ReadyPlayer(std::optional<std::string> url = std::nullopt) {
        server.Start();
        {
            JourneyGame first(server.Url(), {1280, 720}, profile);
            EXPECT_EQ(first.FinishTrainingWithFullDeck(), "");
        }
        auto game = std::make_unique<JourneyGame>(url.value_or(server.Url()), glm::ivec2{1280, 720}, profile);
        EXPECT_EQ(game->PlayText(kInTheMenus, "menus"), "");
        const auto& player = game->Program().Services().Player();
        EXPECT_TRUE(player.playerInfo);
        EXPECT_EQ(player.GetPlayerDeckUnits().size(), 8u);
        return game;
    }

    // Plays `into` until the battle's clock shows, checks the mode it runs in, and plays it out.
    void Battle(JourneyGame& game, const std::string& name, const std::string& into, E_GameMode mode,
                E_GameSubMode subMode = E_GameSubMode::NONE) {
        SCOPED_TRACE(name);
        ASSERT_EQ(game.PlayText(into + "wait-for TimerClockText 120s\nskip 2s\n", name), "");
        const data::SessionPersistentData& session = game.Program().Services().Session();
        EXPECT_EQ(session.GAME_MODE, mode);
        EXPECT_EQ(session.GAME_SUBMODE, subMode);
        ASSERT_EQ(game.PlayText(kToTheMenus, name), "");
        EXPECT_EQ(game.Program().Runtime().GetWorld().ActiveScene().Name(), "Menus");
    }

    void TearDown() override {
        server.Stop();
        fs::remove_all(profile);
        fs::remove_all(serverData);
        fs::remove_all(gameFiles);
    }

    fs::path profile = JourneyGame::TempFolder("modes-profile");
    fs::path serverData = JourneyGame::TempFolder("modes-server");
    fs::path gameFiles = ShortBattleGameFiles("SUPER_SPEED");
    LocalServer server{serverData, gameFiles};
};

// Each way into a battle is a journey of its own, so that they run side by side.
TEST_F(Modes, PracticeStartsAndEnds) {
    auto game = ReadyPlayer();
    Battle(*game, "practice", "tap BtnTestBattle\nwait-for AcceptButton\ntap AcceptButton\n",
           E_GameMode::TEST_DECK);
}

// Frame by frame until `done`, at most `seconds` of game time.
bool Until(JourneyGame& game, const std::function<bool()>& done, double seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60) && !done(); ++frame) {
        if (!game.PlayText("frames 1\n").empty()) return false;
    }
    return done();
}

// The home page's battle button shows its caption, or "cancel" during a search.
std::string BattleCaption() {
    for (const auto& shown : ui::Interface::Instance().Shown()) {
        if (shown.name == "BtnBattle") return shown.text;
    }
    return {};
}

long Cancels(JourneyGame& game) {
    long count = 0;
    for (const auto& record : game.Program().Analytics().Recorded())
        count += record.service == platform::services::AnalyticsService::Product &&
                 record.name == "BATTLE_CANCELED";
    return count;
}

TEST_F(Modes, ASearchMeetsTheServersBotAndItsReplayPlaysToTheSameEnd) {
    // The server's answers pass through a relay that can hold them back.
    server.Start();
    FreezableRelay relay(server.Port());
    auto game = ReadyPlayer(relay.Url());
    const auto& player = game->Program().Services().Player();
    ASSERT_TRUE(player.playerInfo);
    const int lossesBefore = player.playerInfo->Loses;
    match::MatchLauncher* launcher = match::MatchLauncher::Find();
    ASSERT_NE(launcher, nullptr);
    using State = match::MatchLauncher::State;
    const auto state = [launcher] { return launcher->LauncherState(); };
    const auto& texts = engine::Localization::Instance();

    // Cancelled through the battle button while the search waits in its room: the home page
    // returns a second later with the button free for the next search.
    // (The button takes one press in half a second.)
    ASSERT_EQ(game->PlayText("tap BtnBattle\nskip 600ms\n", "search to cancel"), "");
    ASSERT_TRUE(Until(
        *game, [&] { return state() == State::WaitingForPlayers; }, 20));
    EXPECT_EQ(BattleCaption(), texts.Get("MainMenusTexts/cancel"));
    ASSERT_EQ(game->PlayText("tap BtnBattle\nskip 2s\n", "cancel"), "");
    EXPECT_EQ(state(), State::None);
    EXPECT_FALSE(launcher->SearchingForOpponent());
    EXPECT_EQ(BattleCaption(), texts.Get("MainMenusTexts/battle"));
    EXPECT_EQ(Cancels(*game), 1);

    // The button still cancels once the room is hidden, in the moment before the search gives up
    // on a rival and asks for the bot.
    ASSERT_EQ(game->PlayText("tap BtnBattle\n", "search to cancel while hidden"), "");
    ASSERT_TRUE(Until(
        *game, [&] { return state() == State::WaitingHidingRoom; }, 20));
    ASSERT_EQ(game->PlayText("tap BtnBattle\n", "cancel while hidden"), "");
    EXPECT_EQ(state(), State::CancelingGame);
    ASSERT_EQ(game->PlayText("skip 1200ms\n", "cancelled while hidden"), "");
    EXPECT_EQ(state(), State::None);
    EXPECT_FALSE(launcher->SearchingForOpponent());
    EXPECT_EQ(BattleCaption(), texts.Get("MainMenusTexts/battle"));
    EXPECT_EQ(Cancels(*game), 2);

    // Pressed while the bot is asked for, the button does nothing. With the server silent past the
    // search's limit, the pop-up tells that no game was found, over the home page.
    ASSERT_EQ(game->PlayText("tap BtnBattle\n", "search to stall"), "");
    ASSERT_TRUE(Until(
        *game, [&] { return state() == State::WaitingHidingRoom; }, 20));
    relay.Freeze();
    ASSERT_TRUE(Until(
        *game, [&] { return state() == State::WaitingForBotInfo; }, 5));
    ASSERT_EQ(game->PlayText("tap BtnBattle\nskip 1s\n", "press while the bot is asked for"), "");
    EXPECT_EQ(state(), State::WaitingForBotInfo);
    EXPECT_TRUE(launcher->SearchingForOpponent());
    EXPECT_EQ(Cancels(*game), 2);
    // The no-connection sign may stand over the pop-up while the server is silent.
    ASSERT_TRUE(Until(
        *game, [] { return shell::ErrorPopUp::Instance().Shown(); }, 30));
    EXPECT_EQ(shell::ErrorPopUp::Instance().Text(), texts.Get("ErrorTexts/find_game"));
    ASSERT_TRUE(Until(
        *game, [&] { return state() == State::None; }, 20));
    EXPECT_FALSE(launcher->SearchingForOpponent());
    relay.Thaw();
    ASSERT_EQ(game->PlayText("skip 2s\ntap ErrorButton\nskip 3s\n", "after the limit"), "");
    EXPECT_EQ(state(), State::None) << "the late bot changes nothing";
    EXPECT_EQ(BattleCaption(), texts.Get("MainMenusTexts/battle"));
    EXPECT_EQ(game->Program().Runtime().GetWorld().ActiveScene().Name(), "Menus");

    // Once the match is found the search is past cancelling: a press then changes nothing.
    ASSERT_EQ(game->PlayText("tap BtnBattle\n", "search"), "");
    ASSERT_TRUE(Until(
        *game, [&] { return game->Program().Services().Session().GAME_MODE == E_GameMode::ONLINE_BOT; }, 20));
    Battle(*game, "search", "tap-if-shown BtnBattle\nwait-for VersusRivalName 60s\n", E_GameMode::ONLINE_BOT);
    EXPECT_EQ(player.playerInfo->Loses, lossesBefore + 1) << "the server counted the lost battle";

    // The search's battle is in the history with its replay, which plays to the same end.
    Battle(
        *game, "replay",
        "tap NavClans\nskip 2s\ntap LeaderboardTab\nskip 1s\ntap HistoryButton\nwait-for ReplayButton 30s\n"
        "skip 1s\ntap ReplayButton\n",
        E_GameMode::REPLAY);
}

TEST_F(Modes, TheHordeStartsAndEndsAndALostBattleMovesNoLevel) {
    auto game = ReadyPlayer();
    const auto& horde = game->Program().Services().Player().playerHorde;
    ASSERT_TRUE(horde);
    const int hordeLevel = horde->CurrentHordeLevel;
    Battle(*game, "horde", "tap BtnBattleHorde\nwait-for BattleBtn\nskip 1s\ntap BattleBtn\n",
           E_GameMode::HORDE, game->Program().Services().Meta().HordesData->CurrentHordeEnum);
    EXPECT_EQ(game->Program().Services().Player().playerHorde->CurrentHordeLevel, hordeLevel)
        << "a lost horde battle moves no level";
    // Back in the menus, the horde screen opens by itself to show how the wave went.
    EXPECT_EQ(game->PlayText("wait-for HordesPanel 10s\n", "horde screen"), "");
}

}  // namespace
}  // namespace ombrel::journeys
