#pragma once
// The lock-step relay of one room's match. It knows nothing of the battle: it gives every member
// the same start (each with its own player index), stamps every input with the seat it came from
// (a device cannot speak for another player), and closes ticks in order, each with every player's
// input. A tick closes as soon as every present player has sent input through it, or once its
// time plus a grace has passed: a silent player's input is then empty and flagged, an absent
// one's flagged as not present, so the other side plays on when a player stays quiet or leaves.
// A command that comes late, or finds its tick already holding one, moves on to the next tick; a
// player's waiting commands are bounded and input too far ahead is refused. Checksums and dumps
// go to the other players, stamped with the sender; pings are answered at once.

#include "server/rooms/relay_codec.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <vector>

namespace ombrel::server::rooms {

class RelayMatch {
public:
    using Send = std::function<void(std::int32_t player, const std::vector<std::uint8_t>& message)>;
    using Clock = std::chrono::steady_clock;

    struct Options {
        std::int32_t inputDelayTicks = 3;
        std::chrono::milliseconds silenceGrace{500};
        std::int32_t maxTicksAhead = 120;
        std::size_t maxWaitingCommands = 32;
        // A match that nobody is connected to any more is over.
        std::int32_t maxTicks = 60 * 60 * 30;
    };

    // `present` says which seats hold a connected player when the match begins.
    RelayMatch(RelayStart start, std::vector<bool> present, Send send, Clock::time_point now,
               Options options);

    void OnMessage(std::int32_t player, std::span<const std::uint8_t> bytes, Clock::time_point now);
    void Leave(std::int32_t player);
    // Closes every tick that is due.
    void Update(Clock::time_point now);
    bool AnyonePresent() const;
    std::int32_t LastClosedTick() const { return lastClosed_; }

private:
    struct Waiting {
        std::int32_t tick;
        std::vector<std::uint8_t> command;
    };
    struct Seat {
        bool present = false;
        std::int32_t heardThrough = 0;
        std::deque<Waiting> commands;
    };

    void OnInput(std::int32_t player, RelayInput input);
    void ToOthers(std::int32_t from, const std::vector<std::uint8_t>& message);
    bool Due(std::int32_t tick, Clock::time_point now) const;
    void Close(std::int32_t tick);

    std::int32_t tickRate_;
    Send send_;
    Options options_;
    std::vector<Seat> seats_;
    Clock::time_point startedAt_;
    std::int32_t lastClosed_ = 0;
};

}  // namespace ombrel::server::rooms
