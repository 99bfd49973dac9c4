/*
 * Plays journey scripts against a small in-memory game and checks what they print, how they fail
 * and how far they move time. Play turns script text into steps, runs them through a fresh Driver
 * and hands back the failure message, or an empty string on success. The game outlives each Play
 * call, so a later script in the same test starts from the widgets, frame time and clock the
 * earlier one left. Tests that need the Driver itself, for real time or for its lifetime, build it
 * directly, and the last test checks the script reader alone.
 */
#include "driver.h"

#include <chrono>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_library.h"

namespace ombrel::drive {
namespace {

// A one-screen game: a play button that starts a search with a ring drawn over it that takes no
// touch, a status text, a name field, a button under a cover, a hidden panel, and a toast that
// shows two seconds after the search starts.
class SmallGame {
public:
    SmallGame() : scope_(clock_), runtime_(clock_), interface_(runtime_, ui::LayoutLibrary::Create(".", {})) {
        interface_.Add(canvas_);
        auto& play = canvas_.Add<ui::Button>("Play");
        play.rect.Pin({0.5f, 0.5f}, {300, 120}, {0, -200});
        // Shares Play's centre and is 30 units wider and taller on each side, so any tap on Play
        // lands inside it too. Unlike Cover it is never told to catch the pointer, which is what
        // lets such taps through.
        canvas_.Add<ui::Widget>("Ring").rect.Pin({0.5f, 0.5f}, {360, 180}, {0, -200});
        status_ = &canvas_.Add<ui::Label>("Status");
        status_->rect.Pin({0.5f, 1}, {600, 80}, {0, -100});
        status_->SetText("IDLE");
        auto& name = canvas_.Add<ui::InputField>("Name");
        name.rect.Pin({0, 0}, {400, 100}, {250, 100});
        // Buried and Cover are pinned to the same point, and Cover is larger (400 by 300 against
        // 200 by 100) and added later, so no part of Buried can be reached.
        auto& buried = canvas_.Add<ui::Button>("Buried");
        buried.rect.Pin({1, 0}, {200, 100}, {-200, 100});
        auto& cover = canvas_.Add<ui::Widget>("Cover");
        cover.rect.Pin({1, 0}, {400, 300}, {-200, 100});
        cover.SetCatchesPointer(true);
        canvas_.Add<ui::Widget>("Secret").SetActive(false);
        auto& form = canvas_.Add<ui::Widget>("Form");
        form.rect.Pin({0, 1}, {400, 200}, {250, -300});
        // The second widget called Name: the bare name must find the field added directly to the
        // canvas, and only Form/Name this one.
        auto& formName = form.Add<ui::InputField>("Name");
        formName.rect.Pin({0.5f, 0.5f}, {400, 100});
        toast_ = &canvas_.Add<ui::Label>("Toast");
        toast_->rect.Pin({0.5f, 0.5f}, {500, 100});
        toast_->SetText("No rival found");
        toast_->SetActive(false);
        play.onClick.Add(life_, [this] {
            status_->SetText("SEARCHING");
            // The toast hangs on the game's own tweening, not on the script, so it appears only if
            // driven frames really carry time into the world.
            runtime_.GetWorld().Tweening().Call(life_, 2, [this] { toast_->SetActive(true); });
        });
        // Adds up the deltas the game's frames see. Tests compare this sum with the clock to show
        // that skipped time reaches both.
        runtime_.drawStage.Add(life_, [this] { elapsed_ += runtime_.Time().delta; });
        canvas_.LayoutTree();
    }

    // The last member stays null, and a screenshot step is then expected to fail with a message
    // about drawing offscreen.
    DrivenGame Driven() { return DrivenGame{runtime_, clock_, interface_, nullptr}; }
    double FrameSeconds() const { return elapsed_; }
    ManualClock& Clock() { return clock_; }

private:
    // Members are built in the order declared here: the clock comes before the scope and the
    // runtime that are given it, and the runtime before the interface.
    ManualClock clock_;
    ScopedClock scope_;
    engine::Runtime runtime_;
    ui::Canvas canvas_;
    ui::Interface interface_;
    ui::Label* status_ = nullptr;
    ui::Label* toast_ = nullptr;
    double elapsed_ = 0;
    // Declared last and so destroyed first, while the labels, the runtime and elapsed_, which the
    // callbacks registered with it use, still exist.
    Lifetime life_;
};

// Reading happens inside the try, so a line that cannot be read comes back in the same form as a
// step that fails. Only DriveError is turned into text; another exception leaves and fails the
// test. The driver ends with the call while the game goes on.
std::string Play(SmallGame& game, const std::string& script, std::ostream& out) {
    std::istringstream in(script);
    Driver driver(game.Driven(), out, "journey.txt");
    try {
        driver.Run(ReadScript(in, "journey.txt"));
    } catch (const DriveError& error) {
        return error.what();
    }
    return "";
}

TEST(Driver, PlaysAJourneyThroughRealPointerEvents) {
    SmallGame game;
    std::ostringstream out;
    const std::string error = Play(game, R"(
        # start a search and wait for the toast
        expect Status IDLE
        tap Play
        expect Status SEARCHING
        wait-for Toast 3s
        wait-for-text "rival found"
        wait-until-hidden Secret 0s
        tap Name
        type Zed Rivers
        expect Name "Zed Rivers"
        print
    )",
                                   out);
    // The script waits up to 3 s for a toast due after 2 s, finds "rival found" as a part of "No
    // rival found", and passes the 0 s wait at once because Secret is hidden from the start.
    EXPECT_EQ(error, "");
    EXPECT_NE(out.str().find("Status \"SEARCHING\"\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("Toast \"No rival found\"\n"), std::string::npos);
    // Secret is inactive, so the printed list of widgets must leave it out.
    EXPECT_EQ(out.str().find("Secret"), std::string::npos);
}

TEST(Driver, ATapIfShownPassesOverWhatIsHiddenOrCovered) {
    SmallGame game;
    std::ostringstream out;
    // The first three taps meet a hidden widget, a covered one and a name that does not exist.
    // None may fail the script or start the search, and the last tap shows that the same verb does
    // act on a widget that can be reached.
    EXPECT_EQ(Play(game,
                   "tap-if-shown Secret\ntap-if-shown Buried\ntap-if-shown Nowhere\nexpect Status "
                   "IDLE\nexpect-no-text SEARCHING\n"
                   "tap-if-shown Play\nexpect Status SEARCHING\n",
                   out),
              "");
}

// Two shown fields of one name: the bare name takes the first, Outer/Name the one inside Outer.
TEST(Driver, AnOuterNameChoosesAmongWidgetsOfOneName) {
    SmallGame game;
    std::ostringstream out;
    // The bare Name must stay empty, which proves the typing went to the field inside Form and
    // nowhere else.
    EXPECT_EQ(Play(game, "tap Form/Name\ntype Ivy\nexpect Form/Name Ivy\nexpect Name \"\"\n", out), "");
    // An outer name that matches nothing is reported as hidden, while an unknown bare name gets
    // "no widget is named".
    EXPECT_EQ(Play(game, "tap Nowhere/Name", out), "journey.txt:1: \"Nowhere/Name\" is hidden");
}

// A bounded skip ends the frame the widget shows, and passes its whole length, without failing,
// when the widget never does.
TEST(Driver, ASkipUntilAWidgetEndsWhenItShows) {
    SmallGame game;
    std::ostringstream out;
    EXPECT_EQ(Play(game, "tap Play\nskip-until Toast 10s\nexpect Toast \"No rival found\"\n", out), "");
    // The toast is due 2 s after the tap, so the skip must stop near 2 rather than run its full
    // 10. The margin leaves room for the frames the steps themselves take.
    EXPECT_NEAR(game.FrameSeconds(), 2.0, 0.2);
    EXPECT_EQ(Play(game, "skip-until Secret 3s\n", out), "");
    // The same game goes on: the 2 s already spent plus the full 3 s of a skip whose widget never
    // shows.
    EXPECT_NEAR(game.FrameSeconds(), 5.0, 0.2);
    EXPECT_EQ(Play(game, "skip-until Secret\n", out), "journey.txt:1: \"skip-until\" needs 2 word(s)");
}

// A pointer drawn over a button is tapped through to the button; tapped by its own name, it is
// what covers nothing but is covered itself.
TEST(Driver, ATapUnderAWidgetReachesWhatLiesBelowIt) {
    SmallGame game;
    std::ostringstream out;
    EXPECT_EQ(Play(game, "tap Ring", out), "journey.txt:1: \"Ring\" is covered by \"Play\"");
    // The status is checked first to show that the refused tap on Ring did not start the search by
    // itself.
    EXPECT_EQ(Play(game, "expect Status IDLE\ntap under Ring\nexpect Status SEARCHING\n", out), "");
    EXPECT_EQ(Play(game, "tap under Secret", out), "journey.txt:1: \"Secret\" is hidden");
    EXPECT_EQ(Play(game, "drag under", out), "journey.txt:1: write: under NAME");
}

TEST(Driver, AFailedStepNamesItsLine) {
    struct Case {
        const char* script;
        const char* expected;
    };
    const Case cases[] = {
        {"tap Play\ntap Buried", "journey.txt:2: \"Buried\" is covered by \"Cover\""},
        {"\n\ntap Secret", "journey.txt:3: \"Secret\" is hidden"},
        {"tap Nowhere", "journey.txt:1: no widget is named \"Nowhere\""},
        {"wait-for Toast 1s", "journey.txt:1: gave up after 1 s waiting for \"Toast\" to show"},
        {"wait-until-hidden Play 1s", "journey.txt:1: gave up after 1 s waiting for \"Play\" to hide"},
        {"expect Status BUSY", "journey.txt:1: \"Status\" shows \"IDLE\", not \"BUSY\""},
        {"expect-no-text DL", "journey.txt:1: the text \"IDLE\" is shown"},
        {"dance", "journey.txt:1: unknown step \"dance\""},
        {"skip soon", "journey.txt:1: \"soon\" is not a duration"},
        {"screenshot a.png", "journey.txt:1: screenshots need the game drawn offscreen"},
        {"tap \"Play", "journey.txt:1: a quoted word is not closed"},
        {"drag Play Status", "journey.txt:1: write: drag FROM to TO"},
        {"drag Play to 10 10 later", "journey.txt:1: write: drag FROM to TO [held]"},
        {"drag Play to 10 10 held\ntap Play", "journey.txt:2: a drag is still held: release it first"},
        {"release", "journey.txt:1: no drag is held"},
        {"key 7", "journey.txt:1: \"7\" is not a key"},
        {"key sideways", "journey.txt:1: \"sideways\" is not a key"},
        {"type Zed", "journey.txt:1: no field has the focus to type \"Zed\" into: tap one first"},
    };
    for (const Case& c : cases) {
        // A new game for each case, or the search started by one script would change what the next
        // one sees.
        SmallGame game;
        std::ostringstream out;
        const std::string error = Play(game, c.script, out);
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
    }
}

TEST(Driver, SkippingTimeKeepsFrameTimeAndTheClockTogetherForMinutes) {
    SmallGame game;
    std::ostringstream out;
    const std::int64_t before = game.Clock().UtcMilliseconds();
    EXPECT_EQ(Play(game, "skip 3m", out), "");
    EXPECT_NEAR(game.FrameSeconds(), 180, 0.05);
    EXPECT_NEAR(static_cast<double>(game.Clock().UtcMilliseconds() - before), 180000, 50);
    EXPECT_EQ(Play(game, "skip 2d", out), "");
    // Two days are 172,800,000 ms on top of the 180,000 already skipped, and the clock may be off
    // by no more than 100 ms over the whole stretch.
    EXPECT_NEAR(static_cast<double>(game.Clock().UtcMilliseconds() - before), 180000 + 2 * 86400000.0, 100);
}

// On the wall clock a skip keeps its pace, while a leap of minutes is over at once and the game's
// frame time and clock both see all of it.
TEST(Driver, ALeapRunsAheadOfTheWallClockWithFrameTimeKeepingUp) {
    SmallGame game;
    std::ostringstream out;
    std::istringstream in("skip 250ms\nleap 2m\ntap Play\nwait-for Toast 3s\n");
    Driver driver(game.Driven(), out, "journey.txt");
    driver.SetRealTime(true);
    const std::int64_t before = game.Clock().UtcMilliseconds();
    const auto wallStart = std::chrono::steady_clock::now();
    driver.Run(ReadScript(in, "journey.txt"));
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    // Expected wall time is 0.25 s of skip plus the toast's 2 s, about 2.25 s. Were the two-minute
    // leap paced as well, the upper bound of 30 s would be passed.
    EXPECT_GE(wall, 2.2) << "the skip and the toast's two seconds keep the wall clock's pace";
    EXPECT_LT(wall, 30);
    // The game itself must see 0.25 + 120 + 2 seconds, so just over 122, although far less passed
    // on the wall.
    EXPECT_GT(game.FrameSeconds(), 122);
    EXPECT_NEAR(static_cast<double>(game.Clock().UtcMilliseconds() - before), game.FrameSeconds() * 1000, 50);
}

TEST(Driver, JoinsTheGamesOwnEventsAndGoesBeforeOrAfterTheGame) {
    {
        SmallGame game;
        // Binds to a member of a temporary. That works because DrivenGame refers to the runtime
        // rather than holding it, so the reference outlives the temporary.
        engine::Runtime& runtime = game.Driven().runtime;
        int polled = 0;
        runtime.SetEventSource([&](engine::input::Input&) { ++polled; });
        {
            std::ostringstream out;
            Driver driver(game.Driven(), out, "journey.txt");
            driver.Run({Step{1, "frames", {"3"}}, Step{2, "lose-focus", {}}});
            // Three frames from the first step and one from losing focus.
            EXPECT_EQ(polled, 4) << "the game's own source still runs each driven frame";
        }
        // Driven no more: a frame reaches only the game's source, not the driver that has gone.
        runtime.Frame();
        EXPECT_EQ(polled, 5);
        std::ostringstream out;
        EXPECT_EQ(Play(game, "tap Play\nexpect Status SEARCHING", out), "");
        // The tap and the check together run three more frames, each polling the game's source
        // once: 5 + 3 = 8.
        EXPECT_EQ(polled, 8);
    }
    // A fixture may also tear the game down first and its driver after.
    std::ostringstream out;
    auto doomed = std::make_unique<SmallGame>();
    auto driver = std::make_unique<Driver>(doomed->Driven(), out, "journey.txt");
    driver->Run({Step{1, "regain-focus", {}}});
    // The driver's destructor now runs after the runtime has gone, so it must not depend on the
    // game still being there.
    doomed.reset();
    driver.reset();
}

TEST(Script, DurationsAndQuotedWords) {
    EXPECT_DOUBLE_EQ(ParseDuration("250ms"), 0.25);
    EXPECT_DOUBLE_EQ(ParseDuration("2"), 2);
    EXPECT_DOUBLE_EQ(ParseDuration("1.5m"), 90);
    EXPECT_DOUBLE_EQ(ParseDuration("2d"), 172800);
    // A minus sign is refused even with a proper unit, and a unit with no number before it is no
    // duration.
    EXPECT_THROW(ParseDuration("-1s"), std::invalid_argument);
    EXPECT_THROW(ParseDuration("s"), std::invalid_argument);
    std::istringstream in("  tap   \"Battle Button\"  # the big one\n\n# nothing\nskip 2s\n");
    const std::vector<Step> steps = ReadScript(in, "s");
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].words, std::vector<std::string>{"Battle Button"});
    EXPECT_EQ(steps[1].line, 4);
}

}  // namespace
}  // namespace ombrel::drive
