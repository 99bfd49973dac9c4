#pragma once
// Level scaling of card stats.
//
// Every level above the first adds a tenth, compounded: each step adds value × 0.1 as a fixed-point
// product (0.1 is raw 6553), so rounding is lost at every step and 100 becomes 109 at level 2.
// Two zero rules live side by side and both are kept exactly, because peers rely on the results:
// creation stats are zero only when they are exactly zero, while the values that combat and skills
// scale at run time drop to zero whenever their whole part is zero (anything in [0, 1)).
//
// A hostile or runaway level must not cost a loop per level, so the steps stop as soon as the value
// stops changing or reaches the saturation bound; below that bound every result is bit-exact.

#include <cstdint>

#include "lockstep/fixed_point.h"

namespace ombrel::sim {

using lockstep::FP;

// The largest magnitude a scaled stat reaches: the whole range of a 32-bit integer stat.
inline constexpr FP kScaledStatLimit = FP::FromInt(INT32_MAX);

// Creation rule: zero only at exactly zero.
FP ScaleCreationStat(FP initValue, std::int64_t level);

// Run-time rule: zero when the whole part is zero.
FP ScaleRuntimeStat(FP value, std::int64_t level);

// An integer stat scaled by the creation rule: enters as value × 65536, leaves shifted right by 16.
std::int32_t ScaleCreationStat(std::int32_t initValue, std::int64_t level);

// The level a command may ask for: at least 1, and at most the configured cap unless the mode
// lifts the cap.
std::int32_t CappedLevel(std::int64_t level, std::int32_t maxLevel, bool capped);

}  // namespace ombrel::sim
