#include "lockstep/fp_math.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

namespace ombrel::lockstep {
namespace {

// atan(2^-i), as radians with 30 fractional bits and as degrees with 24.
constexpr std::array<std::int64_t, 31> kAtanRadians30 = {
    843314857, 497837829, 263043837, 133525159, 67021687, 33543516, 16775851, 8388437,
    4194283,   2097149,   1048576,   524288,    262144,   131072,   65536,    32768,
    16384,     8192,      4096,      2048,      1024,     512,      256,      128,
    64,        32,        16,        8,         4,        2,        1};
constexpr std::array<std::int64_t, 31> kAtanDegrees24 = {
    754974720, 445687602, 235489088, 119537938, 60000934, 30029717, 15018523, 7509720,
    3754917,   1877466,   938734,    469367,    234684,   117342,   58671,    29335,
    14668,     7334,      3667,      1833,      917,      458,      229,      115,
    57,        29,        14,        7,         4,        2,        1};
constexpr std::int64_t kPiRadians30 = 3373259426;
constexpr std::int64_t kHalfTurnDegrees24 = std::int64_t{180} << 24;

std::uint64_t Magnitude64(std::int64_t v) {
    return v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}

// The working range of the rotation: large enough for precision, small enough that the
// growth of the vector during the rotation (about 1.65 times) never overflows.
constexpr int kCordicBits = 29;

// Rotates (x, y) onto the +x axis and returns the angle it turned through, in the table's units.
// Expects x > 0 after the caller's half-turn fold.
std::int64_t CordicAngle(std::int64_t x, std::int64_t y, const std::array<std::int64_t, 31>& table) {
    std::int64_t angle = 0;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const int shift = static_cast<int>(i);
        const std::int64_t nx = y > 0 ? x + (y >> shift) : x - (y >> shift);
        const std::int64_t ny = y > 0 ? y - (x >> shift) : y + (x >> shift);
        angle += y > 0 ? table[i] : -table[i];
        x = nx;
        y = ny;
    }
    return angle;
}

// atan2 on raw values, the result in table units, with exact results on the axes.
std::int64_t Atan2Units(std::int64_t y, std::int64_t x, const std::array<std::int64_t, 31>& table,
                        std::int64_t halfTurn) {
    if (x == 0 && y == 0) return 0;
    if (y == 0) return x > 0 ? 0 : halfTurn;
    if (x == 0) return y > 0 ? halfTurn / 2 : -halfTurn / 2;
    // Bring both coordinates into the working range by one common power of two.
    const std::uint64_t largest = std::max(Magnitude64(x), Magnitude64(y));
    const int width = 64 - std::countl_zero(largest);
    if (width > kCordicBits) {
        x >>= width - kCordicBits;
        y >>= width - kCordicBits;
    } else {
        x *= std::int64_t{1} << (kCordicBits - width);
        y *= std::int64_t{1} << (kCordicBits - width);
    }
    std::int64_t offset = 0;
    if (x < 0) {
        // Fold the left half-plane onto the right one.
        offset = y >= 0 ? halfTurn : -halfTurn;
        x = -x;
        y = -y;
    }
    return offset + CordicAngle(x, y, table);
}

// A raw coordinate pair scaled down until squaring cannot overflow; returns the shift used.
int ScaleForSquares(std::int64_t& x, std::int64_t& y) {
    const std::uint64_t largest = std::max(Magnitude64(x), Magnitude64(y));
    const int width = 64 - std::countl_zero(largest);
    const int shift = width > 31 ? width - 31 : 0;
    x >>= shift;
    y >>= shift;
    return shift;
}

}  // namespace

std::uint64_t IntegerSqrt(std::uint64_t value) {
    // A floating-point root is only the first guess; the integer corrections below make the result
    // exactly floor(sqrt(value)) on every machine, whatever the guess was.
    auto root = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(value)));
    if (root > 0xFFFFFFFFull) root = 0xFFFFFFFFull;
    while (root * root > value)
        --root;
    while (root < 0xFFFFFFFFull && (root + 1) * (root + 1) <= value)
        ++root;
    return root;
}

FP Sqrt(FP value) {
    const std::int64_t raw = value.Raw();
    if (raw <= 0) return fp::Zero;
    // sqrt(raw / 2^16) * 2^16 = sqrt(raw * 2^16); beyond 2^47 the product would overflow, so the
    // root of raw is scaled instead (losing only the lowest eight bits).
    if (raw < (std::int64_t{1} << 47)) {
        return FP::FromRaw(static_cast<std::int64_t>(IntegerSqrt(static_cast<std::uint64_t>(raw) << 16)));
    }
    return FP::FromRaw(static_cast<std::int64_t>(IntegerSqrt(static_cast<std::uint64_t>(raw)) << 8));
}

FP Magnitude(FPVector2 v) {
    std::int64_t x = v.X.Raw();
    std::int64_t y = v.Y.Raw();
    const int shift = ScaleForSquares(x, y);
    const auto sum = static_cast<std::uint64_t>(x * x) + static_cast<std::uint64_t>(y * y);
    return FP::FromRaw(static_cast<std::int64_t>(IntegerSqrt(sum)) << shift);
}

FP Distance(FPVector2 a, FPVector2 b) {
    return Magnitude(b - a);
}

FPVector2 Normalize(FPVector2 v) {
    const FP length = Magnitude(v);
    if (length == fp::Zero) return FPVector2::Zero();
    return {v.X / length, v.Y / length};
}

FP Atan2(FP y, FP x) {
    const std::int64_t units = Atan2Units(y.Raw(), x.Raw(), kAtanRadians30, kPiRadians30);
    // Truncating towards zero keeps the result symmetric and the quarter turns equal to the constants.
    return FP::FromRaw(units / (std::int64_t{1} << (30 - FP::kFractionBits)));
}

FP Atan2Degrees(FP y, FP x) {
    const std::int64_t units = Atan2Units(y.Raw(), x.Raw(), kAtanDegrees24, kHalfTurnDegrees24);
    return FP::FromRaw(units / (std::int64_t{1} << (24 - FP::kFractionBits)));
}

FP SignedAngleDegrees(FPVector2 from, FPVector2 to) {
    // Directions only: normalising first keeps the products of long vectors from overflowing.
    const FPVector2 a = Normalize(from);
    const FPVector2 b = Normalize(to);
    return Atan2Degrees(Cross(a, b), Dot(a, b));
}

FP SignedAngleRadians(FPVector2 from, FPVector2 to) {
    const FPVector2 a = Normalize(from);
    const FPVector2 b = Normalize(to);
    return Atan2(Cross(a, b), Dot(a, b));
}

}  // namespace ombrel::lockstep
