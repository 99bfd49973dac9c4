/*
 * Computes the checksum from tables built at compile time, with one shared loop behind both public
 * overloads. No inversion at either end means a result can be passed back in as the start value:
 * checking A and then B from A's result equals checking A and B joined.
 */
#include "lockstep/crc64.h"

#include <array>

namespace ombrel::lockstep {
namespace {

constexpr std::uint64_t kReflectedPolynomial = 0xC96C5795D7870F42ULL;

// Table k gives the effect of a byte followed by k zero bytes, so eight bytes can be folded in at
// once with exactly the result of eight single-byte steps.
constexpr std::array<std::array<std::uint64_t, 256>, 8> MakeTables() {
    std::array<std::array<std::uint64_t, 256>, 8> tables{};
    for (std::uint64_t i = 0; i < 256; ++i) {
        std::uint64_t value = i;
        // The low bit leaves first. For i = 128, seven shifts give 1 and the eighth gives the
        // polynomial itself.
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 1) ? (value >> 1) ^ kReflectedPolynomial : value >> 1;
        tables[0][i] = value;
    }
    for (std::size_t k = 1; k < 8; ++k) {
        for (std::size_t i = 0; i < 256; ++i)
            tables[k][i] = (tables[k - 1][i] >> 8) ^ tables[0][tables[k - 1][i] & 0xFF];
    }
    return tables;
}

constexpr auto kTables = MakeTables();

std::uint64_t Update(const std::uint8_t* bytes, std::size_t size, std::uint64_t crc) {
    const auto& t = kTables;
    for (; size >= 8; size -= 8, bytes += 8) {
        // Built by shifts, so the first byte sits lowest on every host.
        std::uint64_t word = 0;
        for (int i = 0; i < 8; ++i)
            word |= std::uint64_t{bytes[i]} << (8 * i);
        crc ^= word;
        // The lowest byte has seven more after it, hence table 7; the highest has none, hence
        // table 0.
        crc = t[7][crc & 0xFF] ^ t[6][(crc >> 8) & 0xFF] ^ t[5][(crc >> 16) & 0xFF] ^
              t[4][(crc >> 24) & 0xFF] ^ t[3][(crc >> 32) & 0xFF] ^ t[2][(crc >> 40) & 0xFF] ^
              t[1][(crc >> 48) & 0xFF] ^ t[0][crc >> 56];
    }
    for (; size > 0; --size, ++bytes)
        crc = t[0][(crc ^ *bytes) & 0xFF] ^ (crc >> 8);
    return crc;
}

}  // namespace

std::uint64_t Crc64(std::span<const std::uint8_t> bytes, std::uint64_t crc) {
    return Update(bytes.data(), bytes.size(), crc);
}

std::uint64_t Crc64(std::span<const std::byte> bytes, std::uint64_t crc) {
    return Update(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), crc);
}

}  // namespace ombrel::lockstep
