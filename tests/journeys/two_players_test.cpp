// Two whole games, each its own process, on one server: both press the battle button, find each
// other through the search, and fight to the end with no checksum ever differing; the one who
// keeps playing cards beats the one who does nothing, and both screens and the server say so the
// right way round; when one game is killed in mid-battle the other plays on to its result and
// back to the menus; and when the server goes, both say the battle's line was lost and go back to
// the menus. The server runs short battles and deals eight-card decks, so a new player may
// search.

#include "journey_game.h"

#include "engine/assets.h"
#include "server/storage/database.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

extern char** environ;

namespace ombrel::journeys {
namespace {

namespace fs = std::filesystem;

// The shipped game files with short battles and a full starting deck.
fs::path ShortBattleGameFiles() {
    const fs::path folder = JourneyGame::TempFolder("two-players-game");
    fs::copy(engine::Assets::Root() / "game", folder, fs::copy_options::recursive);
    auto edit = [&](const char* file, const std::function<void(nlohmann::json&)>& change) {
        nlohmann::json json = nlohmann::json::parse(std::ifstream(folder / file));
        change(json);
        std::ofstream(folder / file, std::ios::trunc) << json.dump(2);
    };
    edit("meta_data.json", [](nlohmann::json& tables) {
        nlohmann::json* found = nullptr;
        for (nlohmann::json& table : tables)
            if (table["DataID"] == "GeneralConfig") found = &table;
        ASSERT_NE(found, nullptr);
        nlohmann::json& meta = *found;
        meta["MatchTimeSeconds"] = 60;
        meta["DoubleEnergyTimeSeconds"] = 30;
        meta["OvertimeSeconds"] = 30;
        // Long enough for the second game to press its button while the first one's room waits.
        meta["MinBattleSearchTime"] = 9;
        meta["MaxBattleSearchTime"] = 10;
    });
    edit("new_player.json", [](nlohmann::json& rules) {
        rules["DeckUnits"] = {"RUSH_U",    "BOOMER_U", "AUTOMAGUN_U", "SHARPS_U",
                              "SHOKERS_U", "MINIR_U",  "RUSTYB_U",    "MAMMOTH_U"};
    });
    return folder;
}

// One game played by ombrel-drive from a script, its output kept in files.
class DrivenProcess {
public:
    DrivenProcess(const fs::path& folder, const std::string& name, const std::string& script,
                  const std::string& serverUrl)
        : out_(folder / (name + ".out")), err_(folder / (name + ".err")) {
        const fs::path scriptFile = folder / (name + ".txt");
        std::ofstream(scriptFile) << script;
        const fs::path profile = folder / (name + "-profile");
        fs::create_directories(profile);
        std::vector<std::string> words = {
            OMBREL_DRIVE_PROGRAM, "--trained", "--real-time", "--script", scriptFile,
            "--server",           serverUrl,   "--data-dir",  profile};
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&files, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The software GL driver's own allocations are no leak of the game's.
        std::vector<std::string> environment = {"ASAN_OPTIONS=detect_leaks=0"};
        for (char** entry = environ; *entry != nullptr; ++entry)
            if (!std::string_view(*entry).starts_with("ASAN_OPTIONS=")) environment.emplace_back(*entry);
        std::vector<char*> envp;
        for (std::string& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        const int failed = posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&files);
        if (failed != 0) pid_ = -1;
    }
    ~DrivenProcess() {
        if (pid_ > 0 && !status_) Kill();
    }

    void Kill() {
        ::kill(pid_, SIGKILL);
        Wait();
    }
    // The exit code, or -1 for a game that did not end by itself.
    int Wait() {
        if (!status_) {
            int status = 0;
            ::waitpid(pid_, &status, 0);
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        return *status_;
    }
    bool Started() const { return pid_ > 0; }
    std::string Out() const { return Read(out_); }
    std::string Err() const { return Read(err_); }

private:
    static std::string Read(const fs::path& file) {
        std::ostringstream text;
        text << std::ifstream(file).rdbuf();
        return text.str();
    }
    fs::path out_, err_;
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// Up to the battle: the menus, a handshake through files so both press within seconds of each
// other (the second a little later, to find the first one's room), and the versus banner.
std::string IntoBattle(const fs::path& folder, const std::string& me, const std::string& other, int stagger) {
    std::ostringstream s;
    // The settings show the player's id, which the server's records name.
    s << "wait-for BtnBattle 300s\nskip 4s\nback\nskip 1s\ntap SettingsButton\nskip 1s\nprint\nback\nskip 1s\n"
      << "touch " << (folder / ("ready-" + me)).string() << "\n"
      << "wait-for-file " << (folder / ("ready-" + other)).string() << " 300s\n"
      << "skip " << stagger << "s\n"
      << "tap BtnBattle\nwait-for VersusRivalName 40s\nprint\nwait-for TimerClockText 40s\n"
      << "touch " << (folder / ("fighting-" + me)).string() << "\n";
    return s.str();
}

// A card from the hand every two seconds, for longer than the battle with its overtime lasts.
std::string PlayingCards() {
    std::string script;
    for (int round = 0; round < 60; ++round)
        script += "tap-if-shown UnitButton" + std::to_string(round % 4) + "\nskip 2s\n";
    return script;
}

// The player id the settings showed.
std::string ShownPlayerId(const std::string& out) {
    const std::string label = "\nIDText \"";
    const std::size_t at = out.find(label);
    if (at == std::string::npos) return "";
    const std::size_t begin = at + label.size();
    return out.substr(begin, out.find('"', begin) - begin);
}

// To the result, read from the screen, and on to the menus.
const char* kToTheEnd =
    "wait-for ResultContinueButton 240s\nskip 3s\nprint\ntap ResultContinueButton\nwait-for BtnBattle 60s\n";

// The result the last printed result screen showed: only the shown one of its three titles prints.
std::string ShownResult(const std::string& out) {
    static const std::pair<const char*, const char*> kTitles[] = {{"\nResultVictoryText \"", "VICTORY"},
                                                                  {"\nResultDefeatText \"", "DEFEAT"},
                                                                  {"\nResultDrawText \"", "DRAW"}};
    std::string shown;
    std::size_t latest = 0;
    for (const auto& [title, result] : kTitles) {
        const std::size_t at = out.rfind(title);
        if (at != std::string::npos && at >= latest) {
            latest = at;
            shown = result;
        }
    }
    return shown;
}

struct MatchRecord {
    std::string host, guest, mode, hostResult, guestResult;
};

// The matches the server registered, read from its database once it has stopped.
std::vector<MatchRecord> Matches(const fs::path& serverData) {
    server::storage::Database database(serverData);
    SQLite::Statement query(database.Handle(),
                            "SELECT host_id, guest_id, game_mode, host_result, guest_result FROM matches");
    std::vector<MatchRecord> matches;
    while (query.executeStep()) {
        matches.push_back({query.getColumn(0).getString(), query.getColumn(1).getString(),
                           query.getColumn(2).getString(), query.getColumn(3).getString(),
                           query.getColumn(4).getString()});
    }
    return matches;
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
    fs::path gameFiles = ShortBattleGameFiles();
    LocalServer server{serverData, gameFiles};
};

TEST_F(TwoPlayers, TwoGamesFindEachOtherAndTheOneWhoPlaysWinsOnBothScreensAndOnTheServer) {
    DrivenProcess ana(folder, "ana", IntoBattle(folder, "ana", "bo", 0) + PlayingCards() + kToTheEnd, server.Url());
    DrivenProcess bo(folder, "bo", IntoBattle(folder, "bo", "ana", 2) + kToTheEnd, server.Url());
    ASSERT_TRUE(ana.Started() && bo.Started());
    EXPECT_EQ(ana.Wait(), 0) << ana.Err();
    EXPECT_EQ(bo.Wait(), 0) << bo.Err();
    for (const DrivenProcess* game : {&ana, &bo})
        EXPECT_EQ(game->Err().find("desynchronised"), std::string::npos) << game->Err();
    EXPECT_EQ(ShownResult(ana.Out()), "VICTORY") << ana.Out();
    EXPECT_EQ(ShownResult(bo.Out()), "DEFEAT") << bo.Out();
    const std::string anaId = ShownPlayerId(ana.Out()), boId = ShownPlayerId(bo.Out());
    ASSERT_FALSE(anaId.empty()) << ana.Out();
    ASSERT_FALSE(boId.empty()) << bo.Out();
    server.Stop();
    const MatchRecord match = TheMatchBetweenThem(serverData);
    ASSERT_TRUE(match.host == anaId || match.guest == anaId) << match.host << " " << match.guest;
    EXPECT_EQ(match.host == anaId ? match.guest : match.host, boId);
    EXPECT_EQ(match.host == anaId ? match.hostResult : match.guestResult, "VICTORY");
    EXPECT_EQ(match.host == anaId ? match.guestResult : match.hostResult, "DEFEAT");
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
