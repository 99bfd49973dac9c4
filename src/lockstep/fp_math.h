#pragma once
// Fixed-point maths for the battle: roots, lengths, directions and angles.
//
// Everything here is integer arithmetic on raw values, so every device gets the same bits.
// Lengths are computed from the raw coordinates at full precision (a root of the sum of raw
// squares), so even a vector a few raw units long keeps its direction when normalised. Angles
// come from a shift-and-add rotation with a fixed table; axis-aligned directions give exact
// quarter turns.

#include "lockstep/fixed_point.h"

namespace ombrel::lockstep {

namespace fp {
inline constexpr FP Pi = FP::FromRaw(205887);
inline constexpr FP HalfPi = Pi / 2;
// Obtained by division like every named constant, so their raw values are part of the determinism.
inline constexpr FP Deg2Rad = Pi / 180;
inline constexpr FP Rad2Deg = FP::FromInt(180) / Pi;
}  // namespace fp

constexpr FP Abs(FP a) {
    return a.Raw() < 0 ? -a : a;
}
constexpr FP Min(FP a, FP b) {
    return b < a ? b : a;
}
constexpr FP Max(FP a, FP b) {
    return a < b ? b : a;
}
constexpr FP Clamp(FP value, FP low, FP high) {
    return Max(low, Min(value, high));
}
// -1, 0 or +1 as a whole number.
constexpr FP Sign(FP a) {
    return a.Raw() > 0 ? fp::One : (a.Raw() < 0 ? -fp::One : fp::Zero);
}

// The floor of the square root of an unsigned 64-bit integer.
std::uint64_t IntegerSqrt(std::uint64_t value);

// The square root, truncated; negative values give zero.
FP Sqrt(FP value);

constexpr FP Dot(FPVector2 a, FPVector2 b) {
    return a.X * b.X + a.Y * b.Y;
}
// The z of the 3D cross product: positive when b lies counter-clockwise of a.
constexpr FP Cross(FPVector2 a, FPVector2 b) {
    return a.X * b.Y - a.Y * b.X;
}

FP Magnitude(FPVector2 v);
constexpr FP SqrDistance(FPVector2 a, FPVector2 b) {
    return (b - a).SqrMagnitude();
}
FP Distance(FPVector2 a, FPVector2 b);
// The unit vector along v; the zero vector gives the zero vector.
FPVector2 Normalize(FPVector2 v);

// The angle of the point (x, y) from the +x axis, counter-clockwise positive, in (-pi, pi].
// Atan2(0, 0) is zero.
FP Atan2(FP y, FP x);
// The same angle in degrees, in (-180, 180].
FP Atan2Degrees(FP y, FP x);

// The turn from one direction to another, counter-clockwise positive: from up (0, 1) to +x is
// -90 degrees. A zero vector on either side gives zero.
FP SignedAngleDegrees(FPVector2 from, FPVector2 to);
FP SignedAngleRadians(FPVector2 from, FPVector2 to);

}  // namespace ombrel::lockstep
