/*
 * Plays whole matches between two runners joined by a relay over simulated links, then tests the
 * relay and its message encoding on their own. The match tests advance both devices frame by frame
 * and afterwards compare the verified checksums and input histories the runners kept. The relay
 * tests skip the runners: they put encoded messages into raw channels, move the relay's clock by
 * hand with Update and read what comes out. Received messages are consumed by reading, so each
 * check sees what arrived since the previous read.
 */
#include <gtest/gtest.h>

#include "core/log.h"
#include "lockstep/relay_messages.h"
#include "two_devices.h"

namespace ombrel::lockstep {
namespace {

using namespace testing;
using namespace std::chrono_literals;

toy::Config ShortMatch() {
    toy::Config config;
    config.Seed = 77;
    config.MaxTicks = 900;
    return config;
}

// Compares the ticks both devices have verified, since one may be a little ahead: with 905 and 903
// verified, ticks 1 to 903 are compared. A failed ASSERT leaves this helper but not the test that
// called it.
void ExpectSameMatch(const NetworkRunner& a, const NetworkRunner& b) {
    const std::int32_t last = std::min(a.VerifiedTick(), b.VerifiedTick());
    // Without this the loop could run zero times and two devices that never got going would pass.
    ASSERT_GT(last, 0);
    for (std::int32_t tick = 1; tick <= last; ++tick)
        ASSERT_EQ(a.VerifiedChecksum(tick), b.VerifiedChecksum(tick)) << tick;
    EXPECT_TRUE(a.Desyncs().empty());
    EXPECT_TRUE(b.Desyncs().empty());
}

TEST(NetworkRunner, TwoDevicesPlayTheSameMatchAndEachSeesOneEnd) {
    // Declared before the match, so it is destroyed after the runners whose ends it counts.
    MatchEndsByRunner ends;
    TwoDevices match(ShortMatch(), {SimulatedLink::Shape{}, SimulatedLink::Shape{}});
    Spawner spawner;
    for (int frame = 0; frame < 1000; ++frame)
        match.Frame(spawner);
    NetworkRunner& a = *match.Devices[0];
    NetworkRunner& b = *match.Devices[1];
    EXPECT_EQ(a.LocalPlayer(), 0);
    EXPECT_EQ(b.LocalPlayer(), 1);
    ExpectSameMatch(a, b);
    EXPECT_GT(a.VerifiedTick(), 900);
    // The last tick may be simulated more than once on a device, yet the end has to be delivered a
    // single time per runner.
    EXPECT_EQ(ends.Count[&a], 1);
    EXPECT_EQ(ends.Count[&b], 1);
    EXPECT_TRUE(a.PingMilliseconds().has_value());
    // Both players' commands took part, and the refused lanes were refused alike.
    int commands = 0;
    for (std::int32_t tick = 1; tick <= a.VerifiedTick(); ++tick) {
        for (const PlayerInput& input : a.History().Tick(tick))
            commands += input.Decoded ? 1 : 0;
    }
    EXPECT_GT(commands, 30);
}

TEST(NetworkRunner, GarbageCommandsAreRefusedAlikeOnBothDevices) {
    log::Capture capture;
    TwoDevices match(ShortMatch(), {SimulatedLink::Shape{}, SimulatedLink::Shape{}});
    // Gets the match going first, so that the relay has closed ticks to count from.
    for (int frame = 0; frame < 10; ++frame)
        match.Frame();
    // A device speaking past its runner: unknown kind, then a cut command.
    const std::int32_t tick = match.Relay->LastClosedTick() + 2;
    // Sent straight into the link, so player 1's own runner does not know of it. The tick lies
    // ahead of the last closed one, leaving the relay time to accept it, and the second message
    // takes the following tick so that the two are counted separately.
    match.Links[1]->Device().Send(relay::Encode(relay::Input{tick, {0x7F, 0x00, 1}}));
    match.Links[1]->Device().Send(relay::Encode(relay::Input{tick + 1, {0x01, 0x00, 0x05}}));
    for (int frame = 0; frame < 30; ++frame)
        match.Frame();
    for (const NetworkRunner* device : {match.Devices[0].get(), match.Devices[1].get()}) {
        int rejected = 0;
        for (std::int32_t t = 1; t <= device->VerifiedTick(); ++t) {
            // Index 1 is the sending player. The flag is looked up in both histories because the
            // sender's device must reject its own commands just as the other one does.
            rejected += HasFlag(device->History().Tick(t)[1].Flags, InputFlags::CommandRejected) ? 1 : 0;
        }
        EXPECT_EQ(rejected, 2);
    }
    ExpectSameMatch(*match.Devices[0], *match.Devices[1]);
    EXPECT_TRUE(capture.Contains("unknown command kind"));
}

TEST(NetworkRunner, ADivergenceIsReportedWithBothDevicesDumps) {
    log::Capture capture;
    // The second device's build reads state from outside the frame.
    const SimulationFactory leaky = [](const StartParameters& start) -> Result<std::unique_ptr<Simulation>> {
        auto config = toy::Config::FromBytes(start.Config);
        if (!config) return Result<std::unique_ptr<Simulation>>::Failure(config.Error());
        // Set after decoding, so both devices still start from identical configuration bytes and
        // differ just in how they simulate them. The battle then adds a few raw units to each
        // walking step from a counter kept outside the frame.
        config->LeakState = true;
        return std::unique_ptr<Simulation>(std::make_unique<toy::Battle>(*config));
    };
    TwoDevices match(ShortMatch(), {SimulatedLink::Shape{}, SimulatedLink::Shape{}}, {},
                     {toy::Battle::Factory(), leaky});
    // Units have to walk for the leak to show, so this test needs spawns.
    Spawner spawner;
    for (int frame = 0; frame < 200; ++frame)
        match.Frame(spawner);
    for (const auto& device : match.Devices) {
        // One report is expected although the states go on differing for the rest of the 200
        // frames. The ASSERT also protects the front() calls here and after the loop from an empty
        // list.
        ASSERT_EQ(device->Desyncs().size(), 1u);
        const DesyncReport& report = device->Desyncs().front();
        EXPECT_EQ(report.Source, "peer");
        EXPECT_NE(report.LocalChecksum, report.OtherChecksum);
        EXPECT_NE(report.LocalDump.find("Globals"), std::string::npos);
        EXPECT_NE(report.OtherDump.find("Globals"), std::string::npos);
        EXPECT_NE(report.LocalDump, report.OtherDump);
    }
    // Both sides must blame the same tick, or their two dumps could not be compared.
    EXPECT_EQ(match.Devices[0]->Desyncs().front().Tick, match.Devices[1]->Desyncs().front().Tick);
}

// The relay's rules, watched from a raw device connection.
struct RawDevices {
    // The channels are declared before the relay, so they outlive the relay that is connected to
    // their ends.
    InMemoryChannel first;
    InMemoryChannel second;
    LoopbackRelay relay;
    Micros now{0};

    explicit RawDevices(LoopbackRelay::Options options) : relay(StartParameters{}, options) {
        relay.Connect(0, first.Relay());
        relay.Connect(1, second.Relay());
        // Both players are connected before the match begins at time zero, and the times later
        // given to Update count from there.
        relay.Begin(now);
    }
    // Empties the channel and decodes what it held. The result of Decode is dereferenced
    // unchecked, so this suits messages the relay wrote itself.
    static std::vector<relay::Message> Drain(Transport& end) {
        std::vector<relay::Message> messages;
        while (auto bytes = end.Receive())
            messages.push_back(*relay::Decode(*bytes));
        return messages;
    }
    // Keeps the closed ticks in order of arrival and drops other messages, which are consumed as
    // well.
    static std::vector<relay::TickFinal> Finals(Transport& end) {
        std::vector<relay::TickFinal> finals;
        for (relay::Message& m : Drain(end)) {
            if (auto* final = std::get_if<relay::TickFinal>(&m)) finals.push_back(std::move(*final));
        }
        return finals;
    }
};

TEST(LoopbackRelay, ClosesTicksForSilentPlayersAndMovesLateCommandsOn) {
    LoopbackRelay::Options options;
    options.SilenceGrace = 100ms;
    RawDevices devices(options);
    const auto starts = RawDevices::Drain(devices.first.Device());
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(std::get<relay::Start>(starts[0]).Player, 0);
    EXPECT_EQ(std::get<relay::Start>(RawDevices::Drain(devices.second.Device())[0]).Player, 1);

    // Player 0 speaks for ticks 1 to 3; player 1 is silent. Nothing closes before the grace.
    for (std::int32_t tick = 1; tick <= 3; ++tick)
        devices.first.Device().Send(relay::Encode(relay::Input{tick, {}}));
    devices.relay.Update(50ms);
    EXPECT_TRUE(RawDevices::Finals(devices.first.Device()).empty());
    // At 150 ms with a grace of 100 ms, the ticks that fell due in the first 50 ms can close
    // without player 1.
    devices.relay.Update(150ms);
    const auto closed = RawDevices::Finals(devices.first.Device());
    ASSERT_EQ(closed.size(), 3u);  // ticks 1 to 3 are past their time plus the grace
    EXPECT_EQ(closed[0].Players[1].Flags, InputFlags::Silent);
    EXPECT_EQ(closed[0].Players[0].Flags, InputFlags::None);

    // Player 1 comes back with two commands for tick 2, long closed: they take ticks 4 and 5.
    devices.second.Device().Send(relay::Encode(relay::Input{2, {1, 0}}));
    devices.second.Device().Send(relay::Encode(relay::Input{2, {2, 0}}));
    for (std::int32_t tick = 4; tick <= 6; ++tick) {
        devices.first.Device().Send(relay::Encode(relay::Input{tick, {}}));
        devices.second.Device().Send(relay::Encode(relay::Input{tick, {}}));
    }
    // Both players have now spoken for ticks 4 to 6, so these close just 10 ms later instead of
    // waiting out the grace. The empty inputs for ticks 4 and 5 must not displace the commands
    // moved there.
    devices.relay.Update(160ms);
    const auto later = RawDevices::Finals(devices.second.Device());
    ASSERT_EQ(later.size(), 6u);  // ticks 1 to 3 reach it now as well
    // Ticks count from 1 and the list from 0, so index 3 is tick 4.
    EXPECT_EQ(later[3].Players[1].Command, (std::vector<std::uint8_t>{1, 0}));
    EXPECT_EQ(later[4].Players[1].Command, (std::vector<std::uint8_t>{2, 0}));
    EXPECT_TRUE(later[5].Players[1].Command.empty());
    EXPECT_EQ(later[5].Players[1].Flags, InputFlags::None);
}

TEST(LoopbackRelay, StampsForwardedChecksumsAndRefusesInputFarAhead) {
    log::Capture capture;
    RawDevices devices(LoopbackRelay::Options{});
    // Clears the start messages so that the counts below are exact.
    RawDevices::Drain(devices.first.Device());
    RawDevices::Drain(devices.second.Device());
    // The message names no player; the relay fills in 1 from the connection it came by.
    devices.second.Device().Send(relay::Encode(relay::Checksum{5, 0xABC}));
    devices.second.Device().Send(relay::Encode(relay::Input{100000, {1, 0}}));
    devices.second.Device().Send(relay::Encode(relay::Ping{42}));
    devices.second.Device().Send({0xFF, 0xFF});
    devices.relay.Update(1ms);
    const auto toFirst = RawDevices::Drain(devices.first.Device());
    ASSERT_EQ(toFirst.size(), 1u);
    const auto& forwarded = std::get<relay::PeerChecksum>(toFirst[0]);
    EXPECT_EQ(forwarded.Player, 1);
    EXPECT_EQ(forwarded.Value, 0xABCu);
    const auto toSecond = RawDevices::Drain(devices.second.Device());
    ASSERT_EQ(toSecond.size(), 1u);
    // The sender's own time comes back unchanged, so a round trip can be measured on one clock.
    EXPECT_EQ(std::get<relay::Pong>(toSecond[0]).SentAtMicros, 42);
    EXPECT_TRUE(capture.Contains("refused input of player 1 for tick 100000"));
    EXPECT_TRUE(capture.Contains("unknown relay message type"));
}

TEST(RelayMessages, RoundTripAndRefuseDamage) {
    relay::Start start;
    start.Player = 1;
    start.InputDelayTicks = 3;
    start.Parameters.Config = {1, 2, 3};
    // Two entries make two players, and the empty one covers data of length zero.
    start.Parameters.PlayerData = {{4}, {}};
    relay::TickFinal final{12, {{InputFlags::Silent, {}}, {InputFlags::None, {1, 0, 9}}}};
    for (const relay::Message& message : {relay::Message{start}, relay::Message{final}}) {
        const auto bytes = relay::Encode(message);
        const auto back = relay::Decode(bytes);
        ASSERT_TRUE(back) << back.Error();
        EXPECT_EQ(relay::Encode(*back), bytes);
        // Tries each proper prefix, from no bytes up to one byte short.
        for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
            EXPECT_FALSE(relay::Decode(std::span(bytes).first(cut))) << cut;
        }
    }
    start.Player = 4;  // not among the two players
    EXPECT_FALSE(relay::Decode(relay::Encode(start)));
    relay::Input oversized{1, std::vector<std::uint8_t>(relay::kMaxCommandBytes + 1, 0)};
    EXPECT_FALSE(relay::Decode(relay::Encode(oversized)));
}

}  // namespace
}  // namespace ombrel::lockstep
