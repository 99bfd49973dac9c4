#include "sim/level_scaling.h"

#include <gtest/gtest.h>

namespace ombrel::sim {
namespace {

using lockstep::FP;

TEST(LevelScaling, IntegerStatsCompoundAndTruncateEveryStep) {
    struct Case {
        std::int32_t value;
        std::int64_t level;
        std::int32_t expected;
    };
    for (const Case c : {Case{100, 1, 100}, Case{100, 2, 109}, Case{100, 3, 120}, Case{100, 4, 133},
                         Case{100, 5, 146}, Case{1000, 2, 1099}, Case{100, 0, 100}, Case{0, 9, 0}}) {
        EXPECT_EQ(ScaleCreationStat(c.value, c.level), c.expected) << c.value << " at level " << c.level;
    }
}

TEST(LevelScaling, TheTwoZeroRulesDifferBelowOne) {
    const FP half = FP::FromRaw(32768);
    // Creation keeps fractions; run-time scaling drops any value whose whole part is zero.
    EXPECT_GT(ScaleCreationStat(half, 3), half);
    EXPECT_EQ(ScaleRuntimeStat(half, 3), FP{});
    EXPECT_EQ(ScaleRuntimeStat(FP::FromInt(10), 1), FP::FromInt(10));
    EXPECT_EQ(ScaleRuntimeStat(FP::FromInt(100), 2).Raw(),
              FP::FromInt(100).Raw() + (FP::FromInt(100).Raw() * 6553 >> 16));
    // A negative fraction has the whole part -1, so it still scales.
    EXPECT_LT(ScaleRuntimeStat(-half, 2), -half);
}

TEST(LevelScaling, HugeLevelsSaturateWithoutRunningEveryStep) {
    EXPECT_EQ(ScaleCreationStat(100, INT64_MAX), INT32_MAX);
    EXPECT_EQ(ScaleRuntimeStat(FP::FromInt(-5), INT64_MAX), -kScaledStatLimit);
    // A value too small to grow stays put at any level.
    EXPECT_EQ(ScaleCreationStat(FP::FromRaw(3), INT64_MAX), FP::FromRaw(3));
}

TEST(LevelScaling, CommandLevelsAreCappedOutsideUncappedModes) {
    EXPECT_EQ(CappedLevel(14, 9, true), 9);
    EXPECT_EQ(CappedLevel(14, 9, false), 14);
    EXPECT_EQ(CappedLevel(-3, 9, true), 1);
    EXPECT_EQ(CappedLevel(INT64_MAX, 9, false), INT32_MAX);
}

}  // namespace
}  // namespace ombrel::sim
