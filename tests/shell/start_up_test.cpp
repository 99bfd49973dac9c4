// The start scene from a cold start: consent, the backend's availability, login, the version check
// and the first download, with the pop-up each failure ends in and the restart behind its retry.

#include "shell_world.h"

#include "engine/assets.h"
#include "engine/scene/world.h"
#include "shell/error_pop_up.h"
#include "shell/hard_reset_game.h"
#include "shell/launcher.h"
#include "shell/loading_screen_gui.h"
#include "shell/privacy_pop_up.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace ombrel::shell {
namespace {

using testing::ShellWorld;

// The version reply that lets the start go on: no maintenance, and a minimum of 1.0.0 that the
// client under test meets. The failure cases further down change only what they need from it.
constexpr const char* kVersionOk =
    R"({"MinClientVersion":{"MinClientVersion":"1.0.0","Manteinance":false,"ManteinanceDurationHours":0,"LiveClientVersion":"1.0.0"}})";

// Each helper hands the game one input and then runs frames, so its reaction has already happened
// when the helper returns and a test can check it on the next line.
class StartUp : public ::testing::Test {
protected:
    // The consent is written before the scene loads, so the start scene finds it saved on its
    // first look. Two frames then let the scene's objects start up.
    void Load(bool consented) {
        if (consented) world.Settings().SetInt("Privacy", 1);
        world.World().LoadScene("Launcher");
        world.Frames(2);
    }
    void Available(bool available) {
        world.Line().Push([available](platform::BackendPushListener& l) { l.OnAvailability(available); });
        world.Frames(1);
    }
    // Replies to the newest request. At least one must have been sent: on an empty list the
    // unsigned index size() - 1 would wrap round to a huge number.
    void Answer(std::string json) {
        world.Line().Answer(world.Line().sent.size() - 1, std::move(json));
        world.Frames(1);
    }
    void Refuse() {
        world.Line().Refuse(world.Line().sent.size() - 1);
        world.Frames(1);
    }
    std::string ErrorText() const { return ErrorPopUp::Instance().Text(); }

    ShellWorld world;
};

TEST_F(StartUp, ConsentIsAskedOnceAndStartsTheBackend) {
    Load(false);
    auto* privacy = world.World().FindFirst<PrivacyPopUp>();
    ASSERT_NE(privacy, nullptr);
    EXPECT_TRUE(privacy->Waiting());
    // Nothing may reach the backend before the player agrees; the same counter reads 1 right after
    // the tap.
    EXPECT_EQ(world.Line().starts, 0);
    world.Tap("AcceptButton");
    EXPECT_EQ(world.Settings().GetInt("Privacy"), 1);
    EXPECT_EQ(world.Line().starts, 1);
    EXPECT_FALSE(world.Shown("AcceptButton"));
}

TEST_F(StartUp, APlayerWhoConsentedBeforeNeverSeesTheNotice) {
    world.Settings().SetInt("Privacy", 1);
    world.World().LoadScene("Launcher");
    // Looks after every single frame instead of once at the end, as a notice that flashed up for
    // one frame and went away again would otherwise pass unseen.
    for (int frame = 0; frame < 8; ++frame) {
        world.Frames(1);
        EXPECT_FALSE(world.Listed("AcceptButton")) << "frame " << frame;
    }
    EXPECT_EQ(world.Line().starts, 1);
}

TEST_F(StartUp, DecliningQuitsAndSavesNothing) {
    Load(false);
    world.Tap("DeclineButton");
    EXPECT_TRUE(world.Services().QuitAsked());
    // Has() is asked rather than GetInt(), so that even a stored 0 would fail: declining must
    // leave no trace of an answer.
    EXPECT_FALSE(world.Settings().Has("Privacy"));
    EXPECT_EQ(world.Line().starts, 0);
}

// A test version holds the test notice in the consent notice's place.
TEST_F(StartUp, TheTestNoticeGoesOnByItselfOnceAfterNinetySecondsAndSavesNothing) {
    Load(false);
    // Without saved consent the scene puts up the consent notice, so FindFirst has something to
    // return here. It goes before the test notice is created, leaving a single notice to hold the
    // start back.
    world.World().FindFirst<PrivacyPopUp>()->Object().Destroy();
    auto& notice = world.World().Create("AlphaPopUp").Add<AlphaPopUp>();
    world.Frames(2);
    EXPECT_TRUE(world.Shown("CloseButton"));
    // 89 * 4 frames of a quarter second make 89 seconds, just short of the limit. A quarter is
    // exact in binary, so the many small steps add up without rounding drift.
    world.Frames(89 * 4, 0.25f);
    EXPECT_FALSE(notice.Closed());
    EXPECT_EQ(world.Line().starts, 0);
    // Two more seconds bring the total to about 91, past the ninety.
    world.Frames(2 * 4, 0.25f);
    EXPECT_TRUE(notice.Closed());
    EXPECT_EQ(world.Line().starts, 1);
    EXPECT_FALSE(world.Listed("CloseButton"));
    // Closing takes away the notice alone; the canvas of the start scene has to stay for what
    // follows.
    EXPECT_TRUE(world.Listed("MainCanvas"));
    // Another 120 seconds is longer than a whole second countdown, so a timer that was still
    // running would start the backend again and the count would read 2.
    world.Frames(120 * 4, 0.25f);
    EXPECT_EQ(world.Line().starts, 1);
    EXPECT_FALSE(world.Settings().Has("Privacy"));
}

// A fresh world for each case keeps one failure's restart out of the next. Traced for the last
// case: availability is reported, the login and version replies succeed, and the third request,
// the download, is refused, which gives 103. The login case refuses the very first request and
// gives 102.
TEST(StartUpFailures, EachEarlyFailureShowsItsNumberedRetry) {
    struct Case {
        const char* name;
        int steps;  // replies that succeed before the failure
        bool unavailable;
        const char* code;
    };
    for (const Case& c : {Case{"unavailable", 0, true, "101"}, Case{"login", 0, false, "102"},
                          Case{"meta-data", 2, false, "103"}}) {
        SCOPED_TRACE(c.name);
        ShellWorld fresh;
        fresh.Settings().SetInt("Privacy", 1);
        fresh.World().LoadScene("Launcher");
        fresh.Frames(2);
        // The pushed call may run later than this line. The captured case is still there then, as
        // the list it belongs to lives until the loop ends.
        fresh.Line().Push([&c](platform::BackendPushListener& l) { l.OnAvailability(!c.unavailable); });
        fresh.Frames(1);
        // In the order the start asks: login first, then the version. A case with two steps uses
        // both.
        const char* replies[] = {R"({"userId":"P1"})", kVersionOk};
        for (int i = 0; i < c.steps; ++i) {
            fresh.Line().Answer(fresh.Line().sent.size() - 1, replies[i]);
            fresh.Frames(1);
        }
        // When the backend is unavailable, that answer is itself the failure, and there is no
        // request to refuse.
        if (!c.unavailable) {
            fresh.Line().Refuse(fresh.Line().sent.size() - 1);
            fresh.Frames(1);
        }
        auto& popUp = ErrorPopUp::Instance();
        ASSERT_TRUE(popUp.Shown());
        EXPECT_NE(popUp.Text().find(c.code), std::string::npos) << popUp.Text();
        EXPECT_FALSE(popUp.SupportShown());
        EXPECT_EQ(popUp.Title(), "Error");
        // The retry restarts the whole game on a fresh line.
        fresh.Tap("ErrorButton");
        // Half a second gives the restart time to tear the old game down and bring the start scene
        // back.
        fresh.Play(0.5);
        // One line from the first start and one from the restart.
        EXPECT_EQ(fresh.LineCount(), 2u);
        // Instance() is asked again because the reference taken before the restart may no longer
        // name a living pop-up.
        EXPECT_FALSE(ErrorPopUp::Instance().Shown());
        EXPECT_NE(Launcher::Find(), nullptr);
    }
}

// With the games-service sign-in switched on, the start signs in to the service first and logs in
// through it a moment later; when the service cannot sign the player in, the device logs in.
TEST(StartUpSignIn, TheGamesServiceLogsInWhenItSignsInElseTheDevice) {
    // The process id in the name keeps test processes that run side by side from sharing one
    // identity file.
    const auto identity =
        std::filesystem::temp_directory_path() / ("ombrel-games-identity-" + std::to_string(::getpid()));
    for (const bool serviceWorks : {true, false}) {
        SCOPED_TRACE(serviceWorks ? "signed in" : "sign-in failed");
        // Each pass begins without a stored identity, so nothing from an earlier run decides how
        // the player is signed in.
        std::filesystem::remove(identity);
        // A world given no identity path stands for a service that cannot sign the player in.
        ShellWorld world(serviceWorks ? std::optional(identity) : std::nullopt);
        world.Settings().SetInt("Privacy", 1);
        world.Settings().SetInt("autologin_google", 1);
        world.World().LoadScene("Launcher");
        world.Frames(2);
        world.Line().Push([](platform::BackendPushListener& l) { l.OnAvailability(true); });
        // Brackets the delay: no request after 0.7 seconds, exactly one after 0.9. A login sent at
        // once would fail the first check, and one that never came would fail the second.
        world.Play(0.7);
        EXPECT_TRUE(world.Line().sent.empty()) << "the login waits for the service's screens to close";
        world.Play(0.2);
        ASSERT_EQ(world.Line().sent.size(), 1u);
        // This refers into the sent list, so it is read before the answer below makes the game
        // send its next request.
        const auto& call = world.Line().sent[0].call;
        if (serviceWorks) {
            // get_if gives null for any other kind of call, so a login by the wrong route ends in
            // a failed check instead of an exception.
            const auto* login = std::get_if<platform::GamesServiceLogin>(&call);
            ASSERT_NE(login, nullptr);
            EXPECT_FALSE(login->authCode.empty());
            EXPECT_EQ(login->deviceId, world.Services().DeviceId());
        } else {
            const auto* login = std::get_if<platform::DeviceLogin>(&call);
            ASSERT_NE(login, nullptr);
            EXPECT_EQ(login->deviceId, world.Services().DeviceId());
        }
        // Either way the start goes on to the version check as the player the server named.
        world.Line().Answer(0, R"({"userId":"P7","roomTicket":"K1"})");
        world.Frames(1);
        // The version check is the second entry; the size is asserted first because Event(1) needs
        // it to be there.
        ASSERT_EQ(world.Line().sent.size(), 2u);
        EXPECT_EQ(world.Line().Event(1).Key(), "GET_SERVER_VERSION");
        EXPECT_EQ(world.Services().Player().playerID, "P7");
    }
    std::filesystem::remove(identity);
}

TEST_F(StartUp, AnOlderClientIsSentToTheStoreAndTheChainStops) {
    Load(true);
    Available(true);
    Answer(R"({"userId":"P1"})");
    // Counted before the reply and compared after it: an equal count shows that no download was
    // asked for.
    const std::size_t sent = world.Line().sent.size();
    // Both versions rise from 1.0.0 to 1.10.0, the one difference from the accepted reply, so the
    // pop-up can only come from the version.
    Answer(
        R"({"MinClientVersion":{"MinClientVersion":"1.10.0","Manteinance":false,"ManteinanceDurationHours":0,"LiveClientVersion":"1.10.0"}})");
    EXPECT_EQ(world.Line().sent.size(), sent);
    ASSERT_TRUE(ErrorPopUp::Instance().Shown());
    EXPECT_EQ(ErrorPopUp::Instance().Title(), "New version");
    world.Tap("ErrorButton");
    ASSERT_EQ(world.Links().Opened().size(), 1u);
    // rfind with position 0 can match only at the very start, which makes this a "begins with"
    // check.
    EXPECT_EQ(world.Links().Opened()[0].rfind("https://", 0), 0u);
    // Kept in a local so that begin and end below come from the same sequence.
    const auto events = world.Events();
    EXPECT_NE(std::find(events.begin(), events.end(), "APP_UPDATE_NEEDED"), events.end());
}

TEST_F(StartUp, MaintenanceNamesTheHoursLeft) {
    Load(true);
    Available(true);
    Answer(R"({"userId":"P1"})");
    // The minimum of 0.9.0 is below the one accepted elsewhere, so the client is new enough and
    // only the maintenance flag can stop the start.
    Answer(
        R"({"MinClientVersion":{"MinClientVersion":"0.9.0","Manteinance":true,"ManteinanceDurationHours":3,"LiveClientVersion":"1.0.0"}})");
    ASSERT_TRUE(ErrorPopUp::Instance().Shown());
    EXPECT_EQ(ErrorPopUp::Instance().Title(), "Maintenance");
    EXPECT_NE(ErrorText().find("3 hours"), std::string::npos) << ErrorText();
}

TEST_F(StartUp, AMalformedDownloadShowsTheCriticalPopUpInsteadOfGoingOn) {
    Load(true);
    Available(true);
    Answer(R"({"userId":"P1"})");
    Answer(kVersionOk);
    const std::size_t sent = world.Line().sent.size();
    // The reply is valid JSON under the expected key and only the row inside is wrong, so this
    // tests the reading of the data. A refused download, by contrast, ends in the numbered retry
    // 103.
    Answer(R"({"Game_Meta_Data":[{"not":"meta-data"}]})");
    EXPECT_EQ(world.Line().sent.size(), sent);
    ASSERT_TRUE(ErrorPopUp::Instance().Shown());
    // Support is offered here, unlike after a refused request.
    EXPECT_TRUE(ErrorPopUp::Instance().SupportShown());
    EXPECT_EQ(ErrorPopUp::Instance().Title(), "Something went wrong");
}

TEST_F(StartUp, MenusThatFailToLoadSayWhyWithARetryInsteadOfHanging) {
    // The shipped assets, except for a menus scene whose hub names a layout that is not there.
    const auto shipped = engine::Assets::Root();
    const auto root = std::filesystem::temp_directory_path() / ("broken-menus-" + std::to_string(::getpid()));
    // Clears what a broken-off run with the same process id may have left, since making a symlink
    // throws when the name is taken.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "scenes");
    for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
        // The scenes folder is left out because it exists here as a real directory. Were it linked
        // whole, the Menus.xml written below would land in the shipped assets.
        if (entry.path().filename() != "scenes")
            std::filesystem::create_directory_symlink(entry.path(), root / entry.path().filename());
    }
    // The scenes are linked one by one for the same reason: opening a linked Menus.xml for writing
    // would follow the link and overwrite the shipped file.
    for (const auto& entry : std::filesystem::directory_iterator(shipped / "scenes")) {
        if (entry.path().filename() != "Menus.xml")
            std::filesystem::create_symlink(entry.path(), root / "scenes" / entry.path().filename());
    }
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the scene is read.
    std::ofstream(root / "scenes" / "Menus.xml")
        << R"(<scene><object name="Hub"><component type="MainMenuController" layout="shell/nowhere.xml"/></object></scene>)";
    engine::Assets::SetRoot(root);
    Load(true);
    Launcher::Find()->StartLoadingMenus();
    world.Frames(3);
    // The root is put back and the copy deleted before the first assertion, because a failed
    // ASSERT leaves the test at once and later tests would load from the broken root. remove_all
    // deletes the links themselves and not what they point to.
    engine::Assets::SetRoot(shipped);
    std::filesystem::remove_all(root);

    EXPECT_EQ(world.World().ActiveScene().Name(), "Launcher");
    ASSERT_TRUE(ErrorPopUp::Instance().Shown());
    EXPECT_EQ(ErrorPopUp::Instance().Title(), "Something went wrong");
    EXPECT_FALSE(ErrorPopUp::Instance().SupportShown());  // a retry, not a dead end
    const int restarts = HardResetGame::RestartCount();
    world.Tap("ErrorButton");
    // The press only asks for the restart; these frames carry it out.
    world.Frames(12);
    EXPECT_EQ(HardResetGame::RestartCount(), restarts + 1);
}

// Three calls without a press between them: A brings no action, B and C one each. One press must
// run both, and the pop-up D that C's action opens must outlive that press.
TEST_F(StartUp, ErrorPopUpActionsAccumulateAndOnePressRunsEachOnce) {
    Load(true);
    auto& popUp = ErrorPopUp::Instance();
    int first = 0, second = 0;
    popUp.ShowPopUp("A", "critical", "OK", nullptr, true);
    popUp.ShowPopUp(
        "B", "numbered", "Retry", [&] { ++first; }, false);
    // An action that shows the pop-up again must not be run twice by the same press.
    popUp.ShowPopUp(
        "C", "again", "Retry",
        [&] {
            ++second;
            popUp.ShowPopUp("D", "new", "OK", nullptr, false);
        },
        false);
    // The first call asked for support and the last did not: what is shown follows the latest
    // call, while the actions add up.
    EXPECT_FALSE(popUp.SupportShown());
    world.Frames(1);
    world.Tap("ErrorButton");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(popUp.Shown());
    EXPECT_EQ(popUp.Title(), "D");
    // D has no action, so this press merely closes the pop-up. Had C's action stayed queued,
    // second would reach 2 and D would open again.
    world.Tap("ErrorButton");
    EXPECT_FALSE(popUp.Shown());
    EXPECT_EQ(second, 1);
}

TEST_F(StartUp, ARestartAskedForOftenRunsOnceAtTheEndOfTheFrame) {
    Load(true);
    auto* loading = LoadingScreenGUI::Find();
    ASSERT_NE(loading, nullptr);
    const int before = HardResetGame::RestartCount();
    // With game time standing still, a restart that waited on scaled time would never finish. It
    // must run all the same and leave the scale at 1 again.
    world.World().SetTimeScale(0);
    for (int i = 0; i < 5; ++i)
        HardResetGame::RestartGame();
    EXPECT_EQ(LoadingScreenGUI::Find(), loading);  // nothing is torn down inside the caller
    // One frame reaches the tear-down but not yet the new start scene, so the loading screen is
    // gone until the next wait has passed.
    world.Frames(1);
    EXPECT_EQ(LoadingScreenGUI::Find(), nullptr);
    world.Play(0.2);
    EXPECT_EQ(HardResetGame::RestartCount(), before + 1);
    EXPECT_EQ(world.World().Time().scale, 1.0f);
    EXPECT_EQ(world.LineCount(), 2u);
    EXPECT_NE(LoadingScreenGUI::Find(), nullptr);
}

// The tests and the monkey open several games in one process. A game closed in the 0.1 s between
// a restart's tear-down and its start scene left the restart marked as under way, and every later
// retry in the next game was refused: its player sat on the loading bar for good.
TEST(StartUpAgain, AGameClosedMidRestartDoesNotHoldBackTheNextGamesRestart) {
    {
        // The inner scope ends this game while its restart is still between tear-down and start
        // scene.
        ShellWorld first;
        first.Settings().SetInt("Privacy", 1);
        first.World().LoadScene("Launcher");
        first.Frames(2);
        HardResetGame::RestartGame();
        first.Frames(1);
        // Proves the game really is mid-restart; without this the test could pass without ever
        // meeting the case it is about.
        ASSERT_TRUE(HardResetGame::Restarting());
    }
    ShellWorld second;
    second.Settings().SetInt("Privacy", 1);
    second.World().LoadScene("Launcher");
    second.Frames(2);
    // Read here and compared as a difference, as other restarts in this process may already have
    // been counted.
    const int before = HardResetGame::RestartCount();
    HardResetGame::RestartGame();
    second.Play(0.2);
    EXPECT_EQ(HardResetGame::RestartCount(), before + 1);
}

TEST_F(StartUp, ALongPauseRestartsASecondAfterComingBack) {
    Load(true);
    const int before = HardResetGame::RestartCount();
    // The frame between losing focus and moving the clock matters: without it both focus events
    // would reach the game together, after the time had already passed. No frames run while the
    // clock jumps, as in a suspended game.
    auto away = [&](double seconds) {
        world.Runtime().Input().Push(engine::input::FocusEvent{false});
        world.Frames(1);
        world.Clock().AdvanceSeconds(seconds);
        world.Runtime().Input().Push(engine::input::FocusEvent{true});
        world.Frames(1);
    };
    away(179);
    // Two seconds is longer than the delay before a restart, so one wrongly scheduled after 179
    // seconds would show up here.
    world.Play(2);
    EXPECT_EQ(HardResetGame::RestartCount(), before);
    away(180);
    // 180 seconds is enough, yet half a second after coming back it is too early. The next second
    // brings the wait to 1.5, past the delay.
    world.Play(0.5);
    EXPECT_EQ(HardResetGame::RestartCount(), before);
    world.Play(1);
    EXPECT_EQ(HardResetGame::RestartCount(), before + 1);
}

}  // namespace
}  // namespace ombrel::shell
