/*
 * Checks that a hand-driven clock keeps wall time and monotonic time apart where they should
 * differ, and that a scoped replacement of the current clock is undone.
 */
#include "core/clock.h"

#include <gtest/gtest.h>

namespace ombrel {
namespace {

TEST(Clock, ManualClockMovesWallAndMonotonicTimeTogether) {
    ManualClock clock(1000);
    clock.AdvanceSeconds(180);
    EXPECT_EQ(clock.UtcMilliseconds(), 181000);
    EXPECT_DOUBLE_EQ(clock.MonotonicSeconds(), 180.0);
    clock.Advance(std::chrono::hours(24 * 28));  // a season
    EXPECT_EQ(clock.UtcMilliseconds(), 181000 + 28LL * 24 * 3600 * 1000);
}

TEST(Clock, SettingTheDateMovesOnlyWallTime) {
    ManualClock clock(5000);
    clock.AdvanceSeconds(1);
    clock.SetUtc(100);
    clock.AdvanceSeconds(2);
    // Wall time goes from 5000 to 6000, is set to 100, then gains 2000; monotonic time counts only
    // the 1 + 2 seconds advanced.
    EXPECT_EQ(clock.UtcMilliseconds(), 2100);
    EXPECT_DOUBLE_EQ(clock.MonotonicSeconds(), 3.0);
    clock.Advance(std::chrono::seconds(-10));
    EXPECT_DOUBLE_EQ(clock.MonotonicSeconds(), 3.0);
}

TEST(Clock, ScopedClockIsWhatEveryoneReadsAndIsPutBack) {
    Clock& before = Clock::Current();
    {
        ManualClock manual(42);
        // Declared after the manual clock, the scope is destroyed first, so Current never refers
        // to a dead clock.
        ScopedClock scope(manual);
        EXPECT_EQ(Clock::Current().UtcMilliseconds(), 42);
    }
    EXPECT_EQ(&Clock::Current(), &before);
    EXPECT_GT(Clock::Current().UtcMilliseconds(), ManualClock::kDefaultStart - 365LL * 24 * 3600 * 1000 * 10);
}

}  // namespace
}  // namespace ombrel
