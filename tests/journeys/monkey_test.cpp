// The monkey's short run: two hundred random steps over the training, the menus and battles,
// with dropped connections and restarts, and the way home checked along the way. A long run takes
// its length and seed from the environment:
//
//   OMBREL_MONKEY_STEPS=100000 OMBREL_MONKEY_SEED=7 build/asan/tests/journeys/test_journeys
//   --gtest_filter='Monkey.*'

#include "monkey.h"
#include "journey_game.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>

namespace ombrel::journeys {
namespace {

long FromEnvironment(const char* name, long fallback) {
    const char* value = std::getenv(name);
    if (!value || !*value) return fallback;
    return std::strtol(value, nullptr, 10);
}

TEST(Monkey, RandomPlayNeverCrashesOrLosesTheWayHome) {
    const auto steps = static_cast<int>(FromEnvironment("OMBREL_MONKEY_STEPS", 200));
    const auto seed = static_cast<std::uint64_t>(FromEnvironment("OMBREL_MONKEY_SEED", 13));
    const auto folder = JourneyGame::TempFolder("monkey");
    MonkeyReport report;
    {
        Monkey monkey(seed, folder);
        report = monkey.Run(steps, static_cast<int>(FromEnvironment("OMBREL_MONKEY_CHECK_EVERY", 50)));
    }
    std::cout << "monkey seed " << seed << ": " << report.steps << " steps, " << report.homeChecks
              << " ways home, " << report.battles << " battles, " << report.restarts << " restarts, "
              << report.drops << " dropped connections, " << report.namesSeen << " widgets touched\n";
    EXPECT_EQ(report.failure, "") << "seed " << seed;
    EXPECT_EQ(report.steps, steps);
    EXPECT_GT(report.homeChecks, 1);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace ombrel::journeys
