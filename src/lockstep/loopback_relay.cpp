/*
 * Collects the inputs of a match's players and sends out each tick's final set in order. Begin has
 * to come first, as Update does nothing until then; each Update drains the connections through
 * Read and then closes the ticks that Due allows. OnInput and Close work together through the
 * seats: one raises HeardThrough and queues commands, the other compares and pops them.
 */
#include "lockstep/loopback_relay.h"

#include <algorithm>

#include "core/log.h"

namespace ombrel::lockstep {

// seats_ is sized from start_, since the parameter has been moved from by then; this needs start_
// to be declared before seats_.
LoopbackRelay::LoopbackRelay(StartParameters start, Options options)
    : start_(std::move(start)), options_(options), seats_(static_cast<std::size_t>(start_.PlayerCount)) {}

void LoopbackRelay::Connect(std::int32_t player, Transport& connection) {
    if (player < 0 || player >= start_.PlayerCount) return;
    // Only the address is kept, so the transport must outlive its use here, until Disconnect. The
    // start is sent in Begin alone, to those connected by then.
    seats_[static_cast<std::size_t>(player)].Connection = &connection;
}

void LoopbackRelay::Disconnect(std::int32_t player) {
    if (player < 0 || player >= start_.PlayerCount) return;
    seats_[static_cast<std::size_t>(player)].Connection = nullptr;
}

void LoopbackRelay::Begin(std::chrono::microseconds now) {
    begun_ = true;
    startedAt_ = now;
    for (std::size_t p = 0; p < seats_.size(); ++p) {
        if (seats_[p].Connection == nullptr) continue;
        seats_[p].Connection->Send(
            relay::Encode(relay::Start{static_cast<std::int32_t>(p), options_.InputDelayTicks, start_}));
    }
}

void LoopbackRelay::Update(std::chrono::microseconds now) {
    if (!begun_) return;
    for (std::size_t p = 0; p < seats_.size(); ++p)
        Read(static_cast<std::int32_t>(p));
    // Reading comes first so that inputs which have just arrived count for the ticks closed now.
    CloseDueTicks(now);
}

void LoopbackRelay::Read(std::int32_t player) {
    Seat& seat = seats_[static_cast<std::size_t>(player)];
    while (seat.Connection != nullptr) {
        std::optional<std::vector<std::uint8_t>> bytes = seat.Connection->Receive();
        if (!bytes) return;
        Result<relay::Message> message = relay::Decode(*bytes);
        if (!message) {
            log::Warning("The relay ignored a message from player " + std::to_string(player) + ": " +
                         message.Error());
            continue;
        }
        if (auto* input = std::get_if<relay::Input>(&*message)) {
            OnInput(player, std::move(*input));
        } else if (auto* ping = std::get_if<relay::Ping>(&*message)) {
            seat.Connection->Send(relay::Encode(relay::Pong{ping->SentAtMicros}));
        } else if (std::holds_alternative<relay::Checksum>(*message) ||
                   std::holds_alternative<relay::Dump>(*message)) {
            Forward(player, *message);
        } else {
            log::Warning("The relay ignored a message from player " + std::to_string(player) +
                         " that only it may send");
        }
    }
}

void LoopbackRelay::OnInput(std::int32_t player, relay::Input input) {
    Seat& seat = seats_[static_cast<std::size_t>(player)];
    // Input for a closed tick passes, as its command can still go out in a later one. With 10
    // ticks closed and the default limit of 120, ticks 1 to 130 are accepted.
    if (input.Tick < 1 || input.Tick > lastClosed_ + options_.MaxTicksAhead) {
        log::Warning("The relay refused input of player " + std::to_string(player) + " for tick " +
                     std::to_string(input.Tick) + " (closed through " + std::to_string(lastClosed_) + ")");
        return;
    }
    // Raised before the command is looked at, so an empty command, or one dropped below, still
    // counts as being heard. The maximum keeps a late input from lowering it.
    seat.HeardThrough = std::max(seat.HeardThrough, input.Tick);
    if (input.Command.empty()) return;
    if (seat.Commands.size() >= options_.MaxWaitingCommands) {
        log::Warning("The relay dropped a command of player " + std::to_string(player) +
                     ": too many are waiting");
        return;
    }
    seat.Commands.push_back({input.Tick, std::move(input.Command)});
}

// Expects a checksum or a dump, the two kinds Read passes on; the sender's index comes from the
// seat, not from the message.
void LoopbackRelay::Forward(std::int32_t from, const relay::Message& message) {
    relay::Message stamped;
    if (const auto* checksum = std::get_if<relay::Checksum>(&message)) {
        stamped = relay::PeerChecksum{from, checksum->Tick, checksum->Value};
    } else if (const auto* dump = std::get_if<relay::Dump>(&message)) {
        stamped = relay::PeerDump{from, dump->Tick, dump->Text};
    }
    const std::vector<std::uint8_t> bytes = relay::Encode(stamped);
    for (std::size_t p = 0; p < seats_.size(); ++p) {
        if (static_cast<std::int32_t>(p) != from && seats_[p].Connection != nullptr)
            seats_[p].Connection->Send(bytes);
    }
}

bool LoopbackRelay::Due(std::int32_t tick, std::chrono::microseconds now) const {
    // Widened before multiplying, since tick * 1'000'000 exceeds 32 bits from tick 2148 on. At 20
    // ticks a second, tick 3 falls at 150,000 microseconds and, with the default grace, closes by
    // 650,000 at the latest once Update runs.
    const auto tickTime = std::chrono::microseconds(std::int64_t{tick} * 1'000'000 / start_.TickRate);
    if (now - startedAt_ >= tickTime + options_.SilenceGrace) return true;
    for (const Seat& seat : seats_) {
        if (seat.Connection != nullptr && seat.HeardThrough < tick) return false;
    }
    // Every present player has spoken; with nobody present, ticks close by the clock alone.
    for (const Seat& seat : seats_) {
        // The clock is not asked here: a tick for which all present players have been heard closes
        // even ahead of its time.
        if (seat.Connection != nullptr) return true;
    }
    return now - startedAt_ >= tickTime;
}

void LoopbackRelay::CloseDueTicks(std::chrono::microseconds now) {
    // Close advances lastClosed_, so each round asks about the following tick, and a late call
    // catches up on several.
    while (Due(lastClosed_ + 1, now))
        Close(lastClosed_ + 1);
}

void LoopbackRelay::Close(std::int32_t tick) {
    relay::TickFinal final{tick, {}};
    for (Seat& seat : seats_) {
        relay::FinalInput input;
        if (seat.Connection == nullptr) {
            input.Flags = InputFlags::PlayerNotPresent;
        } else if (seat.HeardThrough < tick) {
            input.Flags = InputFlags::Silent;
        }
        // At most one command per player leaves with each tick, in order of arrival: two sent for
        // tick 5 go out in 5 and 6. Commands still queued when a player disconnects are handed out
        // too, beside the flag.
        if (!seat.Commands.empty() && seat.Commands.front().Tick <= tick) {
            input.Command = std::move(seat.Commands.front().Command);
            seat.Commands.pop_front();
        }
        final.Players.push_back(std::move(input));
    }
    lastClosed_ = tick;
    const std::vector<std::uint8_t> bytes = relay::Encode(final);
    for (Seat& seat : seats_) {
        if (seat.Connection != nullptr) seat.Connection->Send(bytes);
    }
}

}  // namespace ombrel::lockstep
