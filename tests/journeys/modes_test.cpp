// The ways into a battle from the home page, through real pointer events against a real server, to
// its result and back to the menus: practice, a search that finds nobody and meets the server's
// bot, the horde, and that search's replay watched from the battle history. The player has been
// through the training and opened the free chest, which completes the deck to eight cards; the
// server runs short battles so that each one is soon over.

#include "journey_game.h"

#include "data/session_persistent_data.h"
#include "engine/assets.h"
#include "protocol/player_info.h"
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
    "skip 90s\nwait-for ResultContinueButton 300s\nskip 3s\ntap ResultContinueButton\nwait-for BtnBattle 120s\n"
    "skip 4s\n";

class Modes : public ::testing::Test {
protected:
    // A player past the training, with a full deck of eight, in the menus of a game on the server.
    std::unique_ptr<JourneyGame> ReadyPlayer() {
        server.Start();
        {
            JourneyGame first(server.Url(), {1280, 720}, profile);
            EXPECT_EQ(first.FinishTrainingWithFullDeck(), "");
        }
        auto game = std::make_unique<JourneyGame>(server.Url(), glm::ivec2{1280, 720}, profile);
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
    Battle(*game, "practice", "tap BtnTestBattle\nwait-for AcceptButton\ntap AcceptButton\n", E_GameMode::TEST_DECK);
}

TEST_F(Modes, ASearchMeetsTheServersBotAndItsReplayPlaysToTheSameEnd) {
    auto game = ReadyPlayer();
    const auto& player = game->Program().Services().Player();
    ASSERT_TRUE(player.playerInfo);
    const int lossesBefore = player.playerInfo->Loses;
    Battle(*game, "search", "tap BtnBattle\nwait-for VersusRivalName 60s\n", E_GameMode::ONLINE_BOT);
    EXPECT_EQ(player.playerInfo->Loses, lossesBefore + 1) << "the server counted the lost battle";

    // The search's battle is in the history with its replay, which plays to the same end.
    Battle(*game, "replay",
           "tap NavClans\nskip 2s\ntap LeaderboardTab\nskip 1s\ntap HistoryButton\nwait-for ReplayButton 30s\n"
           "skip 1s\ntap ReplayButton\n",
           E_GameMode::REPLAY);
}

TEST_F(Modes, TheHordeStartsAndEndsAndALostBattleMovesNoLevel) {
    auto game = ReadyPlayer();
    const auto& horde = game->Program().Services().Player().playerHorde;
    ASSERT_TRUE(horde);
    const int hordeLevel = horde->CurrentHordeLevel;
    Battle(*game, "horde", "tap BtnBattleHorde\nwait-for BattleBtn\nskip 1s\ntap BattleBtn\n", E_GameMode::HORDE,
           game->Program().Services().Meta().HordesData->CurrentHordeEnum);
    EXPECT_EQ(game->Program().Services().Player().playerHorde->CurrentHordeLevel, hordeLevel)
        << "a lost horde battle moves no level";
    // Back in the menus, the horde screen opens by itself to show how the wave went.
    EXPECT_EQ(game->PlayText("wait-for HordesPanel 10s\n", "horde screen"), "");
}

}  // namespace
}  // namespace ombrel::journeys
