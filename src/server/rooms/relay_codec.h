#pragma once
// The relay's messages as the server reads and writes them. The battle's own code defines them as
// bit-stream records; every field of every message falls on a whole byte (a 16-bit type, 32-bit
// integers, 64-bit values as two 32-bit words low first, byte arrays as a 32-bit length and the
// bytes, an 8-bit flag set), least significant byte first, so the server reads them as plain
// little-endian bytes without the battle's code. Reading refuses unknown types, lengths beyond
// what is left or allowed, and trailing bytes.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace ombrel::server::rooms {

inline constexpr std::size_t kMaxCommandBytes = 1024;
inline constexpr std::size_t kMaxDumpBytes = 4 * 1024 * 1024;
inline constexpr std::int32_t kMaxRelayPlayers = 6;

enum class RelayFlag : std::uint8_t { None = 0, Silent = 1, NotPresent = 8 };

// Device to relay.
struct RelayInput {
    std::int32_t tick = 0;
    std::vector<std::uint8_t> command;
};
struct RelayChecksum {
    std::int32_t tick = 0;
    std::uint64_t value = 0;
};
struct RelayDump {
    std::int32_t tick = 0;
    std::vector<std::uint8_t> text;
};
struct RelayPing {
    std::uint64_t sentAt = 0;
};
using DeviceMessage = std::variant<RelayInput, RelayChecksum, RelayDump, RelayPing>;

// Relay to device.
struct RelayStart {
    std::int32_t player = 0;
    std::int32_t inputDelayTicks = 0;
    std::int32_t playerCount = 2;
    std::int32_t tickRate = 60;
    std::vector<std::uint8_t> config;
    std::vector<std::vector<std::uint8_t>> playerData;
};
struct RelayFinalInput {
    RelayFlag flags = RelayFlag::None;
    std::vector<std::uint8_t> command;
};
struct RelayTickFinal {
    std::int32_t tick = 0;
    std::vector<RelayFinalInput> players;
};

// Nothing for anything that is not a device message of the right form.
std::optional<DeviceMessage> DecodeDeviceMessage(std::span<const std::uint8_t> bytes);

std::vector<std::uint8_t> Encode(const RelayStart& message);
std::vector<std::uint8_t> Encode(const RelayTickFinal& message);
std::vector<std::uint8_t> EncodePeerChecksum(std::int32_t player, const RelayChecksum& checksum);
std::vector<std::uint8_t> EncodePeerDump(std::int32_t player, const RelayDump& dump);
std::vector<std::uint8_t> EncodePong(const RelayPing& ping);

}  // namespace ombrel::server::rooms
