// Each event's battle, from the events page through real pointer events against a real server, to
// its result and back to the menus: the search finds nobody, the server's bot takes the seat, the
// battle runs under the event's own rules, and the server counts the idle player's defeat against
// the event. The server runs very short battles and deals a full deck, so one start of the game
// after the training is enough. And two games that enter the same event at once meet there, each
// its own process, and play it to one end.

#include "driven_process.h"
#include "journey_game.h"

#include "data/session_persistent_data.h"
#include "engine/assets.h"
#include "match/battle_runner.h"
#include "protocol/player_info.h"
#include "protocol/progress_records.h"
#include "shell/game_services.h"
#include "sim/frame.h"

#include <boost/describe/enum_to_string.hpp>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ombrel::journeys {
namespace {

namespace fs = std::filesystem;
using protocol::E_GameMode;
using protocol::E_GameSubMode;

std::string NameOf(E_GameSubMode event) {
    return boost::describe::enum_to_string(event, "?");
}

// The shipped game files with `event` running every day and open from the first level, short
// battles and searches, and an eight-card starting deck.
fs::path EventGameFiles(E_GameSubMode event) {
    const fs::path folder = JourneyGame::EditedGameFiles("events-game", [event](nlohmann::json& table) {
        if (table["DataID"] == "GeneralConfig") {
            table["MatchTimeSeconds"] = 30;
            table["DoubleEnergyTimeSeconds"] = 15;
            table["OvertimeSeconds"] = 20;
            table["MinBattleSearchTimeEvent"] = 2;
            table["MaxBattleSearchTimeEvent"] = 3;
            table["UnlockEventsLevel"] = 1;
            // Each event's own moment comes within the short battle.
            table["RandomNodesTime"] = 8;
            table["EnergyCollectableSpawnTime"] = 8;
            table["MegabotCollectableSpawnTime"] = 8;
            table["NuclearTime"] = 20;
        } else if (table["DataID"] == "EventsConfig") {
            table["EventsOrder"] = {NameOf(event)};
            table["EventRestDays"] = 0;
        }
    });
    nlohmann::json rules = nlohmann::json::parse(std::ifstream(folder / "new_player.json"));
    rules["DeckUnits"] = {"RUSH_U",    "BOOMER_U", "AUTOMAGUN_U", "SHARPS_U",
                          "SHOKERS_U", "MINIR_U",  "RUSTYB_U",    "MAMMOTH_U"};
    std::ofstream(folder / "new_player.json", std::ios::trunc) << rules.dump(2);
    return folder;
}

// The sub-mode the running battle's simulation was started with.
std::string RunningSubMode() {
    const lockstep::Runner* runner = match::BattleRunner::Instance().Current();
    const auto* frame =
        runner != nullptr ? dynamic_cast<const sim::Frame*>(&runner->VerifiedFrame()) : nullptr;
    if (frame == nullptr) return "no battle";
    return frame->Config().gameSubMode.value_or("none");
}

class EventBattle : public ::testing::TestWithParam<E_GameSubMode> {
protected:
    void TearDown() override {
        fs::remove_all(profile);
        fs::remove_all(serverData);
        fs::remove_all(files);
    }

    fs::path profile = JourneyGame::TempFolder("events-profile");
    fs::path serverData = JourneyGame::TempFolder("events-server");
    fs::path files = EventGameFiles(GetParam());
};

TEST_P(EventBattle, StartsFromTheEventsPageRunsUnderItsRulesAndEndsInTheMenus) {
    const E_GameSubMode event = GetParam();
    LocalServer server(serverData, files);
    server.Start();
    {
        JourneyGame first(server.Url(), {1280, 720}, profile, false);
        ASSERT_EQ(first.FinishTraining(), "");
    }
    JourneyGame game(server.Url(), {1280, 720}, profile, false);
    // The news that opens with the menus is shut first.
    ASSERT_EQ(game.PlayText("wait-for BtnBattle 180s\nskip 4s\nback\nskip 2s\n", "menus"), "");
    const auto& player = game.Program().Services().Player();
    ASSERT_TRUE(player.playerEvents);
    const int lossesBefore = player.playerEvents->CurrentEventLoses;

    ASSERT_EQ(game.PlayText("tap NavEvents\nwait-for BattleButton 10s\nskip 1s\ntap BattleButton\n"
                            "wait-for VersusRivalName 60s\nwait-for TimerClockText 60s\nskip 2s\n",
                            "into the event"),
              "");
    const data::SessionPersistentData& session = game.Program().Services().Session();
    EXPECT_EQ(session.GAME_MODE, E_GameMode::ONLINE_EVENT_BOT)
        << "nobody was found, so the bot took the seat";
    EXPECT_EQ(session.GAME_SUBMODE, event);
    EXPECT_EQ(RunningSubMode(), NameOf(event));

    ASSERT_EQ(
        game.PlayText("skip 60s\nwait-for ResultContinueButton 240s\nskip 3s\ntap ResultContinueButton\n"
                      "wait-for BtnBattle 120s\nskip 2s\n",
                      "to the menus"),
        "");
    EXPECT_EQ(game.Program().Runtime().GetWorld().ActiveScene().Name(), "Menus");
    ASSERT_TRUE(player.playerEvents);
    EXPECT_EQ(player.playerEvents->CurrentEventLoses, lossesBefore + 1)
        << "the server counted the event's defeat";
    server.Stop();
}

INSTANTIATE_TEST_SUITE_P(Events, EventBattle,
                         ::testing::Values(E_GameSubMode::MEGA_BOT, E_GameSubMode::SUPER_SPEED,
                                           E_GameSubMode::RANDOM_NODES, E_GameSubMode::ENERGY_SUPPLY,
                                           E_GameSubMode::NUCLEAR_ATTACK),
                         [](const ::testing::TestParamInfo<E_GameSubMode>& shown) {
                             return NameOf(shown.param);
                         });

// Up to an event battle: the menus, the player id from the settings, a handshake through files so
// both enter the event within seconds of each other (the second a little later, to find the first
// one's room), then the events page's battle button and the versus banner.
std::string IntoTheEvent(const fs::path& folder, const std::string& me, const std::string& other,
                         int stagger) {
    std::ostringstream s;
    s << "wait-for BtnBattle 300s\nskip 4s\nback\nskip 1s\ntap SettingsButton\nskip 1s\nprint\nback\nskip "
         "1s\n"
      << "touch " << (folder / ("ready-" + me)).string() << "\n"
      << "wait-for-file " << (folder / ("ready-" + other)).string() << " 300s\n"
      << "skip " << stagger << "s\n"
      << "tap NavEvents\nwait-for BattleButton 10s\nskip 1s\ntap BattleButton\n"
      << "wait-for VersusRivalName 40s\nprint\nwait-for TimerClockText 40s\n";
    return s.str();
}

// The player id the settings printed.
std::string PrintedPlayerId(const std::string& out) {
    const std::string label = "\nIDText \"";
    const std::size_t at = out.find(label);
    if (at == std::string::npos) return "";
    const std::size_t begin = at + label.size();
    return out.substr(begin, out.find('"', begin) - begin);
}

// Two players in the same event: its search pairs them, not the bot, and the one who plays cards
// beats the one who does nothing, with no checksum ever differing, on both screens and on the
// server, which keeps the match as the event's.
TEST(EventPlayers, TwoGamesInTheSameEventMeetAndBothScreensAndTheServerAgreeOnTheEnd) {
    const fs::path folder = JourneyGame::TempFolder("event-players");
    const fs::path serverData = JourneyGame::TempFolder("event-players-server");
    const fs::path files = ShortBattleGameFiles("event-players-game", {}, [](nlohmann::json& general) {
        general["UnlockEventsLevel"] = 1;
        // Long enough for the second game to enter while the first one's room waits.
        general["MinBattleSearchTimeEvent"] = 9;
        general["MaxBattleSearchTimeEvent"] = 10;
    });
    {
        nlohmann::json tables = nlohmann::json::parse(std::ifstream(files / "meta_data.json"));
        for (nlohmann::json& table : tables) {
            if (table["DataID"] != "EventsConfig") continue;
            table["EventsOrder"] = {NameOf(E_GameSubMode::SUPER_SPEED)};
            table["EventRestDays"] = 0;
        }
        std::ofstream(files / "meta_data.json", std::ios::trunc) << tables.dump(2);
    }
    LocalServer server(serverData, files);
    server.Start();
    DrivenProcess ana(folder, "ana", IntoTheEvent(folder, "ana", "bo", 0) + PlayingCards(60) + kToTheEnd,
                      server.Url());
    DrivenProcess bo(folder, "bo", IntoTheEvent(folder, "bo", "ana", 2) + kToTheEnd, server.Url());
    EXPECT_TRUE(BothEnded(ana, bo));
    for (const DrivenProcess* game : {&ana, &bo})
        EXPECT_EQ(game->Err().find("desynchronised"), std::string::npos) << game->Err();
    EXPECT_EQ(ShownResult(ana.Out()), "VICTORY") << ana.Out();
    EXPECT_EQ(ShownResult(bo.Out()), "DEFEAT") << bo.Out();
    const std::string anaId = PrintedPlayerId(ana.Out()), boId = PrintedPlayerId(bo.Out());
    ASSERT_FALSE(anaId.empty()) << ana.Out();
    ASSERT_FALSE(boId.empty()) << bo.Out();
    server.Stop();
    const std::vector<MatchRecord> matches = Matches(serverData);
    ASSERT_EQ(matches.size(), 1u);
    const MatchRecord& match = matches.front();
    EXPECT_EQ(match.mode, "ONLINE_EVENT") << "a human met in the event, no bot";
    ASSERT_TRUE(match.host == anaId || match.guest == anaId) << match.host << " " << match.guest;
    EXPECT_EQ(match.host == anaId ? match.guest : match.host, boId);
    EXPECT_EQ(match.host == anaId ? match.hostResult : match.guestResult, "VICTORY");
    EXPECT_EQ(match.host == anaId ? match.guestResult : match.hostResult, "DEFEAT");
    if (!HasFailure()) fs::remove_all(folder);
    fs::remove_all(serverData);
    fs::remove_all(files);
}

}  // namespace
}  // namespace ombrel::journeys
