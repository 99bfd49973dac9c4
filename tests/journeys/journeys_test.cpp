// The game from the player's side: a fresh profile reaches the first battle, a second start remembers
// the player, a server that is down ends in the numbered error whose retry works once the server
// is back, and a line lost while an answer is on its way never bars the way home. The first
// journeys run at the three screen shapes the menus are checked at.

#include "journey_game.h"

#include "backend/backend_manager.h"
#include "core/log.h"
#include "engine/assets.h"
#include "engine/runtime.h"
#include "engine/scene/world.h"
#include "meta/progression/events_gui.h"
#include "platform/services/analytics_gateway.h"
#include "shell/connection_error_screen_gui.h"
#include "shell/error_pop_up.h"
#include "shell/game_services.h"
#include "shell/hard_reset_game.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace ombrel::journeys {
namespace {

struct Shape {
    const char* name;
    glm::ivec2 size;
};
constexpr Shape kShapes[] = {{"4x3", {1024, 768}}, {"16x9", {1280, 720}}, {"21x9", {1680, 720}}};

// The 16:9 start is the first leg of the whole training's journey, which takes its pictures.
TEST(Journeys, AFreshProfileReachesTheFirstBattleAtEveryScreenShape) {
    for (const Shape& shape : kShapes) {
        if (shape.size == glm::ivec2{1280, 720}) continue;
        SCOPED_TRACE(shape.name);
        JourneyGame game(std::nullopt, shape.size);
        game.SetShotPrefix(std::string(shape.name) + "-");
        EXPECT_EQ(game.Play("fresh_profile.txt"), "");
        EXPECT_FALSE(game.Program().Services().Player().playerID.empty());
    }
}

TEST(Journeys, ASecondStartRemembersThePlayer) {
    const auto profile = JourneyGame::TempFolder("returning");
    std::string firstId;
    {
        JourneyGame first(std::nullopt, {1280, 720}, profile);
        ASSERT_EQ(first.PlayText("wait-for AcceptButton\ntap AcceptButton\nwait-for TutorialMsgButton 90s\n"),
                  "");
        firstId = first.Program().Services().Player().playerID;
    }
    JourneyGame second(std::nullopt, {1280, 720}, profile);
    // No consent notice waits this time: the game goes straight back to the training as the same
    // player.
    ASSERT_EQ(second.PlayText("wait-for TutorialMsgButton 90s\n"), "");
    EXPECT_EQ(second.Program().Services().Player().playerID, firstId);
    std::filesystem::remove_all(profile);
}

TEST(Journeys, AServerThatIsDownShowsTheRetryWhichWorksOnceItIsUp) {
    const auto serverData = JourneyGame::TempFolder("server");
    LocalServer server(serverData);
    server.Start();  // to learn a free port
    const std::string url = server.Url();
    server.Stop();
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        JourneyGame game(url, shape.size);
        game.SetShotPrefix(std::string(shape.name) + "-");
        ASSERT_EQ(game.Play("server_down.txt"), "");
        if (&shape == &kShapes[2]) {
            server.Start();
            EXPECT_EQ(game.Play("retry_menus.txt"), "");
            server.Stop();
        }
    }
    std::filesystem::remove_all(serverData);
}

// The shipped game files with another server version document.
std::filesystem::path GameFilesWithVersion(const std::string& versionJson) {
    const auto folder = JourneyGame::TempFolder("game");
    std::filesystem::copy(engine::Assets::Root() / "game", folder, std::filesystem::copy_options::recursive);
    std::ofstream(folder / "server_version.json", std::ios::trunc) << versionJson;
    return folder;
}

constexpr const char* kNormalVersion =
    R"({"MinClientVersion": "1.0.0", "Manteinance": false, "ManteinanceDurationHours": 0, "LiveClientVersion": "1.0.0"})";

TEST(Journeys, MaintenanceNamesTheHoursAndTheRetryWorksOnceItIsOver) {
    const auto serverData = JourneyGame::TempFolder("server");
    const auto gameFiles = GameFilesWithVersion(
        R"({"MinClientVersion": "1.0.0", "Manteinance": true, "ManteinanceDurationHours": 6, "LiveClientVersion": "1.0.0"})");
    LocalServer server(serverData, gameFiles);
    server.Start();
    JourneyGame game(server.Url());
    ASSERT_EQ(game.Play("maintenance.txt"), "");
    server.Stop();
    std::ofstream(gameFiles / "server_version.json", std::ios::trunc) << kNormalVersion;
    server.Start();
    EXPECT_EQ(game.Play("retry_menus.txt"), "");
    server.Stop();
    std::filesystem::remove_all(serverData);
    std::filesystem::remove_all(gameFiles);
}

TEST(Journeys, AServerWantingANewerGameStopsAtTheStoreNotice) {
    const auto serverData = JourneyGame::TempFolder("server");
    const auto gameFiles = GameFilesWithVersion(
        R"({"MinClientVersion": "99.0.0", "Manteinance": false, "ManteinanceDurationHours": 0, "LiveClientVersion": "99.0.0"})");
    const auto profile = JourneyGame::TempFolder("updating");
    LocalServer server(serverData, gameFiles);
    server.Start();
    {
        JourneyGame game(server.Url(), {1280, 720}, profile);
        ASSERT_EQ(game.Play("newer_version.txt"), "");
        EXPECT_EQ(game.Program().Runtime().GetWorld().ActiveScene().Name(), "Launcher");
    }
    // Updated (here: the server admits this game again), the next start goes on as the same player.
    server.Stop();
    std::ofstream(gameFiles / "server_version.json", std::ios::trunc) << kNormalVersion;
    server.Start();
    JourneyGame updated(server.Url(), {1280, 720}, profile);
    EXPECT_EQ(updated.PlayText("wait-for TutorialMsgButton 90s\n"), "");
    server.Stop();
    for (const auto& folder : {serverData, gameFiles, profile})
        std::filesystem::remove_all(folder);
}

TEST(Journeys, AServerThatNeverAnswersTimesOutAndTheRetryWorksOnceItAnswers) {
    const auto serverData = JourneyGame::TempFolder("server");
    LocalServer server(serverData);
    server.Start();  // to learn a free port
    server.Stop();
    {
        auto silent = std::make_unique<SilentServer>(server.Port());
        JourneyGame game(server.Url());
        ASSERT_EQ(game.Play("slow_server.txt"), "");
        silent.reset();
        server.Start();
        EXPECT_EQ(game.Play("retry_menus.txt"), "");
    }
    server.Stop();
    std::filesystem::remove_all(serverData);
}

// The overlay's two events, in the order the game sent them.
std::vector<std::string> OverlayEvents(JourneyGame& game) {
    std::vector<std::string> names;
    for (const auto& record : game.Program().Analytics().Recorded()) {
        if (record.service == platform::services::AnalyticsService::Product &&
            (record.name == "APP_BACKEND_DELAY" || record.name == "APP_BACKEND_RECOVER"))
            names.push_back(record.name);
    }
    return names;
}

TEST(Journeys, AServerThatStopsAnsweringBringsTheNoConnectionSignUntilItsAnswerComes) {
    const auto serverData = JourneyGame::TempFolder("server");
    LocalServer server(serverData);
    server.Start();
    FreezableRelay relay(server.Port());
    relay.Freeze();
    JourneyGame game(relay.Url());
    ASSERT_EQ(game.PlayText("wait-for AcceptButton\ntap AcceptButton\n"), "");
    // The line opens and the login goes out; its answer waits behind the freeze.
    for (int frame = 0; frame < 6000 && relay.HeldBytes() == 0; ++frame)
        ASSERT_EQ(game.PlayText("frames 1\n"), "");
    ASSERT_GT(relay.HeldBytes(), 0u);
    auto* overlay = shell::ConnectionErrorScreenGUI::Find();
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(overlay->Timed().has_value());
    while (!overlay->Showing()) {
        ASSERT_LT(overlay->Timed()->RequestTime, shell::ConnectionErrorScreenGUI::errorReqsTime) << "late";
        ASSERT_EQ(game.PlayText("frames 1\n"), "");
    }
    EXPECT_LT(overlay->Timed()->RequestTime, shell::ConnectionErrorScreenGUI::errorReqsTime + 0.05f);
    EXPECT_EQ(OverlayEvents(game), std::vector<std::string>{"APP_BACKEND_DELAY"});
    // In the start scene the sign stands on its dark veil, over everything else.
    EXPECT_EQ(game.PlayText("skip 300ms\nwait-for NoSignalImage 1s\nscreenshot no-connection.png\n"), "");
    // The held answer is handled: the sign goes and the start carries on as the logged-in player.
    relay.Thaw();
    for (int frame = 0; frame < 6000 && overlay->Showing(); ++frame)
        ASSERT_EQ(game.PlayText("frames 1\n"), "");
    EXPECT_FALSE(overlay->Showing());
    EXPECT_FALSE(game.Program().Services().Player().playerID.empty());
    const auto events = OverlayEvents(game);
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events.front(), "APP_BACKEND_DELAY");
    EXPECT_EQ(events.back(), "APP_BACKEND_RECOVER");
    EXPECT_EQ(std::count(events.begin(), events.end(), "APP_BACKEND_RECOVER"), 1);
    server.Stop();
    std::filesystem::remove_all(serverData);
}

// The line drops just as an answer is on its way. In the start-up it ends in the numbered retry,
// which brings the menus back; in the menus, with the events' countdown run out and their state
// asked for again, nothing blocks the way: a lost line is no fault of the game's data, so it never
// shows the pop-up that cannot be closed. The line comes back by itself, and the events page asks
// again for what the drop took, so its countdown runs once more.
TEST(Journeys, ALineLostWhileDataIsOnItsWayLeavesTheWayHomeOpen) {
    const auto serverData = JourneyGame::TempFolder("server");
    LocalServer server(serverData);
    server.Start();
    FreezableRelay relay(server.Port());
    JourneyGame game(relay.Url(), {1280, 720}, std::nullopt, false);
    ASSERT_EQ(game.FinishTraining(), "");
    shell::HardResetGame::RestartGame();
    ASSERT_EQ(game.PlayText("wait-for BtnBattle 90s\n"), "");

    relay.CutAtAnswerHolding("\"Units_Data\"");
    shell::HardResetGame::RestartGame();
    ASSERT_EQ(game.PlayText("wait-for ErrorButton 90s\n"), "");
    EXPECT_EQ(relay.Cuts(), 1);
    const auto& popUp = shell::ErrorPopUp::Instance();
    EXPECT_NE(popUp.Text().find("105"), std::string::npos) << popUp.Text();
    EXPECT_FALSE(popUp.SupportShown());
    ASSERT_EQ(game.PlayText("tap ErrorButton\nwait-for BtnBattle 90s\n"), "");

    auto* events = game.Program().Runtime().GetWorld().FindFirst<progression::EventsGUI>();
    ASSERT_NE(events, nullptr);
    // The events page counts down once the menus have settled.
    for (int second = 0; second < 10 && events->RemainingSeconds() <= 0; ++second)
        ASSERT_EQ(game.PlayText("skip 1s\n"), "");
    ASSERT_GT(events->RemainingSeconds(), 0);
    relay.CutAtAnswerHolding("\"EventsDynamicData\"");
    game.Sleep(events->RemainingSeconds() + 1);
    ASSERT_EQ(game.PlayText("skip 2s\n"), "");
    EXPECT_TRUE(events->EventsCheckDone()) << "the countdown ran out and the events were asked for";
    EXPECT_EQ(relay.Cuts(), 2);
    const auto* after = shell::ErrorPopUp::Find();
    ASSERT_NE(after, nullptr);
    EXPECT_FALSE(after->Shown()) << after->Title();
    for (int second = 0; second < 20 && events->RemainingSeconds() <= 0; ++second)
        ASSERT_EQ(game.PlayText("skip 1s\n"), "");
    EXPECT_GT(events->RemainingSeconds(), 0) << "the events came again once the line was back";

    // The server goes away while the menus idle. A call made meanwhile waits for it: the sign
    // blinks after a while and goes once the server is back and the answer has come.
    {
        log::Capture heard;
        server.Stop();
        for (int frame = 0; frame < 6000 && !heard.Contains("Game server connection"); ++frame)
            ASSERT_EQ(game.PlayText("frames 1\n"), "");
        ASSERT_TRUE(heard.Contains("Game server connection")) << "the game heard the line drop";
    }
    bool answered = false;
    game.Program().Services().Backend().GetPlayerInfo(
        [&](const backend::Document& d) { answered = d.has_value(); });
    const auto* overlay = shell::ConnectionErrorScreenGUI::Find();
    ASSERT_NE(overlay, nullptr);
    ASSERT_EQ(game.PlayText("skip 5s\n"), "");
    EXPECT_TRUE(overlay->Showing());
    EXPECT_FALSE(answered);
    server.Start();
    for (int frame = 0; frame < 6000 && !answered; ++frame)
        ASSERT_EQ(game.PlayText("frames 1\n"), "");
    EXPECT_TRUE(answered) << "the call made while the server was away is answered";
    EXPECT_FALSE(overlay->Showing());
    // A day and more away brings the news up first; back closes it onto the home page.
    EXPECT_EQ(game.PlayText("back\nskip 1s\nwait-for BtnBattle 10s\n"), "");
    server.Stop();
    std::filesystem::remove_all(serverData);
}

}  // namespace
}  // namespace ombrel::journeys
