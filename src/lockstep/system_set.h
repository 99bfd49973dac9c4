#pragma once
// Which of a game's systems run: one bit per system, kept in the frame so that enabling and
// disabling a system rolls back and re-simulates like any other state.

#include <array>
#include <cstdint>

#include "lockstep/bit_stream.h"

namespace ombrel::lockstep {

struct SystemSet {
    static constexpr std::size_t kCapacity = 256;
    std::array<std::uint64_t, kCapacity / 64> Words{};

    // Indices outside the set are ignored on writes and read as clear.
    constexpr void Set(std::size_t index) {
        if (index < kCapacity) Words[index / 64] |= std::uint64_t{1} << (index % 64);
    }
    constexpr void Clear(std::size_t index) {
        if (index < kCapacity) Words[index / 64] &= ~(std::uint64_t{1} << (index % 64));
    }
    constexpr bool IsSet(std::size_t index) const {
        return index < kCapacity && (Words[index / 64] >> (index % 64) & 1u) != 0;
    }

    void Serialize(BitStream& stream) {
        for (std::uint64_t& word : Words)
            stream.Serialize(word);
    }
    friend constexpr bool operator==(const SystemSet&, const SystemSet&) = default;
};

}  // namespace ombrel::lockstep
