#pragma once
// A relay between the devices of one match, in memory: for tests, tools and play on one machine.
//
// The relay knows nothing of the battle. It gives every device the same start parameters and its
// player index, stamps every input with its sender (a device cannot speak for another player) and
// closes ticks in order, each with every player's input. A tick closes as soon as every present
// player has sent input for it, or once its time plus a grace has passed: then a silent player's
// input is empty and flagged, and an absent one's flagged as not present. A command that arrives
// for a tick already closed, or finds its tick taken by an earlier command, moves to the next tick
// with room; it is never lost or written over, but a player's waiting commands are bounded and a
// command for a tick too far ahead is refused. Checksums and dumps are passed on to the other
// devices, stamped with the sender; pings are answered at once.
//
// The server's relay follows the same rules over the same messages (docs/lockstep.md).

#include <chrono>
#include <cstdint>
#include <deque>
#include <vector>

#include "lockstep/relay_messages.h"
#include "lockstep/transport.h"

namespace ombrel::lockstep {

class LoopbackRelay {
public:
    struct Options {
        std::int32_t InputDelayTicks = 3;
        // How long a tick waits for a silent player.
        std::chrono::microseconds SilenceGrace = std::chrono::milliseconds(500);
        // The furthest ahead of the last closed tick an input may aim.
        std::int32_t MaxTicksAhead = 120;
        std::size_t MaxWaitingCommands = 32;
    };

    LoopbackRelay(StartParameters start, Options options);

    // The relay's end of a player's connection; a player never connected counts as absent.
    void Connect(std::int32_t player, Transport& connection);
    void Disconnect(std::int32_t player);
    // Sends the start to every connected player and starts the match clock at `now`.
    void Begin(std::chrono::microseconds now);
    // Reads every waiting message and closes the ticks that are due.
    void Update(std::chrono::microseconds now);

    std::int32_t LastClosedTick() const { return lastClosed_; }

private:
    struct Waiting {
        std::int32_t Tick;
        std::vector<std::uint8_t> Command;
    };
    struct Seat {
        Transport* Connection = nullptr;
        std::int32_t HeardThrough = 0;
        std::deque<Waiting> Commands;
    };

    void Read(std::int32_t player);
    void OnInput(std::int32_t player, relay::Input input);
    void Forward(std::int32_t from, const relay::Message& message);
    void CloseDueTicks(std::chrono::microseconds now);
    bool Due(std::int32_t tick, std::chrono::microseconds now) const;
    void Close(std::int32_t tick);

    StartParameters start_;
    Options options_;
    std::vector<Seat> seats_;
    bool begun_ = false;
    std::chrono::microseconds startedAt_{0};
    std::int32_t lastClosed_ = 0;
};

}  // namespace ombrel::lockstep
