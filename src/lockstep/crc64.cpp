#include "lockstep/crc64.h"

#include <array>

namespace ombrel::lockstep {
namespace {

constexpr std::uint64_t kReflectedPolynomial = 0xC96C5795D7870F42ULL;

constexpr std::array<std::uint64_t, 256> MakeTable() {
    std::array<std::uint64_t, 256> table{};
    for (std::uint64_t i = 0; i < 256; ++i) {
        std::uint64_t value = i;
        for (int bit = 0; bit < 8; ++bit) value = (value & 1) ? (value >> 1) ^ kReflectedPolynomial : value >> 1;
        table[i] = value;
    }
    return table;
}

constexpr std::array<std::uint64_t, 256> kTable = MakeTable();

}  // namespace

std::uint64_t Crc64(std::span<const std::uint8_t> bytes, std::uint64_t crc) {
    for (const std::uint8_t byte : bytes) crc = kTable[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    return crc;
}

std::uint64_t Crc64(std::span<const std::byte> bytes, std::uint64_t crc) {
    for (const std::byte byte : bytes) crc = kTable[(crc ^ static_cast<std::uint8_t>(byte)) & 0xFF] ^ (crc >> 8);
    return crc;
}

}  // namespace ombrel::lockstep
