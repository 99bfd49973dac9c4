#pragma once
// Two devices playing the toy battle through a loopback relay over simulated links.

#include <array>
#include <map>
#include <memory>

#include "lockstep/loopback_relay.h"
#include "lockstep/network_runner.h"
#include "simulated_link.h"
#include "toy_battle.h"

namespace ombrel::lockstep::testing {

struct TwoDevices {
    static constexpr Micros kFrame{16667};

    Micros Now{0};
    std::vector<std::unique_ptr<SimulatedLink>> Links;
    std::unique_ptr<LoopbackRelay> Relay;
    std::vector<std::unique_ptr<NetworkRunner>> Devices;

    TwoDevices(toy::Config config, std::array<SimulatedLink::Shape, 2> shapes, RunnerOptions options = {},
               std::array<SimulationFactory, 2> factories = {toy::Battle::Factory(), toy::Battle::Factory()},
               LoopbackRelay::Options relayOptions = {}) {
        StartParameters start;
        start.Config = config.Bytes();
        Relay = std::make_unique<LoopbackRelay>(start, relayOptions);
        for (std::int32_t p = 0; p < 2; ++p) {
            Links.push_back(std::make_unique<SimulatedLink>(Now, shapes[static_cast<std::size_t>(p)]));
            Relay->Connect(p, Links.back()->Relay());
            Devices.push_back(std::make_unique<NetworkRunner>(factories[static_cast<std::size_t>(p)],
                                                              Links.back()->Device(), options));
        }
        Relay->Begin(Now);
    }

    // One frame of wall time: the relay, then each device; `beforeUpdate` may send commands.
    template <class Script>
    void Frame(Script&& beforeUpdate) {
        Now += kFrame;
        Relay->Update(Now);
        for (std::size_t p = 0; p < Devices.size(); ++p) {
            beforeUpdate(static_cast<std::int32_t>(p), *Devices[p]);
            Devices[p]->Update(kFrame);
        }
    }
    void Frame() {
        Frame([](std::int32_t, NetworkRunner&) {});
    }
};

// Each device spawns on its own schedule, by its own predicted tick, and now and then sends a
// lane the battle refuses.
struct Spawner {
    std::array<std::int32_t, 2> LastTick{-1, -1};

    void operator()(std::int32_t player, NetworkRunner& device) {
        if (!device.Started()) return;
        const std::int32_t tick = device.PredictedTick();
        const std::int32_t period = player == 0 ? 31 : 43;
        if (tick % period != 0 || tick == LastTick[static_cast<std::size_t>(player)]) return;
        LastTick[static_cast<std::size_t>(player)] = tick;
        toy::SpawnCommand spawn;
        spawn.Lane = (tick / period) % 4 == 3 ? 9 : (tick / period) % 3 - 1;
        device.SendCommand(spawn);
    }
};

// Counts the match ends each runner delivers.
struct MatchEndsByRunner {
    std::map<const Runner*, int> Count;
    Lifetime life;
    MatchEndsByRunner() {
        toy::MatchEnd::OnRaisedFromGame().Add(
            life, [this](const toy::MatchEnd&, Runner* runner) { ++Count[runner]; });
    }
};

}  // namespace ombrel::lockstep::testing
