#pragma once
// The messages between a device's runner and the relay, and their byte form.
//
// Each message is one bit-stream record: a 16-bit type, then its fields (see docs/lockstep.md for
// the table the server mirrors). Devices send their input for each tick, their verified checksums,
// a frame dump when asked by a disagreement, and pings. The relay stamps what it forwards with the
// sender's player index, closes each tick with every player's input, and starts the match by
// giving every device the same start parameters. Decoding refuses unknown types, cut or padded
// messages and values out of range.

#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "lockstep/result.h"
#include "lockstep/simulation.h"

namespace ombrel::lockstep::relay {

inline constexpr std::size_t kMaxCommandBytes = 1024;
inline constexpr std::size_t kMaxConfigBytes = 1 << 20;
inline constexpr std::size_t kMaxDumpBytes = 32 << 20;
inline constexpr std::int32_t kMaxPlayers = 6;

enum class MessageType : std::uint16_t {
    // Device to relay.
    Input = 1,
    Checksum = 2,
    Dump = 3,
    Ping = 4,
    // Relay to device.
    Start = 10,
    TickFinal = 11,
    PeerChecksum = 12,
    PeerDump = 13,
    Pong = 14,
};

// The device's input for a tick: its command, or none.
struct Input {
    std::int32_t Tick = 0;
    std::vector<std::uint8_t> Command;
};
struct Checksum {
    std::int32_t Tick = 0;
    std::uint64_t Value = 0;
};
struct Dump {
    std::int32_t Tick = 0;
    std::string Text;
};
struct Ping {
    std::int64_t SentAtMicros = 0;
};
struct Start {
    std::int32_t Player = 0;
    std::int32_t InputDelayTicks = 0;
    StartParameters Parameters;
};
struct FinalInput {
    InputFlags Flags = InputFlags::None;
    std::vector<std::uint8_t> Command;
};
// A closed tick: every player's input, by index.
struct TickFinal {
    std::int32_t Tick = 0;
    std::vector<FinalInput> Players;
};
struct PeerChecksum {
    std::int32_t Player = 0;
    std::int32_t Tick = 0;
    std::uint64_t Value = 0;
};
struct PeerDump {
    std::int32_t Player = 0;
    std::int32_t Tick = 0;
    std::string Text;
};
struct Pong {
    std::int64_t SentAtMicros = 0;
};

using Message = std::variant<Input, Checksum, Dump, Ping, Start, TickFinal, PeerChecksum, PeerDump, Pong>;

std::vector<std::uint8_t> Encode(const Message& message);
Result<Message> Decode(std::span<const std::uint8_t> bytes);

}  // namespace ombrel::lockstep::relay
