// The development tools: the unit showcase reel and the chest simulator's log.

#include "shell_world.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "shell/chest_reward_algorithm_tester.h"
#include "shell/demo_director.h"
#include "shell/demo_rotator.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

namespace ombrel::shell {
namespace {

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
    reel.Add<DemoDirector>().delayBetweenUnits = 5;
    auto shown = [&] {
        int which = -1;
        for (int i = 0; i < 3; ++i) {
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
    const glm::quat step = reel.Child(0).LocalRotation() * glm::inverse(before);
    EXPECT_NEAR(glm::degrees(glm::angle(step)), 50.0f, 1.0f);
    EXPECT_NEAR(std::abs(glm::axis(step).y), 1.0f, 1e-3f);
}

TEST(DevTools, TheChestSimulatorLogsEveryChestOrStopsAtAMissingType) {
    testing::ShellWorld world;
    world.World().CreateScene("Dev");
    auto& tester = world.World().Create("Tester").Add<ChestRewardAlgorithmTester>();
    std::vector<std::string> lines;
    tester.write = [&](const std::string& line) { lines.push_back(line); };
    // No rates downloaded: the type is missing and the run stops at the first chest.
    EXPECT_FALSE(tester.TestChestsDrops());
    EXPECT_TRUE(lines.empty());
}

}  // namespace
}  // namespace ombrel::shell
