// The development tools: the unit showcase reel, the chest simulator's log and the console.

#include "shell_world.h"

#include "core/log.h"
#include "engine/input/input_event.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "shell/chest_reward_algorithm_tester.h"
#include "shell/debug_console.h"
#include "shell/debug_show_clicked_item.h"
#include "shell/demo_director.h"
#include "shell/demo_rotator.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace ombrel::shell {
namespace {

// Drives the development tools inside a simulated shell world, advancing frames and game time by
// hand and then reading scene objects, widget text or captured lines. The first tests build their
// scene and add a tool to it directly. The console tests share a fixture that owns the world,
// opens the console and feeds it key and text events, so they depend on order: a command needs the
// console toggled open first, and the state one command leaves is what the next starts from.
TEST(DevTools, TheReelShowsEachModelItsTurnThenNone) {
    testing::ShellWorld world;
    world.World().CreateScene("Showcase");
    auto& reel = world.World().Create("Reel");
    std::vector<engine::SceneObject*> models;
    for (int i = 0; i < 3; ++i) {
        auto& table = world.World().Create("Table" + std::to_string(i), &reel);
        table.Add<DemoRotator>();
        models.push_back(&world.World().Create("Model", &table));
    }
    // With a delay of 5 the switches fall at 6, 11 and 16 seconds. Samples sit at 0.25 + 0.5k, so
    // the twelfth (5.75) still sees model 0 and the thirteenth (6.25) sees model 1.
    reel.Add<DemoDirector>().delayBetweenUnits = 5;
    auto shown = [&] {
        int which = -1;
        for (int i = 0; i < 3; ++i) {
            // Once two models are active the result sticks at -2, since a third finds it no longer
            // -1.
            if (models[static_cast<std::size_t>(i)]->ActiveSelf()) which = which == -1 ? i : -2;
        }
        return which;  // -1 none, -2 more than one
    };
    // Sampled each half second: the first model a second longer than the others, then none.
    const int expected[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1,  1,
                            1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, -1, -1};
    world.Frames(1);
    world.Play(0.25);  // samples between the switches, never on one
    for (int sample : expected) {
        EXPECT_EQ(shown(), sample);
        world.Play(0.5);
    }
    // The turntables keep turning, 50 degrees a second.
    const glm::quat before = reel.Child(0).LocalRotation();
    world.Play(1.0);
    // Multiplying by the inverse of the earlier rotation leaves just the turn made during that
    // second, whatever angle the table had reached.
    const glm::quat step = reel.Child(0).LocalRotation() * glm::inverse(before);
    EXPECT_NEAR(glm::degrees(glm::angle(step)), 50.0f, 1.0f);
    // The absolute value accepts a turn in either direction about the vertical axis.
    EXPECT_NEAR(std::abs(glm::axis(step).y), 1.0f, 1e-3f);
}

TEST(DevTools, TheChestSimulatorLogsEveryChestOrStopsAtAMissingType) {
    testing::ShellWorld world;
    world.World().CreateScene("Dev");
    auto& tester = world.World().Create("Tester").Add<ChestRewardAlgorithmTester>();
    std::vector<std::string> lines;
    // Replaces the tester's output, so an empty list proves that nothing was written before the
    // run stopped.
    tester.write = [&](const std::string& line) { lines.push_back(line); };
    // No rates downloaded: the type is missing and the run stops at the first chest.
    EXPECT_FALSE(tester.TestChestsDrops());
    EXPECT_TRUE(lines.empty());
}

TEST(DevTools, OnlyADevelopmentRunHasTheConsole) {
    for (const bool development : {false, true}) {
        testing::ShellWorld world(std::nullopt, development);
        world.World().LoadScene("Launcher");
        world.Frames(2);
        EXPECT_EQ(DebugConsole::Find() != nullptr, development) << development;
        // Pushed in both runs: without development the key must bring up no console.
        world.Runtime().Input().Push(engine::input::KeyEvent{engine::input::Key::Console, true});
        world.Frames(2);
        EXPECT_EQ(world.Listed("ConsoleInput"), development) << development;
    }
}

// Keys and text reach the console as the window would send them: a key and, while a field has
// the focus, the character it types.
struct Console : ::testing::Test {
    testing::ShellWorld world{std::nullopt, true};
    DebugConsole* console = nullptr;
    void SetUp() override {
        world.World().CreateScene("Dev");
        console = &DebugConsole::Initialize(world.World());
        world.Frames(1);
    }
    // Presses and releases the console key. The release matters, as the next call would otherwise
    // press a key that is still down.
    void Toggle() {
        using namespace engine::input;
        world.Runtime().Input().Push(KeyEvent{Key::Console, true});
        // Read before the frame runs: a console that is open when the key is pressed also gets the
        // typed character, as its command line has the focus.
        if (console->Shown()) world.Runtime().Input().Push(TextEvent{"`"});
        world.Frames(1);
        world.Runtime().Input().Push(KeyEvent{Key::Console, false});
        world.Frames(1);
    }
    // Needs an open console. The text gets a frame of its own before Return, and nothing here
    // clears the field, so successive calls rely on the console emptying it after a command.
    void Enter(const std::string& line) {
        using namespace engine::input;
        world.Runtime().Input().Push(TextEvent{line});
        world.Frames(1);
        world.Runtime().Input().Push(KeyEvent{Key::Return, true});
        world.Frames(1);
        world.Runtime().Input().Push(KeyEvent{Key::Return, false});
        world.Frames(1);
    }
    // Searches the kept lines and not just those on screen, so a false result means the text is
    // gone from the history too.
    bool Has(std::string_view part) const {
        const auto lines = console->Lines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
};

TEST_F(Console, TheBackQuoteShowsTheLatestLogLinesAndHidesThemAgain) {
    EXPECT_FALSE(world.Listed("ConsoleLines"));
    // Logged while the console is hidden, then followed by exactly kShownLines newer lines, which
    // is just enough to push it off the screen.
    log::Warning("the first of many lines");
    for (std::size_t i = 0; i < DebugConsole::kShownLines; ++i)
        log::Warning("line " + std::to_string(i));
    Toggle();
    ASSERT_TRUE(console->Shown());
    const std::string shown = world.TextOf("ConsoleLines");
    EXPECT_NE(shown.find("warning: line 13"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("the first of many lines"), std::string::npos)
        << "only the newest that fit are shown";
    log::Warning("written while it is open");
    world.Frames(1);
    EXPECT_NE(world.TextOf("ConsoleLines").find("written while it is open"), std::string::npos);

    // Closing sends the back quote as text as well; the reopened command line must not contain it.
    Toggle();
    EXPECT_FALSE(console->Shown());
    EXPECT_FALSE(world.Listed("ConsoleLines"));
    Toggle();
    EXPECT_EQ(world.TextOf("ConsoleInput"), "") << "the toggle key types nothing into the command line";

    // This many fillers replace the whole history by themselves, so the size check is exact
    // whatever was logged earlier.
    for (int i = 0; i < static_cast<int>(DebugConsole::kKeptLines); ++i)
        log::Warning("filler");
    EXPECT_EQ(console->Lines().size(), DebugConsole::kKeptLines);
    EXPECT_FALSE(Has("the first of many lines")) << "the oldest lines make room";
}

TEST_F(Console, CommandsAnswerInTheConsole) {
    Toggle();
    Enter("help");
    EXPECT_TRUE(Has("> help"));
    EXPECT_TRUE(Has("clear: empties the console"));
    EXPECT_EQ(world.TextOf("ConsoleInput"), "") << "a command line empties once it is run";

    // The scale stays at 2.5 for the bad inputs below, so a rejected line that reset it to 1 would
    // be noticed.
    Enter("speed 2.5");
    EXPECT_FLOAT_EQ(world.World().Time().scale, 2.5f);
    // In turn: not a number, negative, above the limit, no factor, and one factor too many.
    for (const char* wrong : {"speed fast", "speed -1", "speed 11", "speed", "speed 2 3"}) {
        Enter(wrong);
        EXPECT_FLOAT_EQ(world.World().Time().scale, 2.5f) << wrong;
    }
    EXPECT_TRUE(Has("write: speed FACTOR"));

    Enter("scene NoSuchScene");
    EXPECT_TRUE(Has("The scene cannot be loaded"));
    EXPECT_EQ(world.World().ActiveScene().Name(), "Dev");
    Enter("warp 9");
    EXPECT_TRUE(Has("There is no command 'warp'"));

    Enter("clear");
    // Empty means that even the echo of the clear command is gone.
    EXPECT_TRUE(console->Lines().empty());
    EXPECT_TRUE(console->Shown());

    Enter("scene Launcher");
    world.Frames(3);
    EXPECT_EQ(world.World().ActiveScene().Name(), "Launcher");
    // Compares addresses: the same console object survives the scene change, so the fixture's
    // pointer stays valid.
    EXPECT_EQ(DebugConsole::Find(), console) << "the console stays across scenes";
}

// The tools are reached from the console: the chest odds, the click inspector and the showcase.
TEST_F(Console, TheConsoleReachesTheChestOddsTheClickInspectorAndTheShowcase) {
    Toggle();
    log::Warning("an old line");
    Enter("chests");
    EXPECT_FALSE(Has("an old line")) << "the simulation starts on an empty console";
    EXPECT_TRUE(Has("The chest odds lack a chest type")) << "no odds are downloaded here";

    Enter("clicks");
    // Hidden objects are included in the search, so the inspector is found even if its object is
    // inactive.
    auto* inspector = world.World().FindFirst<DebugShowClickedItem>(engine::Include::Hidden);
    ASSERT_NE(inspector, nullptr);
    EXPECT_TRUE(inspector->debugging);
    EXPECT_TRUE(Has("Every press is logged"));
    // The same command switches the logging off again, and the inspector object remains.
    Enter("clicks");
    EXPECT_FALSE(inspector->debugging);

    Enter("scene Showcase");
    world.Frames(3);
    ASSERT_EQ(world.World().ActiveScene().Name(), "Showcase");
    auto* reel = world.World().FindFirst<DemoDirector>();
    ASSERT_NE(reel, nullptr);
    // A lower bound, so units can be added to the showcase scene without breaking the test.
    EXPECT_GE(reel->TotalUnits(), 3);
    EXPECT_EQ(world.World().FindFirst<DebugShowClickedItem>(engine::Include::Hidden), inspector)
        << "the inspector stays across scenes";
}

}  // namespace
}  // namespace ombrel::shell
