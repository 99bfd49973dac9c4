#pragma once
// The battle's random generator: the one source of chance inside the simulation.
//
// Its whole state is one 32-bit number that lives in the frame's globals, so it is copied, rolled
// back, serialised and checksummed with the battle. Each draw advances the state by a linear
// congruential step and scrambles the output with a permutation; the step has no fixed point, so
// every seed, zero included, gives a full-length sequence.

#include <cstdint>

#include "lockstep/bit_stream.h"
#include "lockstep/fixed_point.h"

namespace ombrel::lockstep {

struct RngSession {
    std::uint32_t State = 0;

    static constexpr RngSession FromSeed(std::int32_t seed) {
        return RngSession{static_cast<std::uint32_t>(seed)};
    }

    // The next 32 bits of the sequence.
    constexpr std::uint32_t NextUInt32() {
        State = State * 747796405u + 2891336453u;
        const std::uint32_t word = ((State >> ((State >> 28u) + 4u)) ^ State) * 277803737u;
        return (word >> 22u) ^ word;
    }

    // A fraction from 0 up to (but not including) 1, in steps of one raw unit.
    constexpr FP NextFraction() { return FP::FromRaw(static_cast<std::int64_t>(NextUInt32() >> 16)); }

    // min when min equals max; otherwise min plus (max - min - 1) times the next fraction,
    // rounded to the nearest whole number, so the result lies from min to max - 1.
    constexpr std::int32_t Next(std::int32_t min, std::int32_t max) {
        if (min == max) return min;
        const std::int64_t span = std::int64_t{max} - std::int64_t{min} - 1;
        const std::int64_t scaled = span * NextFraction().Raw();
        return static_cast<std::int32_t>(std::int64_t{min} + ((scaled + FP::kOne / 2) >> FP::kFractionBits));
    }

    constexpr std::int32_t Hash() const { return static_cast<std::int32_t>(State); }

    void Serialize(BitStream& stream) { stream.Serialize(State); }

    friend constexpr bool operator==(RngSession, RngSession) = default;
};

}  // namespace ombrel::lockstep
