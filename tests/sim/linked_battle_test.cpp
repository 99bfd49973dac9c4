// Two devices play one battle through a relay over links with a 200 ms round trip, jitter and a
// two-second stall, each predicting and rolling back; they must agree on every verified tick and
// see the match end once each. Both send hostile values too, which both must refuse alike.

#include <gtest/gtest.h>

#include <map>

#include "battle_driver.h"
#include "lockstep/loopback_relay.h"
#include "lockstep/network_runner.h"
#include "lockstep/simulated_link.h"
#include "sim/battle_simulation.h"
#include "sim/events/frame_events.h"
#include "sim/frame.h"

namespace ombrel::sim {
namespace {

using lockstep::testing::Micros;
using lockstep::testing::SimulatedLink;

TEST(LinkedBattle, TwoDevicesOverASlowStallingLinkAgreeAndEndOnce) {
    static const auto assets = fixtures::BattleAssets();
    std::map<const lockstep::Runner*, int> ends;
    Lifetime token;
    EventMatchEnd::OnRaisedFromGame().Add(
        token, [&](const EventMatchEnd&, lockstep::Runner* runner) { ++ends[runner]; });

    lockstep::StartParameters start;
    start.Config = driving::BattleConfig({"ONLINE", nullptr}, 77, 20).ToByteArray();
    Micros now{0};
    lockstep::LoopbackRelay relay(start, {});
    std::vector<std::unique_ptr<SimulatedLink>> links;
    std::vector<std::unique_ptr<lockstep::NetworkRunner>> devices;
    // The link for player 1 is the one that stalls, from 15 to 17 seconds of simulated time, so
    // one device falls behind while the other keeps going.
    for (int p = 0; p < 2; ++p) {
        SimulatedLink::Shape shape;
        shape.OneWay = Micros(100'000);
        shape.Jitter = Micros(30'000);
        shape.Seed = static_cast<std::uint32_t>(p + 5);
        if (p == 1) shape.Stalls = {{Micros(15'000'000), Micros(17'000'000)}};
        // Held by pointer, so growing the vector does not move a link whose ends have already been
        // handed to the relay and a device.
        links.push_back(std::make_unique<SimulatedLink>(now, shape));
        relay.Connect(p, links.back()->Relay());
        devices.push_back(std::make_unique<lockstep::NetworkRunner>(BattleSimulation::Factory(assets),
                                                                    links.back()->Device()));
    }
    relay.Begin(now);

    std::vector<driving::CommandStream> commands;
    commands.emplace_back(11u, 5);
    commands.emplace_back(12u, 5);
    std::vector<std::int32_t> lastTick(2, -1);
    constexpr Micros kFrame{16'667};
    // Started() is tested first, so the frame is read only after the device has started. Asking
    // the verified frame means that a predicted end, which a rollback may still undo, does not
    // stop the loop.
    auto ended = [&](int p) {
        return devices[p]->Started() &&
               static_cast<const Frame&>(devices[p]->VerifiedFrame()).Global().MatchEnded;
    };
    int mostUnits = 0;
    // 7,200 frames of 16,667 microseconds give the match about 120 seconds of simulated time. If
    // it has not ended on both devices by then, the assertion after the loop fails.
    for (int frame = 0; frame < 60 * 120 && !(ended(0) && ended(1)); ++frame) {
        now += kFrame;
        relay.Update(now);
        for (int p = 0; p < 2; ++p) {
            lockstep::NetworkRunner& device = *devices[static_cast<std::size_t>(p)];
            // Each new predicted tick draws at most one command; a frame that leaves the predicted
            // tick where it was draws nothing.
            if (device.Started() && device.PredictedTick() != lastTick[static_cast<std::size_t>(p)]) {
                lastTick[static_cast<std::size_t>(p)] = device.PredictedTick();
                if (auto c = commands[static_cast<std::size_t>(p)].Next(p))
                    static_cast<void>(device.SendCommand(*c));
            }
            device.Update(kFrame);
        }
        if (devices[0]->Started()) {
            int live = 0;
            for (const Unit& u : static_cast<const Frame&>(devices[0]->VerifiedFrame()).Entities().Units)
                live += u.header.IsActive();
            mostUnits = std::max(mostUnits, live);
        }
    }
    ASSERT_TRUE(ended(0) && ended(1)) << "both devices finished the match";
    EXPECT_GT(mostUnits, 4);
    for (auto& device : devices) {
        for (const auto& d : device->Desyncs())
            ADD_FAILURE() << d.Source << " divergence at tick " << d.Tick;
    }
    // The devices may stop at different verified ticks, so the comparison ends at the lower one.
    const std::int32_t last = std::min(devices[0]->VerifiedTick(), devices[1]->VerifiedTick());
    int compared = 0;
    for (std::int32_t tick = 1; tick <= last; ++tick) {
        const auto a = devices[0]->VerifiedChecksum(tick);
        const auto b = devices[1]->VerifiedChecksum(tick);
        // A tick counts only when both devices have a checksum for it. The counter shows that the
        // loop compared something and did not pass by skipping every tick.
        if (a && b) {
            EXPECT_EQ(*a, *b) << "tick " << tick;
            ++compared;
        }
    }
    EXPECT_GT(compared, 0);
    // The count is kept per runner and starts at 0, so a device that missed the end shows 0 and
    // one that raised it twice, say after a rollback, shows 2.
    EXPECT_EQ(ends[devices[0].get()], 1);
    EXPECT_EQ(ends[devices[1].get()], 1);
}

}  // namespace
}  // namespace ombrel::sim
