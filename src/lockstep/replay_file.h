#pragma once
// A recorded match: what it started from and every command of every tick, as JSON text.
//
// The text holds the start configuration's bytes, each player's data, the player count, the tick
// rate, the last tick, the inputs of the ticks that had any (tick, player, flags and the command's
// bytes as they crossed the wire) and, when recorded, a checksum every so many ticks so that a
// playback can tell it still agrees. Byte strings are base64. Reading checks every field and
// refuses the whole text at the first fault.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lockstep/result.h"
#include "lockstep/runner.h"
#include "lockstep/simulation.h"

namespace ombrel::lockstep {

struct ReplayInput {
    std::int32_t Tick = 0;
    std::int32_t Player = 0;
    InputFlags Flags = InputFlags::None;
    std::vector<std::uint8_t> Command;
};

struct ReplayChecksum {
    std::int32_t Tick = 0;
    std::uint64_t Value = 0;
};

struct ReplayFile {
    static constexpr std::int32_t kVersion = 1;
    // Hours of play; a longer claim is taken for garbage.
    static constexpr std::int32_t kMaxTicks = 10'000'000;

    StartParameters Start;
    RecordingFlags Recording = RecordingFlags::Default;
    std::int32_t LastTick = 0;
    // By tick, then player; at most one entry per player and tick.
    std::vector<ReplayInput> Inputs;
    std::vector<ReplayChecksum> Checksums;

    std::string ToJson() const;
    static Result<ReplayFile> FromJson(std::string_view text);
};

// Hands a replay's inputs out tick by tick, in order.
class ReplayInputProvider {
public:
    explicit ReplayInputProvider(const ReplayFile& replay) : replay_(replay) {}
    bool Finished() const { return tick_ >= replay_.LastTick; }
    std::int32_t NextTick() const { return tick_ + 1; }
    // The inputs of the next tick, by player.
    std::vector<PlayerInput> Next(const CommandCodec& codec);

private:
    const ReplayFile& replay_;
    std::int32_t tick_ = 0;
    std::size_t next_ = 0;
};

}  // namespace ombrel::lockstep
