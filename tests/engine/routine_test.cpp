/*
 * Runs coroutines on components in a virtual runtime that moves only when a test asks for frames,
 * and checks in which frame each one resumes, ends or dies. Routines write notes such as "end@4"
 * into their Stepper, or count their steps, and the tests compare these with hand-worked frame
 * numbers. StartRoutine runs the body at once up to its first wait, so a routine started before
 * any frame begins in frame 0, while one started from OnStart begins in frame 1.
 */
#include "engine/scene/routine.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/log.h"
#include "engine/scene/world.h"
#include "engine_test_support.h"

namespace ombrel::engine {
namespace {

using testing::VirtualRuntime;

// A component whose routines record when they resume, in frames since the test began.
class Stepper : public Component {
public:
    std::vector<std::string> notes;
    void Note(const std::string& what) { notes.push_back(what + "@" + std::to_string(Time().frame)); }
};

TEST(Routine, WaitsResumeOnTheRightFrame) {
    struct Case {
        const char* name;
        float timeScale;
        std::function<Routine(Stepper&)> body;
        std::int64_t endFrame;  // frames run at 0.1 s each; the routine starts in frame 1's update
    };
    const Case cases[] = {
        {"one frame", 1,
         [](Stepper& s) -> Routine {
             co_await WaitFrames{1};
             s.Note("end");
         },
         2},
        {"three frames", 1,
         [](Stepper& s) -> Routine {
             co_await WaitFrames{3};
             s.Note("end");
         },
         4},
        {"0.3 s scaled", 1,
         [](Stepper& s) -> Routine {
             // Frames 2, 3 and 4 add 0.1 s each; the frame in which the wait begins does not
             // count.
             co_await WaitSeconds{0.3f};
             s.Note("end");
         },
         4},
        {"0.3 s at half speed", 0.5f,
         [](Stepper& s) -> Routine {
             // At half speed a frame is worth 0.05 s, so six frames are needed after frame 1.
             co_await WaitSeconds{0.3f};
             s.Note("end");
         },
         7},
        {"0.3 s unscaled at half speed", 0.5f,
         [](Stepper& s) -> Routine {
             // The time scale does not touch this wait, so it ends in frame 4 as at full speed.
             co_await WaitUnscaledSeconds{0.3f};
             s.Note("end");
         },
         4},
        {"until frame 5", 1,
         [](Stepper& s) -> Routine {
             co_await WaitUntil{[&s] { return s.Time().frame >= 5; }};
             s.Note("end");
         },
         5},
        {"end of frame", 1,
         [](Stepper& s) -> Routine {
             // Resumes later in the same frame, so the frame number is still 1.
             co_await WaitEndOfFrame{};
             s.Note("end");
         },
         1},
    };
    for (const Case& c : cases) {
        VirtualRuntime runtime;
        runtime.GetWorld().SetTimeScale(c.timeScale);
        // Starts the body from OnStart instead of straight from the test, which puts the start
        // inside a frame's update.
        struct Starter : Stepper {
            std::function<Routine(Stepper&)> body;
            void OnStart() override { StartRoutine(body(*this)); }
        };
        Starter& starter = runtime.GetWorld().Create("S").Add<Starter>();
        // Has to be set before the first frame, because OnStart calls it then and calling an empty
        // std::function throws.
        starter.body = c.body;
        // Runs past the latest expected end, frame 7, so a routine that resumed a second time
        // would leave an extra note.
        runtime.Frames(10, 0.1f);
        EXPECT_EQ(starter.notes, std::vector<std::string>{"end@" + std::to_string(c.endFrame)}) << c.name;
    }
}

Routine Inner(Stepper& self) {
    self.Note("inner begins");
    co_await WaitFrames{2};
    self.Note("inner ends");
}

Routine Outer(Stepper& self) {
    self.Note("outer begins");
    // Outer goes on in the very frame in which Inner ends; nesting costs no extra frame.
    co_await Inner(self);
    self.Note("outer continues");
    co_await WaitFrames{1};
    self.Note("outer ends");
}

TEST(Routine, StartsAtOnceAndRunsNestedRoutinesInside) {
    VirtualRuntime runtime;
    Stepper& stepper = runtime.GetWorld().Create("S").Add<Stepper>();
    RoutineHandle handle = stepper.StartRoutine(Outer(stepper));
    EXPECT_EQ(stepper.notes, (std::vector<std::string>{"outer begins@0", "inner begins@0"}));
    // Inner's wait of 2 ends in frame 2, and Outer's wait of 1 starts there and ends in frame 3.
    // The fourth frame shows that nothing more follows.
    runtime.Frames(4);
    EXPECT_EQ(stepper.notes, (std::vector<std::string>{"outer begins@0", "inner begins@0", "inner ends@2",
                                                       "outer continues@2", "outer ends@3"}));
    EXPECT_FALSE(handle.Running());
}

TEST(Routine, OneThatEndsWithoutWaitingLeavesAHandleThatIsNotRunning) {
    VirtualRuntime runtime;
    Stepper& stepper = runtime.GetWorld().Create("S").Add<Stepper>();
    // The stepper is passed as an argument and not captured: a coroutine keeps its parameters, but
    // a lambda's captures die with the lambda. The other routine lambdas here follow the same
    // rule.
    RoutineHandle handle = stepper.StartRoutine([](Stepper& s) -> Routine {
        s.Note("done");
        co_return;
    }(stepper));
    EXPECT_EQ(stepper.notes, (std::vector<std::string>{"done@0"}));
    EXPECT_FALSE(handle.Running());
}

// Takes its first step as soon as it is started and one more in each frame. It touches its owner's
// object every time, so it must not be resumed once that object is gone.
Routine Forever(Stepper& self, int& steps) {
    for (;;) {
        ++steps;
        self.Object().SetLocalPosition(glm::vec3(static_cast<float>(steps)));
        co_await WaitFrames{1};
    }
}

TEST(Routine, DiesWithItsOwnerEvenWhenTheOwnerIsDestroyedFromInsideIt) {
    VirtualRuntime runtime;
    Stepper& stepper = runtime.GetWorld().Create("S").Add<Stepper>();
    int steps = 0;
    stepper.StartRoutine(Forever(stepper, steps));
    auto selfDestroying = [](Stepper& self) -> Routine {
        co_await WaitFrames{2};
        self.Object().Destroy();
        self.Note("after destroy");  // still safe: destruction waits for the end of the frame
        co_await WaitFrames{1};
        self.Note("never");
    };
    stepper.StartRoutine(selfDestroying(stepper));
    runtime.Frames(6);
    EXPECT_EQ(steps, 3);  // frames 0, 1 and 2
    // The stepper has been destroyed by now, so its notes can no longer be read; the number of
    // live routines shows instead that both ended.
    EXPECT_EQ(runtime.GetWorld().Routines().Count(), 0u);
}

TEST(Routine, StopFromInsideItselfAndStopAll) {
    VirtualRuntime runtime;
    Stepper& stepper = runtime.GetWorld().Create("S").Add<Stepper>();
    int steps = 0;
    RoutineHandle forever = stepper.StartRoutine(Forever(stepper, steps));
    // Takes the handle by reference because the body already runs, up to its first wait, before
    // StartRoutine has returned the handle. It may use the handle only after that wait.
    auto stopper = [](Stepper& self, RoutineHandle& own) -> Routine {
        co_await WaitFrames{1};
        // Stopping does not cut the body off here: it runs on to its next co_await and is not
        // resumed from there.
        own.Stop();
        self.Note("stopped itself");
        co_await WaitFrames{1};
        self.Note("never");
    };
    RoutineHandle own;
    own = stepper.StartRoutine(stopper(stepper, own));
    runtime.Frames(3);
    EXPECT_EQ(stepper.notes, std::vector<std::string>{"stopped itself@1"});
    EXPECT_TRUE(forever.Running());
    stepper.StopRoutines();
    runtime.Frames(2);
    EXPECT_FALSE(forever.Running());
    // One step at the start and one in each of the first three frames; the two frames after
    // StopRoutines add none.
    EXPECT_EQ(steps, 4);
}

TEST(Routine, AnErrorEndsOnlyThatRoutineAndIsLogged) {
    log::Capture capture;
    VirtualRuntime runtime;
    Stepper& stepper = runtime.GetWorld().Create("S").Add<Stepper>();
    auto failing = [](Stepper&) -> Routine {
        co_await WaitFrames{1};
        throw std::runtime_error("the download document was empty");
    };
    int steps = 0;
    stepper.StartRoutine(failing(stepper));
    // A second routine on the same component, to show that the error takes down neither its
    // neighbours nor the frame.
    stepper.StartRoutine(Forever(stepper, steps));
    runtime.Frames(3);
    EXPECT_TRUE(capture.Contains("the download document was empty"));
    // The step at the start plus three frames, including frame 1, in which the other routine
    // threw.
    EXPECT_EQ(steps, 4);
}

}  // namespace
}  // namespace ombrel::engine
