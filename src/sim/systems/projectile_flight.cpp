// The flight time of a projectile: the one step of the battle computed in floating point.
//
// The square root is taken in double precision, narrowed to single precision and scaled there,
// exactly in this order, so every machine that follows IEEE arithmetic (the build forbids
// contraction and fast-math) gets the same bits. An integer root would round differently.

#include <cmath>

#include "sim/systems/units_behavior_system.h"

namespace ombrel::sim {

FP UnitsBehaviorSystem::GetProjectileFlighDuration(FP height, FP gravity) {
    // -(2h) / g: the time to fall from the apex, squared. Zero gravity gives zero.
    FP q = -(height * std::int64_t{2}) / gravity;
    if (q < FP{}) q = FP{};
    const double seconds = std::sqrt(static_cast<double>(q.Raw()) / 65536.0);
    const float scaled = static_cast<float>(seconds) * 65536.0f;
    const FP fall = FP::FromRaw(static_cast<std::int64_t>(scaled));
    // Up to the apex and down again.
    return fall + fall;
}

}  // namespace ombrel::sim
