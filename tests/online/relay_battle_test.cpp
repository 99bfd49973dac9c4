// A battle between two devices over the room service's relay on the real server: they meet,
// propose starts of their own, run one (the master's), agree tick for tick, and the one left
// behind when the other drops finishes the match alone.
#include "online/online_fixture.h"
#include "online/room_fixture.h"

#include "lockstep/network_runner.h"
#include "platform/rooms/room_relay_transport.h"
#include "server/rooms/relay_codec.h"
#include "sim/battle_driver.h"
#include "sim/battle_simulation.h"
#include "sim/frame.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace ombrel::online::testing {
namespace {

namespace rooms = platform::rooms;
using std::chrono::microseconds;

struct Device {
    explicit Device(std::uint16_t port) : player(port), transport(*player.client) {}
    RoomPlayerUnderTest player;
    rooms::RoomRelayTransport transport;
    std::unique_ptr<lockstep::NetworkRunner> runner;
    sim::driving::CommandStream commands{0u};
    std::int32_t lastTick = -1;

    bool Ended() const {
        return runner && runner->Started() &&
               static_cast<const sim::Frame&>(runner->VerifiedFrame()).Global().MatchEnded;
    }
    void Step(microseconds frame, int slot) {
        player.client->Poll();
        if (!runner) return;
        if (runner->Started() && runner->PredictedTick() != lastTick) {
            lastTick = runner->PredictedTick();
            if (auto command = commands.Next(slot)) static_cast<void>(runner->SendCommand(*command));
        }
        runner->Update(frame);
    }
};

lockstep::StartParameters Proposal(std::int32_t seed) {
    lockstep::StartParameters start;
    start.Config = sim::driving::BattleConfig({"ONLINE", nullptr}, seed, 20).ToByteArray();
    return start;
}

TEST_F(Online, TwoDevicesPlayOneBattleOverTheRelayAndTheOneLeftBehindFinishesIt) {
    static const auto assets = sim::fixtures::BattleAssets();
    Device host(server->Port()), guest(server->Port());
    ASSERT_TRUE(host.player.ConnectAs("sim-3", "Ana", 1000));
    ASSERT_TRUE(guest.player.ConnectAs("sim-3", "Bo", 1000));
    ASSERT_TRUE(host.player.client->CreateRoom("1-2-3-4-Pana", RandomRoomOptions(1000), RankedLobby()));
    ASSERT_TRUE(PollUntil({&host.player}, [&] { return host.player.client->InRoom(); }));
    ASSERT_TRUE(guest.player.client->JoinRandomRoom(RankedLobby(), 2, "C0 BETWEEN 500 AND 1500"));
    ASSERT_TRUE(PollUntil({&host.player, &guest.player},
                          [&] { return guest.player.client->InRoom() && host.player.Heard("entered Bo"); }));

    // Each side proposes its own seed; the relay must start both on the master's.
    host.commands = sim::driving::CommandStream(11u, 5, false);
    guest.commands = sim::driving::CommandStream(12u, 5, false);
    host.transport.ProposeStart(Proposal(77));
    guest.transport.ProposeStart(Proposal(78));
    host.runner =
        std::make_unique<lockstep::NetworkRunner>(sim::BattleSimulation::Factory(assets), host.transport);
    guest.runner =
        std::make_unique<lockstep::NetworkRunner>(sim::BattleSimulation::Factory(assets), guest.transport);

    // Devices play at twice real time: as fast as the test can go while each still sends the relay
    // no more than a real device's share of messages in a second.
    constexpr microseconds kFrame{16'667};
    auto play = [&](const std::function<bool()>& until, bool withGuest) {
        auto next = std::chrono::steady_clock::now();
        for (int frame = 0; frame < 60 * 90 && !until(); ++frame) {
            host.Step(kFrame, 0);
            if (withGuest) guest.Step(kFrame, 1);
            next += kFrame / 2;
            std::this_thread::sleep_until(next);
        }
        return until();
    };
    ASSERT_TRUE(play([&] { return guest.runner->Started() && guest.runner->VerifiedTick() >= 400; }, true));
    ASSERT_TRUE(host.runner->Started());
    EXPECT_EQ(host.runner->LocalPlayer(), 0);
    EXPECT_EQ(guest.runner->LocalPlayer(), 1);
    EXPECT_EQ(guest.runner->StartedWith().Config, Proposal(77).Config)
        << "the master's proposal stands for both";

    const std::int32_t shared = guest.runner->VerifiedTick();
    guest.player.client->Disconnect();
    guest.player.client->Poll();
    ASSERT_TRUE(play([&] { return host.Ended(); }, false))
        << "the host plays on alone to the end; it stopped at tick " << host.runner->VerifiedTick()
        << " predicting " << host.runner->PredictedTick() << ", shared through " << shared;

    int compared = 0;
    for (std::int32_t tick = 1; tick <= shared; ++tick) {
        const auto a = host.runner->VerifiedChecksum(tick);
        const auto b = guest.runner->VerifiedChecksum(tick);
        if (a && b) {
            EXPECT_EQ(*a, *b) << "tick " << tick;
            ++compared;
        }
    }
    EXPECT_GT(compared, 0);
    for (const auto& d : host.runner->Desyncs())
        ADD_FAILURE() << d.Source << " divergence at tick " << d.Tick;
    EXPECT_TRUE(guest.runner->Desyncs().empty());
}

// What a device may send the relay: anything cut short, padded or of a relay-only type is no message.
TEST(RelayCodec, ReadsOnlyWholeDeviceMessages) {
    const std::vector<std::uint8_t> input = {1, 0, 5, 0, 0, 0, 2, 0, 0, 0, 0xAB, 0xCD};
    auto read = server::rooms::DecodeDeviceMessage(input);
    ASSERT_TRUE(read);
    const auto& decoded = std::get<server::rooms::RelayInput>(*read);
    EXPECT_EQ(decoded.tick, 5);
    EXPECT_EQ(decoded.command, (std::vector<std::uint8_t>{0xAB, 0xCD}));

    auto with = [&](auto change) {
        auto bytes = input;
        change(bytes);
        return bytes;
    };
    const std::vector<std::vector<std::uint8_t>> refused = {
        {},
        with([](auto& b) { b.pop_back(); }),
        with([](auto& b) { b.push_back(0); }),
        with([](auto& b) { b[6] = 0xFF; }),    // a length beyond what is there
        with([](auto& b) { b[0] = 11; }),      // a tick final comes only from the relay
        {1, 0, 1, 0, 0, 0, 0x01, 0x04, 0, 0},  // a command beyond 1024 bytes
    };
    for (std::size_t i = 0; i < refused.size(); ++i)
        EXPECT_FALSE(server::rooms::DecodeDeviceMessage(refused[i])) << i;
}

}  // namespace
}  // namespace ombrel::online::testing
