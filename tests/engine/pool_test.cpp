/*
 * Checks two helpers against their contracts: the Pool, which hands out objects built from a world
 * template and takes them back, and Random, whose sequence follows from its seed. The pool test is
 * one long story, so each count depends on the takes and returns before it.
 */
#include "engine/scene/pool.h"

#include <gtest/gtest.h>

#include "engine/random.h"
#include "engine/scene/world.h"
#include "engine_test_support.h"

namespace ombrel::engine {
namespace {

TEST(Pool, ReusesReturnedObjectsAndForgetsDestroyedOnes) {
    testing::VirtualRuntime runtime;
    World& world = runtime.GetWorld();
    int built = 0;
    // The template runs once for each object built, so the counter tells a new object from a
    // reused one.
    world.DefineTemplate("FX/Explosion", [&](SceneObject&) { ++built; });
    Pool pool(world, "FX/Explosion");
    pool.Prewarm(2);
    EXPECT_EQ(built, 2);
    SceneObject& parent = world.Create("Board");
    SceneObject& first = pool.Take(&parent);
    EXPECT_TRUE(first.ActiveInHierarchy());
    EXPECT_EQ(first.Parent(), &parent);
    SceneObject& second = pool.Take();
    // The first two takes used up the prewarmed pair, so this one has to build.
    SceneObject& third = pool.Take();
    EXPECT_EQ(built, 3);
    pool.Return(first);
    pool.Return(first);  // twice is once
    EXPECT_FALSE(first.ActiveInHierarchy());
    EXPECT_EQ(pool.IdleCount(), 1u);
    EXPECT_EQ(&pool.Take(), &first);

    pool.Return(second);
    second.Destroy();
    // Destruction takes effect when the frame ends; only then is the idle count checked.
    runtime.Frames(1);
    EXPECT_EQ(pool.IdleCount(), 0u);
    pool.Return(world.Create("Stranger"));  // refused, with a log line
    EXPECT_EQ(pool.IdleCount(), 0u);
    // The third object was never returned, so it must not be handed out again.
    EXPECT_NE(&pool.Take(), &third);
}

TEST(Random, SeededSequencesRepeatAndRangesHoldTheirBounds) {
    Random::Seed(1234);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i)
        first.push_back(Random::Range(0, 8));
    Random::Seed(1234);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Random::Range(0, 8), first[static_cast<std::size_t>(i)]);

    struct Case {
        int min, max, low, high;
    };
    // The second bound is left out in either direction: 3 to -15 gives 3 down to -14. Equal bounds
    // give that one value.
    const Case cases[] = {{-3, 15, -3, 14}, {3, -15, -14, 3}, {5, 5, 5, 5}, {0, 1, 0, 0}};
    for (const Case& c : cases) {
        int seenLow = 1000, seenHigh = -1000;
        // With at most 18 possible values, 2000 draws all but surely meet both ends, and the seed
        // above makes the outcome the same on each run.
        for (int i = 0; i < 2000; ++i) {
            const int value = Random::Range(c.min, c.max);
            seenLow = std::min(seenLow, value);
            seenHigh = std::max(seenHigh, value);
        }
        EXPECT_EQ(seenLow, c.low) << c.min << ", " << c.max;
        EXPECT_EQ(seenHigh, c.high) << c.min << ", " << c.max;
    }
    for (int i = 0; i < 1000; ++i) {
        // The float arguments select the overload for real numbers.
        const float value = Random::Range(1.0f, 2.0f);
        EXPECT_GE(value, 1.0f);
        EXPECT_LT(value, 2.0f);
    }
}

}  // namespace
}  // namespace ombrel::engine
