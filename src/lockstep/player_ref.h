#pragma once
// A reference to a player as frames and events store it: the player index plus one, so that zero
// means no player and the index -1 (nobody's, as for a neutral drop) is representable too.

#include <cstdint>

#include "lockstep/bit_stream.h"

namespace ombrel::lockstep {

struct PlayerRef {
    std::int32_t Stored = 0;

    static constexpr PlayerRef None() { return {}; }
    static constexpr PlayerRef FromIndex(std::int32_t index) {
        return PlayerRef{static_cast<std::int32_t>(static_cast<std::uint32_t>(index) + 1u)};
    }
    constexpr std::int32_t Index() const {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(Stored) - 1u);
    }
    constexpr bool IsNone() const { return Stored == 0; }

    constexpr std::int32_t Hash() const { return Index(); }
    void Serialize(BitStream& stream) { stream.Serialize(Stored); }
    friend constexpr bool operator==(PlayerRef, PlayerRef) = default;
};

}  // namespace ombrel::lockstep
