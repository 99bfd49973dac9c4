#pragma once
// The commands a device has issued for one player and not yet given a tick.
//
// A tick carries at most one command per player, while a player may tap several cards within one
// frame and a bot repeats its wish every frame. So commands wait here, oldest first, and each tick
// takes one. The queue is bounded: when it is full a new command is refused (and the caller told),
// never written over an older one, so a runaway sender cannot grow it without limit.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace ombrel::lockstep {

class CommandQueue {
public:
    // Enough for a burst of taps; a bot resending every frame fills it in a quarter second.
    static constexpr std::size_t kDefaultLimit = 16;

    explicit CommandQueue(std::size_t limit = kDefaultLimit) : limit_(limit) {}

    // False when the queue is full; the command is then dropped.
    bool Push(std::vector<std::uint8_t> command) {
        if (pending_.size() >= limit_) return false;
        pending_.push_back(std::move(command));
        return true;
    }
    // The oldest command, if any.
    std::optional<std::vector<std::uint8_t>> Pop() {
        if (pending_.empty()) return std::nullopt;
        std::vector<std::uint8_t> command = std::move(pending_.front());
        pending_.pop_front();
        return command;
    }
    std::size_t Size() const { return pending_.size(); }
    std::size_t Limit() const { return limit_; }

private:
    std::size_t limit_;
    std::deque<std::vector<std::uint8_t>> pending_;
};

}  // namespace ombrel::lockstep
