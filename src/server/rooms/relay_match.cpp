/*
 * Keeps a seat for each player and the counter lastClosed_, which moves up one tick at a time. An
 * input raises its seat's heardThrough and queues its command; Update then closes ticks for as
 * long as Due allows, and Close sends the same bytes to everyone present. Update must also be
 * called as time passes, since only the clock gets a match past a silent player.
 */
#include "server/rooms/relay_match.h"

#include <algorithm>

namespace ombrel::server::rooms {

RelayMatch::RelayMatch(RelayStart start, std::vector<bool> present, Send send, Clock::time_point now,
                       Options options)
    : tickRate_(std::max(1, start.tickRate)),
      send_(std::move(send)),
      options_(options),
      seats_(present.size()),
      startedAt_(now) {
    // `start` is this constructor's own copy: count and delay are set once for everyone, and only
    // the player index changes between sends.
    start.playerCount = static_cast<std::int32_t>(seats_.size());
    start.inputDelayTicks = options_.inputDelayTicks;
    for (std::size_t p = 0; p < seats_.size(); ++p) {
        seats_[p].present = present[p];
        if (!present[p]) continue;
        start.player = static_cast<std::int32_t>(p);
        send_(start.player, Encode(start));
    }
}

void RelayMatch::OnMessage(std::int32_t player, std::span<const std::uint8_t> bytes, Clock::time_point now) {
    if (player < 0 || static_cast<std::size_t>(player) >= seats_.size() || !seats_[player].present) return;
    auto message = DecodeDeviceMessage(bytes);
    if (!message) return;  // a damaged message costs its sender that message and nothing more
    if (auto* input = std::get_if<RelayInput>(&*message)) {
        OnInput(player, std::move(*input));
        Update(now);
    } else if (auto* checksum = std::get_if<RelayChecksum>(&*message)) {
        ToOthers(player, EncodePeerChecksum(player, *checksum));
    } else if (auto* dump = std::get_if<RelayDump>(&*message)) {
        ToOthers(player, EncodePeerDump(player, *dump));
    } else if (auto* ping = std::get_if<RelayPing>(&*message)) {
        send_(player, EncodePong(*ping));
    }
}

void RelayMatch::OnInput(std::int32_t player, RelayInput input) {
    Seat& seat = seats_[static_cast<std::size_t>(player)];
    // With lastClosed_ at 100 and a limit of 120, ticks 1 to 220 are accepted. A command for a
    // closed tick is queued for a later close.
    if (input.tick < 1 || input.tick > lastClosed_ + options_.maxTicksAhead) return;
    // Raised before the queue test, so an empty or dropped command still counts as being heard.
    seat.heardThrough = std::max(seat.heardThrough, input.tick);
    if (input.command.empty() || seat.commands.size() >= options_.maxWaitingCommands) return;
    seat.commands.push_back({input.tick, std::move(input.command)});
}

void RelayMatch::ToOthers(std::int32_t from, const std::vector<std::uint8_t>& message) {
    for (std::size_t p = 0; p < seats_.size(); ++p)
        if (static_cast<std::int32_t>(p) != from && seats_[p].present)
            send_(static_cast<std::int32_t>(p), message);
}

void RelayMatch::Leave(std::int32_t player) {
    if (player < 0 || static_cast<std::size_t>(player) >= seats_.size()) return;
    seats_[static_cast<std::size_t>(player)].present = false;
    // Close takes a waiting command whatever the flag, so the queue is cleared to keep an absent
    // seat's input empty.
    seats_[static_cast<std::size_t>(player)].commands.clear();
}

bool RelayMatch::AnyonePresent() const {
    return std::ranges::any_of(seats_, &Seat::present);
}

bool RelayMatch::Due(std::int32_t tick, Clock::time_point now) const {
    if (tick > options_.maxTicks) return false;
    // At 60 ticks a second, tick 120 falls 2 s after the start, and with a grace of 500 ms it
    // closes without input at 2.5 s. The product is 64-bit because it outgrows 32 bits from tick
    // 2148.
    const auto tickTime = std::chrono::microseconds(std::int64_t{tick} * 1'000'000 / tickRate_);
    if (now - startedAt_ >= tickTime + options_.silenceGrace) return true;
    bool anyone = false;
    for (const Seat& seat : seats_) {
        if (!seat.present) continue;
        if (seat.heardThrough < tick) return false;
        anyone = true;
    }
    return anyone;
}

void RelayMatch::Update(Clock::time_point now) {
    // Without this, time alone would go on closing ticks for an empty match.
    if (!AnyonePresent()) return;
    while (Due(lastClosed_ + 1, now))
        Close(lastClosed_ + 1);
}

void RelayMatch::Close(std::int32_t tick) {
    RelayTickFinal final{tick, {}};
    for (Seat& seat : seats_) {
        RelayFinalInput input;
        if (!seat.present)
            input.flags = RelayFlag::NotPresent;
        else if (seat.heardThrough < tick)
            input.flags = RelayFlag::Silent;
        // At most one command leaves per tick: two sent for tick 5 go out with ticks 5 and 6.
        if (!seat.commands.empty() && seat.commands.front().tick <= tick) {
            input.command = std::move(seat.commands.front().command);
            seat.commands.pop_front();
        }
        final.players.push_back(std::move(input));
    }
    lastClosed_ = tick;
    const auto bytes = Encode(final);
    for (std::size_t p = 0; p < seats_.size(); ++p)
        if (seats_[p].present) send_(static_cast<std::int32_t>(p), bytes);
}

}  // namespace ombrel::server::rooms
