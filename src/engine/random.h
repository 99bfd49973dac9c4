#pragma once
// The game's seedable random numbers, for presentation and play that is not the battle itself (the
// battle has its own generator). Seeding with the match seed makes a dealt hand repeat exactly.

#include <cstdint>

namespace ombrel::engine {

class Random {
public:
    static void Seed(std::uint64_t seed);
    // A whole number from `min` up to, but not including, `max`. With the bounds the other way
    // round (3, -15) it draws from the same span, `max` excluded: -14 to 3. Equal bounds give `min`.
    static int Range(int min, int max);
    // A number from `min` up to `max`.
    static float Range(float min, float max);
    // From 0 up to 1.
    static float Value();

private:
    static std::uint64_t Next();
};

}  // namespace ombrel::engine
