// Two whole games, each its own process, on one server: both press the battle button, find each
// other through the search (a press once the rival is found changes nothing), and fight to the
// end with no checksum ever differing; the one who holds back through regular time and plays cards
// in overtime beats the one who does nothing, both screens and the server say so the right way
// round, and the loser's replay from its battle history plays through the overtime to the same
// result; when one game is killed in
// mid-battle the other plays on to its result and back to the menus; and when the server goes,
// both say the battle's line was lost and go back to the menus. The server runs short battles and
// deals eight-card decks, so a new player may search.

#include "driven_process.h"
#include "journey_game.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ombrel::journeys {
namespace {

namespace fs = std::filesystem;

// Up to the battle: the menus, a handshake through files so both press within seconds of each
// other (the second a little later, to find the first one's room), `whileSearching`, and the
// versus banner.
std::string IntoBattle(const fs::path& folder, const std::string& me, const std::string& other, int stagger,
                       const std::string& whileSearching = "") {
    std::ostringstream s;
    // The settings show the player's id, which the server's records name.
    s << "wait-for BtnBattle 300s\nskip 4s\nback\nskip 1s\ntap SettingsButton\nskip 1s\nprint\nback\nskip "
         "1s\n"
      << "touch " << (folder / ("ready-" + me)).string() << "\n"
      << "wait-for-file " << (folder / ("ready-" + other)).string() << " 300s\n"
      << "skip " << stagger << "s\n"
      << "tap BtnBattle\n"
      << whileSearching << "wait-for VersusRivalName 40s\nprint\nwait-for TimerClockText 40s\n"
      << "touch " << (folder / ("fighting-" + me)).string() << "\n";
    return s.str();
}

// The player id the settings showed.
std::string ShownPlayerId(const std::string& out) {
    const std::string label = "\nIDText \"";
    const std::size_t at = out.find(label);
    if (at == std::string::npos) return "";
    const std::size_t begin = at + label.size();
    return out.substr(begin, out.find('"', begin) - begin);
}

// The banner that opens the overtime, with the fixture's overtime length.
constexpr const char* kOvertimeBanner = "Overtime: 120 s";

// From the battle history to the replay's result and on to the menus, at the replay's fastest
// speed (its controls slide in with the rest of the panel once the versus banner has gone and the
// clock runs); the printed speed marks where the replay's part of the output starts.
std::string WatchingTheReplay() {
    return std::string(
               "skip 6s\ntap NavClans\nskip 2s\ntap LeaderboardTab\nskip 1s\ntap HistoryButton\n"
               "wait-for ReplayButton 30s\nskip 1s\ntap ReplayButton\nwait-for TimerClockText 60s\n"
               "wait-for-text 0:57 60s\ntap ReplaySpeedButton\nskip 500ms\n"
               "tap ReplaySpeedButton\nexpect SpeedText x3\nprint\nwait-for-text \"") +
           kOvertimeBanner + "\" 120s\nprint\n" + kToTheEnd;
}

// The lines of the result screen that tell how a battle ended: its title and each side's stars.
std::vector<std::string> ResultLines(const std::string& out) {
    const std::size_t title = out.rfind("\nResult");
    if (title == std::string::npos) return {};
    std::size_t start = out.rfind("\nTimerClockText", title);
    std::istringstream lines(out.substr(start == std::string::npos ? 0 : start));
    std::vector<std::string> kept;
    for (std::string line; std::getline(lines, line);) {
        const bool telling = line.starts_with("ResultVictoryText") || line.starts_with("ResultDefeatText") ||
                             line.starts_with("ResultDrawText") ||
                             line.find("StarsCount") != std::string::npos ||
                             (line.starts_with("Result") && line.find("Star") != std::string::npos);
        if (telling) kept.push_back(line);
    }
    return kept;
}

// The one match was between the two players, no bot took a seat, and its mode was a search's.
MatchRecord TheMatchBetweenThem(const fs::path& serverData) {
    const std::vector<MatchRecord> matches = Matches(serverData);
    EXPECT_EQ(matches.size(), 1u);
    if (matches.empty()) return {};
    const MatchRecord& match = matches.front();
    EXPECT_FALSE(match.guest.empty());
    EXPECT_EQ(match.guest.find("BOT"), std::string::npos) << match.guest;
    EXPECT_NE(match.host, match.guest);
    EXPECT_EQ(match.mode, "ONLINE");
    return match;
}

class TwoPlayers : public ::testing::Test {
protected:
    void SetUp() override { server.Start(); }
    void TearDown() override {
        server.Stop();
        fs::remove_all(serverData);
        fs::remove_all(gameFiles);
        if (!HasFailure()) fs::remove_all(folder);
    }
    fs::path folder = JourneyGame::TempFolder("two-players");
    fs::path serverData = JourneyGame::TempFolder("two-players-server");
    // The overtime's first hit ends it, so a long one costs nothing when the attack goes well and
    // leaves a busy machine, whose slow frames spread the cards out, time for a second wave.
    fs::path gameFiles = ShortBattleGameFiles(
        "two-players-game", {}, [](nlohmann::json& general) { general["OvertimeSeconds"] = 120; });
    LocalServer server{serverData, gameFiles};
};

// Bo, who joins Ana's room, presses the battle button again once the room has its rival: the
// search is then past cancelling and the press does nothing. Bo's line holds back the room's word
// that both players are in, which would take Bo on to the loading screen, until Bo has pressed.
// Ana holds back until regular time ends with no base hit, then plays cards: the overtime's first
// hit ends the battle. Bo, the guest, then watches the battle's replay from the history.
TEST_F(TwoPlayers,
       TwoGamesFindEachOtherAndTheOneWhoPlaysWinsTheOvertimeOnBothScreensOnTheServerAndInTheGuestsReplay) {
    FreezableRelay boLine(server.Port());
    boLine.FreezeAtAnswerHolding("PLAYERS-CONNECTED");
    const fs::path rivalFound = folder / "rival-found", pressed = folder / "pressed-again";
    const std::string pressOnceFound = "wait-for-file " + rivalFound.string() +
                                       " 60s\nskip 1s\ntap BtnBattle\ntouch " + pressed.string() + "\n";
    const std::string intoOvertime = std::string("wait-for-text \"") + kOvertimeBanner + "\" 120s\nprint\n";
    DrivenProcess ana(folder, "ana",
                      IntoBattle(folder, "ana", "bo", 0) + intoOvertime + PlayingCards(60) + kToTheEnd,
                      server.Url());
    DrivenProcess bo(
        folder, "bo",
        IntoBattle(folder, "bo", "ana", 2, pressOnceFound) + intoOvertime + kToTheEnd + WatchingTheReplay(),
        boLine.Url());
    ASSERT_TRUE(ana.Started() && bo.Started());
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(8);
    while (!boLine.Frozen() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(boLine.Frozen()) << bo.Err();
    std::ofstream{rivalFound};
    while (!fs::exists(pressed) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(fs::exists(pressed)) << bo.Err();
    boLine.Thaw();
    EXPECT_EQ(ana.Wait(), 0) << ana.Err();
    EXPECT_EQ(bo.Wait(), 0) << bo.Err();
    for (const DrivenProcess* game : {&ana, &bo})
        EXPECT_EQ(game->Err().find("desynchronised"), std::string::npos) << game->Err();
    EXPECT_EQ(ShownResult(ana.Out()), "VICTORY") << ana.Out();

    // Bo's own battle, then its replay: both went through the overtime and ended alike.
    const std::string boOut = bo.Out();
    const std::size_t replayFrom = boOut.find("\nSpeedText \"x3\"");
    ASSERT_NE(replayFrom, std::string::npos) << boOut;
    // The marking print begins with the replay's clock.
    const std::size_t splitAt = boOut.rfind("\nTimerClockText", replayFrom);
    ASSERT_NE(splitAt, std::string::npos) << boOut;
    const std::string fought = boOut.substr(0, splitAt), replayed = boOut.substr(splitAt);
    EXPECT_EQ(ShownResult(fought), "DEFEAT") << fought;
    EXPECT_EQ(ShownResult(replayed), "DEFEAT") << replayed;
    for (const std::string* part : {&fought, &replayed})
        EXPECT_NE(part->find(kOvertimeBanner), std::string::npos) << *part;
    const std::vector<std::string> foughtEnd = ResultLines(fought);
    EXPECT_FALSE(foughtEnd.empty()) << fought;
    EXPECT_EQ(ResultLines(replayed), foughtEnd) << "the replay ends as the battle did";

    const std::string anaId = ShownPlayerId(ana.Out()), boId = ShownPlayerId(boOut);
    ASSERT_FALSE(anaId.empty()) << ana.Out();
    ASSERT_FALSE(boId.empty()) << boOut;
    server.Stop();
    const MatchRecord match = TheMatchBetweenThem(serverData);
    ASSERT_TRUE(match.host == anaId || match.guest == anaId) << match.host << " " << match.guest;
    EXPECT_EQ(match.host, anaId) << "Bo joined Ana's room";
    EXPECT_EQ(match.guest, boId);
    EXPECT_EQ(match.hostResult, "VICTORY");
    EXPECT_EQ(match.guestResult, "DEFEAT");
}

TEST_F(TwoPlayers, WhenOneGameIsKilledInMidBattleTheOtherFinishesAndReturnsToTheMenus) {
    DrivenProcess ana(folder, "ana", IntoBattle(folder, "ana", "bo", 0) + kToTheEnd, server.Url());
    DrivenProcess bo(folder, "bo", IntoBattle(folder, "bo", "ana", 2) + "skip 10m\n", server.Url());
    ASSERT_TRUE(ana.Started() && bo.Started());
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(8);
    while (!fs::exists(folder / "fighting-bo") && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_TRUE(fs::exists(folder / "fighting-bo")) << bo.Err();
    std::this_thread::sleep_for(std::chrono::seconds(5));
    bo.Kill();
    EXPECT_EQ(ana.Wait(), 0) << ana.Err();
    EXPECT_FALSE(ShownResult(ana.Out()).empty()) << ana.Out();
    server.Stop();
    TheMatchBetweenThem(serverData);
}

// The relay runs on the server: without it neither side can verify another tick, so both give the
// battle up with the connection message, and its button leads back to the menus.
TEST_F(TwoPlayers, WhenTheServerGoesInMidBattleBothShowTheConnectionMessageAndReturnToTheMenus) {
    const std::string lost =
        "wait-for-text \"The connection to the battle was lost.\" 120s\nskip 1s\nprint\ntap ErrorButton\n"
        "wait-for BtnBattle 120s\nskip 2s\n";
    DrivenProcess ana(folder, "ana", IntoBattle(folder, "ana", "bo", 0) + lost, server.Url());
    DrivenProcess bo(folder, "bo", IntoBattle(folder, "bo", "ana", 2) + lost, server.Url());
    ASSERT_TRUE(ana.Started() && bo.Started());
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(8);
    auto fighting = [&] { return fs::exists(folder / "fighting-ana") && fs::exists(folder / "fighting-bo"); };
    while (!fighting() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_TRUE(fighting()) << ana.Err() << bo.Err();
    std::this_thread::sleep_for(std::chrono::seconds(5));
    server.Stop();
    EXPECT_EQ(ana.Wait(), 0) << ana.Err();
    EXPECT_EQ(bo.Wait(), 0) << bo.Err();
    for (const DrivenProcess* game : {&ana, &bo})
        EXPECT_TRUE(ShownResult(game->Out()).empty()) << "a battle nobody can verify has no result";
}

}  // namespace
}  // namespace ombrel::journeys
