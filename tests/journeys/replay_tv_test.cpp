// The replay TV against a real server: a player in the first arena plays a short battle that the
// search gives to the server's bot, which makes it one of the arena's best battles with a replay;
// the replay TV opens on that arena and lists it; the stored replay, damaged on the server's disk,
// is refused with a message and the menus stay as they were; mended, it plays to the end the
// battle had, and the menus still answer afterwards.

#include "driven_process.h"
#include "journey_game.h"

#include "core/io/gzip.h"
#include "data/session_persistent_data.h"
#include "engine/text/localization.h"
#include "engine/ui/interface.h"
#include "engine/ui/widget.h"
#include "match/match_launcher.h"
#include "platform/services/analytics_gateway.h"
#include "shell/error_pop_up.h"
#include "shell/game_services.h"
#include "shell/loading_screen_gui.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <gtest/gtest.h>

namespace ombrel::journeys {
namespace {

namespace fs = std::filesystem;
using protocol::E_GameMode;

// The consent notice of a first start, and the news that opens with the menus, shut.
constexpr const char* kInTheMenus =
    "wait-for AcceptButton 300s\ntap AcceptButton\nwait-for BtnBattle 300s\nskip 3s\nback\nskip 1s\n";

// A search that finds nobody, and its battle with the player idle.
constexpr const char* kABattle =
    "tap BtnBattle\nwait-for VersusRivalName 60s\nwait-for TimerClockText 120s\n";
constexpr const char* kResultShown = "wait-for ResultContinueButton 300s\nskip 2s\n";
// Back to the menus, where the replay's upload waits a few seconds before it goes.
constexpr const char* kOnToTheMenus = "tap ResultContinueButton\nwait-for BtnBattle 120s\nskip 6s\n";

// The TV opens on the player's own arena.
constexpr const char* kToTheReplayTV =
    "tap NavClans\nskip 2s\ntap LeaderboardTab\nskip 1s\ntap ReplayTVButton\nwait-for "
    "TopHistory/ReplayButton 30s\n"
    "skip 1s\nexpect TopHistory/TitleText \"Arena 1\"\nscreenshot replay-tv.png\n";

// The title the result screen shows: "VICTORY", "DEFEAT", "DRAW", or empty.
std::string ShownTitle(JourneyGame& game) {
    static const std::pair<const char*, const char*> kTitles[] = {
        {"ResultVictoryText", "VICTORY"}, {"ResultDefeatText", "DEFEAT"}, {"ResultDrawText", "DRAW"}};
    for (const auto& [name, result] : kTitles) {
        const ui::Widget* title = game.Program().Interface().Find(name);
        if (title && title->ActiveInHierarchy()) return result;
    }
    return "";
}

// The one replay file the running server keeps, read and written past it, as a damaged disk
// would change it.
std::string StoredReplay(const fs::path& serverData) {
    SQLite::Database db((serverData / "ombrel.db").string(), SQLite::OPEN_READONLY, 10000);
    SQLite::Statement query(db, "SELECT bytes FROM replays");
    std::string bytes;
    int rows = 0;
    for (; query.executeStep(); ++rows) {
        const SQLite::Column column = query.getColumn(0);
        bytes.assign(static_cast<const char*>(column.getBlob()), static_cast<std::size_t>(column.getBytes()));
    }
    EXPECT_EQ(rows, 1);
    return bytes;
}

void StoreReplay(const fs::path& serverData, const std::string& bytes) {
    SQLite::Database db((serverData / "ombrel.db").string(), SQLite::OPEN_READWRITE, 10000);
    SQLite::Statement update(db, "UPDATE replays SET bytes = ?");
    update.bind(1, bytes.data(), static_cast<int>(bytes.size()));
    EXPECT_EQ(update.exec(), 1);
}

// In the menus with nothing under way: no loading screen, no pop-up, the launcher idle.
void ExpectTheMenusAsTheyWere(JourneyGame& game) {
    EXPECT_EQ(game.Program().Runtime().GetWorld().ActiveScene().Name(), "Menus");
    EXPECT_FALSE(shell::LoadingScreenGUI::Instance().Showing());
    EXPECT_FALSE(shell::ErrorPopUp::Instance().Shown());
    const match::MatchLauncher* launcher = match::MatchLauncher::Find();
    ASSERT_NE(launcher, nullptr);
    EXPECT_EQ(launcher->LauncherState(), match::MatchLauncher::State::None);
    EXPECT_EQ(game.Program().Services().Session().GAME_MODE, E_GameMode::NONE);
}

long DamagedReplayErrors(JourneyGame& game) {
    long count = 0;
    for (const auto& record : game.Program().Analytics().Recorded()) {
        if (record.name != "MAIN_BATTLE_ERROR") continue;
        for (const auto& [key, value] : record.properties)
            count += key == "DisconnectCause" && value == "ReplayDamaged";
    }
    return count;
}

class ReplayTV : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareAccount(serverData, gameFiles, profile);
        server.Start();
    }
    void TearDown() override {
        server.Stop();
        fs::remove_all(profile);
        fs::remove_all(serverData);
        fs::remove_all(gameFiles);
    }
    fs::path profile = JourneyGame::TempFolder("replay-tv-profile");
    fs::path serverData = JourneyGame::TempFolder("replay-tv-server");
    // The shortest search, and a battle of a few seconds: the replay lasts as long again.
    fs::path gameFiles = ShortBattleGameFiles("replay-tv-game", {}, [](nlohmann::json& general) {
        general["MatchTimeSeconds"] = 12;
        general["DoubleEnergyTimeSeconds"] = 6;
        general["OvertimeSeconds"] = 6;
        general["MinBattleSearchTime"] = 3;
        general["MaxBattleSearchTime"] = 4;
    });
    LocalServer server{serverData, gameFiles};
};

TEST_F(ReplayTV, ABattleOnTheReplayTVPlaysToItsEndAndTheMenusAnswerAfter) {
    JourneyGame game(server.Url(), {1280, 720}, profile, false);
    ASSERT_EQ(game.PlayText(std::string(kInTheMenus) + kABattle, "battle"), "");
    ASSERT_EQ(game.PlayText(kResultShown, "battle-result"), "");
    const std::string fought = ShownTitle(game);
    ASSERT_FALSE(fought.empty());
    ASSERT_EQ(game.PlayText(kOnToTheMenus, "battle-end"), "");

    ASSERT_EQ(game.PlayText(kToTheReplayTV, "replay-tv"), "");

    // Cut short on the server's disk, the file no longer unpacks: the row says that the replay
    // could not be played.
    const auto& texts = engine::Localization::Instance();
    const std::string good = StoredReplay(serverData);
    ASSERT_FALSE(good.empty());
    StoreReplay(serverData, good.substr(0, good.size() / 2));
    ASSERT_EQ(game.PlayText("tap TopHistory/ReplayButton\nwait-for-text \"" +
                                texts.Get("MessagingTexts/REPLAY_ERROR") +
                                "\" 30s\nskip 1s\nscreenshot unplayable-replay.png\n",
                            "cut-short-file"),
              "");
    ExpectTheMenusAsTheyWere(game);
    // The server keeps whatever a game uploads: a file that unpacks whole but holds a battle record
    // cut short is refused as damaged before the battle scene loads, and the pop-up's button
    // leaves the menus as they were.
    const std::vector<std::uint8_t> record = io::GzipDecompress(
        std::span(reinterpret_cast<const std::uint8_t*>(good.data()), good.size()), 64 << 20);
    const std::vector<std::uint8_t> cutRecord = io::GzipCompress(std::span(record.data(), record.size() / 2));
    StoreReplay(serverData, std::string(cutRecord.begin(), cutRecord.end()));
    ASSERT_EQ(
        game.PlayText("tap TopHistory/ReplayButton\nwait-for ErrorButton 30s\nskip 1s\n", "cut-short-record"),
        "");
    EXPECT_EQ(shell::ErrorPopUp::Instance().Text(), texts.Get("ErrorTexts/replay_error"));
    EXPECT_EQ(DamagedReplayErrors(game), 1);
    ASSERT_EQ(game.PlayText("screenshot damaged-replay.png\ntap ErrorButton\nskip 1s\n", "damaged-closed"),
              "");
    ExpectTheMenusAsTheyWere(game);
    StoreReplay(serverData, good);
    ASSERT_EQ(game.PlayText("tap TopHistory/ReplayButton\nwait-for TimerClockText 120s\nskip 1s\n", "replay"),
              "");
    EXPECT_EQ(game.Program().Services().Session().GAME_MODE, E_GameMode::REPLAY);
    ASSERT_EQ(game.PlayText(kResultShown, "replay-result"), "");
    EXPECT_EQ(ShownTitle(game), fought) << "the replay ends as the battle did";
    ASSERT_EQ(game.PlayText(kOnToTheMenus, "replay-end"), "");
    EXPECT_EQ(game.Program().Runtime().GetWorld().ActiveScene().Name(), "Menus");

    // The menus answer: the social page opens again and its history lists the battle.
    EXPECT_EQ(game.PlayText("skip 3s\ntap NavClans\nskip 2s\ntap LeaderboardTab\nskip 1s\ntap HistoryButton\n"
                            "wait-for History/ReplayButton 30s\n",
                            "menus"),
              "");
}

}  // namespace
}  // namespace ombrel::journeys
