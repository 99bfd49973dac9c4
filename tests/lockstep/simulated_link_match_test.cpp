#include <gtest/gtest.h>

#include "core/log.h"
#include "two_devices.h"

namespace ombrel::lockstep {
namespace {

using namespace testing;
using namespace std::chrono_literals;

// 200 ms round trip to the relay with up to 40 ms of jitter each way, and for the second device a
// stall of two seconds in mid-match.
std::array<SimulatedLink::Shape, 2> RoughLinks() {
    SimulatedLink::Shape steady{100ms, 40ms, {}, 11};
    SimulatedLink::Shape stalling{100ms, 40ms, {{6s, 8s}}, 23};
    return {steady, stalling};
}

void PlayOverRoughLinks(RunnerOptions options) {
    log::Capture quiet;
    MatchEndsByRunner ends;
    toy::Config config;
    config.Seed = 5;
    config.MaxTicks = 900;  // 15 s
    TwoDevices match(config, RoughLinks(), options);
    Spawner spawner;
    std::int32_t frozenFrames = 0;
    for (int frame = 0; frame < 60 * 20; ++frame) {
        const std::int32_t before = match.Devices[1]->PredictedTick();
        match.Frame(spawner);
        if (match.Now > 6s && match.Now < 8s && match.Devices[1]->PredictedTick() == before) ++frozenFrames;
    }
    NetworkRunner& a = *match.Devices[0];
    NetworkRunner& b = *match.Devices[1];
    ASSERT_GT(a.VerifiedTick(), config.MaxTicks);
    ASSERT_GT(b.VerifiedTick(), config.MaxTicks);
    for (std::int32_t tick = 1; tick <= std::min(a.VerifiedTick(), b.VerifiedTick()); ++tick) {
        ASSERT_EQ(a.VerifiedChecksum(tick), b.VerifiedChecksum(tick)) << tick;
    }
    EXPECT_TRUE(a.Desyncs().empty());
    EXPECT_TRUE(b.Desyncs().empty());
    EXPECT_EQ(ends.Count[&a], 1);
    EXPECT_EQ(ends.Count[&b], 1);
    // The stalled device froze at its prediction limit rather than running away, and the relay
    // closed the silent stretch for it.
    EXPECT_GT(frozenFrames, 60);
    int silent = 0;
    for (std::int32_t tick = 1; tick <= a.VerifiedTick(); ++tick) {
        silent += HasFlag(a.History().Tick(tick)[1].Flags, InputFlags::Silent) ? 1 : 0;
    }
    EXPECT_GT(silent, 60);
    EXPECT_GE(a.PingMilliseconds().value_or(0), 200);
}

TEST(SimulatedLinkMatch, TwoDevicesAgreeThroughLatencyJitterAndAStall) {
    PlayOverRoughLinks({});
}

TEST(SimulatedLinkMatch, AndWhenRollingBackAllTheTime) {
    RunnerOptions options;
    options.RollbackAlways = true;
    options.RollbackDepth = 3;
    PlayOverRoughLinks(options);
}

}  // namespace
}  // namespace ombrel::lockstep
