/*
 * Checks the easing curves and the timing, competition, completion and lifetime of tweens and
 * sequences. Tweens are made through a world's Tweens object and advance only when VirtualRuntime
 * runs frames, so each test decides exactly how much time passes. Most expected values are elapsed
 * time divided by duration, which is why many tweens are set to linear easing. Callbacks record
 * what ran and when, and several of them kill, complete or destroy the very things being updated.
 * Handles may outlive their tweens.
 */
#include "engine/tween/tweens.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "engine_test_support.h"

namespace ombrel::engine {
namespace {

using testing::VirtualRuntime;

TEST(Ease, CurvesStartAtZeroEndAtOneAndPassTheirKnownMidpoints) {
    struct Case {
        Ease ease;
        float half;  // value at t = 0.5
    };
    // The midpoints follow from the formulas: OutQuad gives 1 - 0.5^2 = 0.75, InCubic 0.5^3 =
    // 0.125, InExpo 2^-5 = 0.03125, and InCirc 1 - sqrt(0.75), about 0.134.
    const Case cases[] = {
        {Ease::Linear, 0.5f},         {Ease::OutQuad, 0.75f},   {Ease::InOutQuad, 0.5f},
        {Ease::InCubic, 0.125f},      {Ease::OutCubic, 0.875f}, {Ease::OutQuint, 0.96875f},
        {Ease::InCirc, 0.1339746f},   {Ease::InExpo, 0.03125f}, {Ease::OutExpo, 0.96875f},
        {Ease::OutBounce, 0.765625f}, {Ease::InOutSine, 0.5f},  {Ease::OutBack, 1.0876975f},
        {Ease::InSine, 0.2928932f},   {Ease::InOutExpo, 0.5f},
    };
    for (const Case& c : cases) {
        // The plain exponential formula gives 2^-10 at 0, about 0.001, so those curves need their
        // ends pinned to pass this tolerance.
        EXPECT_NEAR(Evaluate(c.ease, 0), 0, 1e-6f) << static_cast<int>(c.ease);
        EXPECT_NEAR(Evaluate(c.ease, 1), 1, 1e-6f) << static_cast<int>(c.ease);
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.half, 1e-5f) << static_cast<int>(c.ease);
    }
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1.0f);  // the overshoot
}

// Frames of 0.1 s; the tween is made before the first frame.
TEST(Tween, TimingFollowsDelayDurationAndTheRightClock) {
    struct Case {
        const char* name;
        float delay;
        bool unscaled;
        float timeScale;
        std::vector<float> x;  // the x position after each of the first frames
        int completedAfter;    // frames until the completion callback has run
    };
    // Delay and duration run on the same clock. At half speed a frame counts as 0.05 s, so the
    // tween moves 0.5 per frame and needs 20 frames. Unscaled with a 0.2 s delay it waits 2 frames
    // and moves for 10, ending at 12 even though the world is paused.
    const Case cases[] = {
        {"plain", 0, false, 1, {1, 2, 3, 4, 5}, 10},
        {"delayed", 0.3f, false, 1, {0, 0, 0, 1, 2}, 13},
        {"half speed", 0, false, 0.5f, {0.5f, 1, 1.5f, 2, 2.5f}, 20},
        {"unscaled at half speed", 0, true, 0.5f, {1, 2, 3, 4, 5}, 10},
        {"paused", 0, false, 0, {0, 0, 0, 0, 0}, -1},
        {"unscaled while paused", 0.2f, true, 0, {0, 0, 1, 2, 3}, 12},
    };
    for (const Case& c : cases) {
        VirtualRuntime runtime;
        World& world = runtime.GetWorld();
        world.SetTimeScale(c.timeScale);
        SceneObject& card = world.Create("Card");
        // -1 stands for a callback that never ran, which is what the paused case expects.
        int completedAt = -1;
        // Declared outside the loop because the callback captures it by reference and reads the
        // frame number at the moment of completion.
        int frame = 0;
        world.Tweening()
            .Move(card, {10, 0, 0}, 1.0f)
            .SetEase(Ease::Linear)
            .SetDelay(c.delay)
            .SetUnscaled(c.unscaled)
            .OnComplete([&] { completedAt = frame; });
        // 25 frames leave room beyond the slowest case, which completes at 20.
        for (frame = 1; frame <= 25; ++frame) {
            runtime.Frames(1, 0.1f);
            if (frame <= static_cast<int>(c.x.size())) {
                EXPECT_NEAR(card.LocalPosition().x, c.x[static_cast<std::size_t>(frame - 1)], 1e-4f)
                    << c.name << " frame " << frame;
            }
        }
        EXPECT_EQ(completedAt, c.completedAfter) << c.name;
        if (c.completedAfter > 0) {
            EXPECT_FLOAT_EQ(card.LocalPosition().x, 10) << c.name;
        }
    }
}

TEST(Tween, DelayedCallsFollowScaledOrUnscaledTime) {
    VirtualRuntime runtime;
    World& world = runtime.GetWorld();
    world.SetTimeScale(0);
    SceneObject& owner = world.Create("Banner");
    std::vector<std::string> calls;
    world.Tweening().Call(owner, 0.5f, [&] { calls.push_back("scaled"); });
    // The clock is chosen after the call is scheduled, which works because no frame has run yet.
    world.Tweening().Call(owner, 0.5f, [&] { calls.push_back("unscaled"); }).SetUnscaled();
    // 0.6 s of real time passes the 0.5 s delay, while scaled time stands at zero.
    runtime.Frames(6, 0.1f);
    EXPECT_EQ(calls, std::vector<std::string>{"unscaled"});
    world.SetTimeScale(1);
    // The scaled call gained nothing during the pause, so it needs its full 0.5 s now.
    runtime.Frames(5, 0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"unscaled", "scaled"}));
}

TEST(Tween, TheNewestTweenOnAPropertyWins) {
    VirtualRuntime runtime;
    World& world = runtime.GetWorld();
    SceneObject& badge = world.Create("Badge");
    float alpha = 0;
    // All three fades share one property key, and that is what makes them compete for alpha.
    auto fade = [&](float to, float delay) {
        return world.Tweening()
            .To<float>(
                badge, PropertyKey::Of(&badge, "alpha"), [&] { return alpha; }, [&](float a) { alpha = a; },
                to, 0.15f)
            .SetDelay(delay);
    };
    Tween fadeIn = fade(1, 0);
    Tween fadeOut = fade(0, 0);   // started in the same frame: the fade-out wins
    Tween later = fade(0.5f, 1);  // waits, and takes over only when it begins
    runtime.Frames(1, 0.05f);
    EXPECT_FALSE(fadeIn.IsActive());
    EXPECT_TRUE(fadeOut.IsActive());
    EXPECT_TRUE(later.IsActive());
    // 0.55 s have passed by the end of this: the fade-out is long finished, and the third fade is
    // still waiting for its delay of 1 s.
    runtime.Frames(10, 0.05f);
    EXPECT_FLOAT_EQ(alpha, 0);
    // Now 1.55 s in total. The third fade began at 1 s and needed 0.15 s.
    runtime.Frames(20, 0.05f);
    EXPECT_FLOAT_EQ(alpha, 0.5f);
}

TEST(Tween, KillStopsWhereItStandsAndCompleteJumpsToTheEnd) {
    VirtualRuntime runtime;
    World& world = runtime.GetWorld();
    SceneObject& unit = world.Create("Unit");
    int callbacks = 0;
    auto move = [&] {
        world.Tweening().Move(unit, {10, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++callbacks; });
    };

    move();
    // Half of the 1 s duration, so x stands at 5.
    runtime.Frames(5, 0.1f);
    EXPECT_TRUE(world.Tweening().IsTweening(&unit));
    EXPECT_EQ(world.Tweening().Kill(&unit), 1);
    EXPECT_FALSE(world.Tweening().IsTweening(&unit));
    // Long enough to reach 10 and run the callback if the tween were still alive.
    runtime.Frames(10, 0.1f);
    EXPECT_NEAR(unit.LocalPosition().x, 5, 1e-4f);
    EXPECT_EQ(callbacks, 0);

    unit.SetLocalPosition(glm::vec3(0));
    move();
    // No frame has run since move(), so Complete has to work on a tween that has not advanced yet.
    // Skip reaches the end value without running the callback.
    world.Tweening().Complete(&unit, Callbacks::Skip);
    EXPECT_FLOAT_EQ(unit.LocalPosition().x, 10);
    EXPECT_EQ(callbacks, 0);

    unit.SetLocalPosition(glm::vec3(0));
    move();
    // Without Skip, completing runs the completion callback as well.
    world.Tweening().Complete(&unit);
    EXPECT_FLOAT_EQ(unit.LocalPosition().x, 10);
    EXPECT_EQ(callbacks, 1);
    world.Tweening().Complete(&unit);  // nothing left to complete
    EXPECT_EQ(callbacks, 1);
}

TEST(Sequence, PlaysItsTimelineInOrder) {
    VirtualRuntime runtime;
    World& world = runtime.GetWorld();
    SceneObject& chest = world.Create("Chest");
    std::vector<std::string> log;
    Sequence sequence = world.Tweening().NewSequence(chest);
    // Append adds at the end, and Join starts together with the tween before it. The move and
    // scale both take 0 to 0.3 s, "opened" falls at 0.3, the pause lasts until 0.5, "card" falls
    // there, and the last move ends at 0.6.
    sequence.Append(world.Tweening().Move(chest, {0, 10, 0}, 0.3f).SetEase(Ease::Linear))
        .Join(world.Tweening().Scale(chest, {2, 2, 2}, 0.3f).SetEase(Ease::Linear))
        .AppendCallback([&] { log.push_back("opened"); })
        .AppendInterval(0.2f)
        .AppendCallback([&] { log.push_back("card"); })
        .Append(world.Tweening().Move(chest, {0, 0, 0}, 0.1f));
    sequence.OnComplete([&] { log.push_back("done"); });
    // 0.3 + 0.2 + 0.1. The joined scale and the callbacks add no time.
    EXPECT_NEAR(sequence.Duration(), 0.6f, 1e-5f);
    // This stops right on the mark at 0.3 s, so a callback due at the end of a frame must run in
    // that frame.
    runtime.Frames(3, 0.1f);
    EXPECT_EQ(log, std::vector<std::string>{"opened"});
    EXPECT_NEAR(chest.LocalScale().x, 2, 1e-4f);
    runtime.Frames(2, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"opened", "card"}));
    runtime.Frames(1, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"opened", "card", "done"}));
    EXPECT_NEAR(chest.LocalPosition().y, 0, 1e-4f);  // the second move began where the first ended
}

// The chest screen's pattern: a tap completes every tween of the current phase, and their
// callbacks start the next phase, adding to the very list being completed and tapping again.
TEST(Sequence, CompletingRunsCallbacksThatAddToTheListBeingCompleted) {
    VirtualRuntime runtime;
    World& world = runtime.GetWorld();
    SceneObject& card = world.Create("Card");
    std::vector<Tween> phase;
    std::vector<std::string> log;
    // Declared empty before the callbacks that capture it by reference. It is assigned below,
    // before any of them can run.
    std::function<void()> tap;
    phase.push_back(world.Tweening().Move(card, {0, 400, 0}, 0.33f).OnComplete([&] {
        log.push_back("risen");
        Sequence flip = world.Tweening().NewSequence(card);
        flip.Append(world.Tweening().Rotate(card, {0, 180, 0}, 0.33f)).AppendCallback([&] {
            log.push_back("flipped");
        });
        phase.push_back(flip);
    }));
    phase.push_back(world.Tweening().Call(card, 0.5f, [&] {
        log.push_back("panel");
        tap();  // re-enters the tap handler from inside a completion
    }));
    tap = [&] {
        for (std::size_t i = 0; i < phase.size(); ++i) {  // by index: callbacks grow the list
            // The handle is copied because Complete may push to phase, which can reallocate the
            // vector and leave a reference into it dangling.
            Tween tween = phase[i];
            tween.Complete();
        }
    };
    tap();
    // The outer loop completes the move, which logs "risen" and adds the flip. It then completes
    // the call, which logs "panel" and taps again. The inner loop finds the first two already
    // completed or completing, where Complete must do nothing, and finishes the flip. The outer
    // loop then meets the flip already done.
    EXPECT_EQ(log, (std::vector<std::string>{"risen", "panel", "flipped"}));
    EXPECT_NEAR(card.LocalEulerAngles().y, 180, 1e-3f);
    // Further frames must not run a completed callback a second time.
    runtime.Frames(30);
    EXPECT_EQ(log.size(), 3u);
}

TEST(Sequence, KillingItselfFromItsOwnCallbackStopsTheRest) {
    VirtualRuntime runtime;
    World& world = runtime.GetWorld();
    SceneObject& owner = world.Create("O");
    std::vector<std::string> log;
    Sequence sequence = world.Tweening().NewSequence(owner);
    // The callback sits at the very start of the timeline. It kills its own sequence and then
    // every tween in the world, while the update that called it is still under way.
    sequence.AppendCallback([&] {
        log.push_back("first");
        sequence.Kill();
        world.Tweening().KillAll();
    });
    sequence.AppendInterval(0.1f).AppendCallback([&] { log.push_back("never"); });
    runtime.Frames(5);
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    // The killed sequence has to be removed, not merely stopped.
    EXPECT_EQ(world.Tweening().Count(), 0u);
}

TEST(Tween, DiesWithItsOwnerEvenWhenTheOwnerIsDestroyedByItsOwnCallback) {
    VirtualRuntime runtime;
    World& world = runtime.GetWorld();
    SceneObject& toast = world.Create("Toast");
    int updates = 0, completions = 0;
    Tween fade = world.Tweening()
                     .Move(toast, {0, 1, 0}, 1)
                     .OnUpdate([&] {
                         ++updates;
                         if (updates == 3) toast.Destroy();  // the owner goes mid-tween
                     })
                     .OnComplete([&] { ++completions; });
    // This call is due at 2 s, well within the 4 s played below, so only the loss of its owner
    // keeps it from running.
    world.Tweening().Call(toast, 2, [&] { ++completions; });
    SceneObject& row = world.Create("Row");
    world.Tweening().Call(row, 0.1f, [&] {
        row.Destroy();
        // Runs after the owner has been destroyed, so the callback and its captures must stay
        // alive until it returns.
        ++completions;
    });
    runtime.Frames(40, 0.1f);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(completions, 1);  // only the row's call, which destroyed its own owner
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(world.Tweening().Count(), 0u);
    fade.Complete();  // a handle that outlives its tween does nothing
}

TEST(Tween, ComponentOwnedTweensEndWithTheComponent) {
    VirtualRuntime runtime;
    World& world = runtime.GetWorld();
    SceneObject& hud = world.Create("Hud");
    struct Panel : Component {};
    Panel& panel = hud.Add<Panel>();
    int calls = 0;
    // The panel owns this call, not the object it sits on.
    panel.Tweening().Call(panel, 0.5f, [&] { ++calls; });
    EXPECT_TRUE(world.Tweening().IsTweening(&hud));  // a component's tweens are about its object
    // hud itself stays in the world, so the end of the component alone has to cancel the call.
    hud.DestroyComponent(panel);
    runtime.Frames(60);
    EXPECT_EQ(calls, 0);
}

TEST(Tween, PunchesShakesAndJumpsReturnOrArriveWhereTheyShould) {
    VirtualRuntime runtime;
    World& world = runtime.GetWorld();
    Tweens& tweens = world.Tweening();
    SceneObject& punched = world.Create("Punched");
    SceneObject& still = world.Create("Still");
    SceneObject& shaken = world.Create("Shaken");
    SceneObject& jumper = world.Create("Jumper");
    SceneObject& spinner = world.Create("Spinner");
    shaken.SetLocalPosition({5, 5, 5});
    float maxPunch = 0, maxShake = 0, minJump = 0;
    // OnUpdate records the largest excess over the resting scale of 1, since the final value alone
    // could not show that the punch moved at all.
    tweens.PunchScale(punched, glm::vec3(0.15f), 0.15f, 10, 1).OnUpdate([&] {
        maxPunch = std::max(maxPunch, punched.LocalScale().x - 1);
    });
    tweens.PunchPosition(still, {0, 150, 0}, 0.33f, 0);  // no vibrato: out and back once
    tweens.ShakePosition(shaken, 0.5f, {10, 10, 0}, 10, 90).OnUpdate([&] {
        // Measured as the distance from the resting position (5, 5, 5).
        maxShake = std::max(maxShake, glm::length(shaken.LocalPosition() - glm::vec3(5)));
    });
    // A negative height makes the two jumps dip below the start, so the lowest point is recorded.
    tweens.Jump(jumper, {4, 0, 0}, -2, 2, 1).OnUpdate([&] {
        minJump = std::min(minJump, jumper.LocalPosition().y);
    });
    // 720 degrees is the same orientation as 0, so this mode must turn through the whole angle
    // rather than take the shortest way.
    tweens.Rotate(spinner, {0, 720, 0}, 1, RotateMode::Beyond360).SetEase(Ease::Linear);
    runtime.Frames(3, 0.1f);
    EXPECT_NEAR(spinner.LocalEulerAngles().y, 216, 1e-3f);  // 0.3 of two full turns
    // Brings the total to 1.3 s, past the longest tween here, which takes 1 s.
    runtime.Frames(20, 0.05f);

    EXPECT_GT(maxPunch, 0.1f);
    EXPECT_NEAR(punched.LocalScale().x, 1, 1e-5f);
    EXPECT_NEAR(still.LocalPosition().y, 0, 1e-5f);
    EXPECT_GT(maxShake, 1);
    // The strength acts on each axis, so the offset may reach the diagonal, about 14.14, and not
    // just 10.
    EXPECT_LE(maxShake, glm::length(glm::vec3(10, 10, 0)) + 1e-3f);
    // Compared exactly: the shake has to put the starting position back, not stop close to it.
    EXPECT_EQ(shaken.LocalPosition(), glm::vec3(5, 5, 5));
    EXPECT_LT(minJump, -1);
    EXPECT_NEAR(jumper.LocalPosition().x, 4, 1e-5f);
    EXPECT_NEAR(jumper.LocalPosition().y, 0, 1e-5f);
    // The angle is read back as 720, not wrapped into a single turn.
    EXPECT_NEAR(spinner.LocalEulerAngles().y, 720, 1e-3f);
}

TEST(Tween, YoyoLoopsComeBackAndEndlessLoopsRunUntilKilled) {
    VirtualRuntime runtime;
    World& world = runtime.GetWorld();
    SceneObject& pulse = world.Create("Pulse");
    SceneObject& arrow = world.Create("Arrow");
    // The two loops are one trip out and one back, each 0.5 s long, so the scale ends at 1 where
    // it began.
    world.Tweening().Scale(pulse, glm::vec3(2), 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopKind::Yoyo);
    // -1 means no last loop.
    Tween forever = world.Tweening().Move(arrow, {1, 0, 0}, 0.2f).SetEase(Ease::Linear).SetLoops(-1);
    runtime.Frames(7, 0.1f);
    // At 0.7 s the way back is 0.2 / 0.5 = 0.4 done, and 2 - 0.4 = 1.6.
    EXPECT_NEAR(pulse.LocalScale().x, 1.6f, 1e-4f);  // 0.2 s into the way back
    runtime.Frames(10, 0.1f);
    EXPECT_NEAR(pulse.LocalScale().x, 1, 1e-4f);
    EXPECT_TRUE(forever.IsActive());
    // A tween without a last loop still has an end value, so Complete moves the arrow to x = 1 and
    // ends the tween.
    forever.Complete();
    EXPECT_FLOAT_EQ(arrow.LocalPosition().x, 1);
    EXPECT_FALSE(forever.IsActive());
}

}  // namespace
}  // namespace ombrel::engine

namespace ombrel::engine {
namespace {

TEST(Tween, ATargetWithItsOwnTokenEndsItsTweensWhenItGoes) {
    testing::VirtualRuntime runtime;
    World& world = runtime.GetWorld();
    struct Screen : Component {};
    Screen& screen = world.Create("Screen").Add<Screen>();
    auto widget = std::make_shared<float>(0.0f);  // stands for a widget and its weak token
    float* alpha = widget.get();
    int completions = 0;
    // The owner combines the screen's life with the widget's token, and the tween must end when
    // either goes. The getter and setter hold a raw pointer, so running them after the widget is
    // freed would touch released memory.
    world.Tweening()
        .To<float>(
            TweenOwner(screen.Life(), alpha, widget), PropertyKey::Of(alpha, "alpha"),
            [alpha] { return *alpha; }, [alpha](float a) { *alpha = a; }, 1.0f, 1.0f)
        .OnComplete([&] { ++completions; });
    runtime.Frames(3, 0.1f);
    widget.reset();  // the widget is freed while the screen lives on
    // 2 s more would carry the 1 s tween past its end, so a surviving tween would show up as a
    // completion.
    runtime.Frames(20, 0.1f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(world.Tweening().Count(), 0u);
}

}  // namespace
}  // namespace ombrel::engine
