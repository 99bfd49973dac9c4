/*
 * Produces random numbers from one 64-bit state shared by the whole program; the ranged and
 * fractional draws each take their bits from Next.
 */
#include "engine/random.h"

#include <chrono>

namespace ombrel::engine {
namespace {

std::uint64_t& State() {
    // Set from the clock on first use, so unseeded runs differ.
    static std::uint64_t state =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) | 1u;
    return state;
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
    State() = seed;
}

// splitmix64: small, fast, and every seed (0 included) gives a good sequence.
std::uint64_t Random::Next() {
    std::uint64_t z = (State() += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int Random::Range(int min, int max) {
    if (min == max) return min;
    const bool reversed = min > max;
    // 64-bit sums keep wide bounds from overflowing. For (3, -15), low is -14 and span 18, giving
    // -14 to 3.
    const std::int64_t low = reversed ? static_cast<std::int64_t>(max) + 1 : min;
    const std::int64_t span =
        reversed ? static_cast<std::int64_t>(min) - max : static_cast<std::int64_t>(max) - min;
    return static_cast<int>(low + static_cast<std::int64_t>(Next() % static_cast<std::uint64_t>(span)));
}

float Random::Value() {
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(Next() >> 40) / static_cast<float>(1u << 24);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

}  // namespace ombrel::engine
