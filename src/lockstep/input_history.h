#pragma once
// The final input of every tick of a match: what replays store and every runner steps from.
//
// A tick's input per player is the command's bytes as they crossed the wire (empty for none) and
// the tick's flags. The decoded command is kept beside the bytes, decoded once by the same codec
// on every device, so a command that fails to decode is dropped alike everywhere.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "lockstep/command_codec.h"
#include "lockstep/simulation.h"

namespace ombrel::lockstep {

struct PlayerInput {
    std::vector<std::uint8_t> CommandBytes;
    InputFlags Flags = InputFlags::None;
    // Decoded from CommandBytes; null for none or for bytes that were refused.
    std::shared_ptr<Command> Decoded;

    // Bytes and flags decide equality; the decoded form follows from them.
    bool SameAs(const PlayerInput& other) const {
        return CommandBytes == other.CommandBytes && Flags == other.Flags;
    }
};

// Decodes a player's input for a tick; refused bytes are kept but marked and give no command.
PlayerInput MakePlayerInput(const CommandCodec& codec, std::vector<std::uint8_t> bytes, InputFlags flags);

class InputHistory {
public:
    explicit InputHistory(std::int32_t playerCount = 2) : playerCount_(playerCount) {}

    std::int32_t PlayerCount() const { return playerCount_; }
    // The last tick recorded; 0 when empty.
    std::int32_t LastTick() const { return static_cast<std::int32_t>(ticks_.size()); }

    // Appends the next tick (LastTick() + 1); its players, by index.
    void Append(std::vector<PlayerInput> players) { ticks_.push_back(std::move(players)); }
    std::span<const PlayerInput> Tick(std::int32_t tick) const {
        return ticks_[static_cast<std::size_t>(tick - 1)];
    }

private:
    std::int32_t playerCount_;
    std::vector<std::vector<PlayerInput>> ticks_;
};

}  // namespace ombrel::lockstep
