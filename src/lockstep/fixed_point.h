#pragma once
// Fixed-point numbers for the deterministic battle.
//
// A value is a signed 64-bit raw number with 16 fractional bits: one unit is 65536. Every device
// must compute the same bits from the same inputs, so the rules are exact and never touch floats:
// a product is the 64-bit product of the raw values shifted right arithmetically by 16 (so longer
// expressions truncate after every product, evaluated left to right); a quotient shifts the raw
// numerator left by 16 and divides by the raw denominator, truncating towards zero; dividing by an
// integer divides the raw value. Named constants are obtained by division, not by rounding
// decimals, and their raw values are part of the determinism (0.05 is 3275, not 3277).
//
// Floats enter only at the client boundary: FromFloat truncates value * 65536 towards zero.

#include <compare>
#include <cstdint>
#include <limits>

namespace ombrel::lockstep {

class FP {
public:
    static constexpr int kFractionBits = 16;
    static constexpr std::int64_t kOne = std::int64_t{1} << kFractionBits;

    constexpr FP() = default;

    static constexpr FP FromRaw(std::int64_t raw) {
        FP v;
        v.raw_ = raw;
        return v;
    }
    static constexpr FP FromInt(std::int64_t whole) { return FromRaw(whole * kOne); }
    // Truncates towards zero, as the client boundary requires.
    static FP FromFloat(float value) { return FromRaw(static_cast<std::int64_t>(value * 65536.0f)); }
    static FP FromDouble(double value) { return FromRaw(static_cast<std::int64_t>(value * 65536.0)); }

    constexpr std::int64_t Raw() const { return raw_; }
    // Truncates towards zero.
    constexpr std::int64_t AsInt() const { return raw_ / kOne; }
    // Rounds towards minus infinity.
    constexpr std::int64_t AsIntFloor() const { return raw_ >> kFractionBits; }
    float AsFloat() const { return static_cast<float>(raw_) / 65536.0f; }
    double AsDouble() const { return static_cast<double>(raw_) / 65536.0; }

    // The hash of a fixed-point value: low 32 bits xor high 32 bits of the raw value.
    constexpr std::int32_t Hash() const {
        const auto bits = static_cast<std::uint64_t>(raw_);
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits) ^
                                         static_cast<std::uint32_t>(bits >> 32));
    }

    friend constexpr FP operator+(FP a, FP b) { return FromRaw(Wrap(a.raw_, b.raw_, +1)); }
    friend constexpr FP operator-(FP a, FP b) { return FromRaw(Wrap(a.raw_, b.raw_, -1)); }
    friend constexpr FP operator-(FP a) {
        return FromRaw(static_cast<std::int64_t>(0ULL - static_cast<std::uint64_t>(a.raw_)));
    }
    friend constexpr FP operator*(FP a, FP b) {
        // Wrapping multiply on the unsigned form, then an arithmetic shift: defined for all inputs.
        const auto product = static_cast<std::int64_t>(static_cast<std::uint64_t>(a.raw_) *
                                                       static_cast<std::uint64_t>(b.raw_));
        return FromRaw(product >> kFractionBits);
    }
    // Division by zero yields zero rather than trapping: hostile data must never stop a tick.
    friend constexpr FP operator/(FP a, FP b) {
        if (b.raw_ == 0) return FP{};
        const auto numerator = static_cast<std::int64_t>(static_cast<std::uint64_t>(a.raw_) << kFractionBits);
        if (numerator == std::numeric_limits<std::int64_t>::min() && b.raw_ == -1) return FromRaw(numerator);
        return FromRaw(numerator / b.raw_);
    }
    friend constexpr FP operator*(FP a, std::int64_t n) {
        return FromRaw(
            static_cast<std::int64_t>(static_cast<std::uint64_t>(a.raw_) * static_cast<std::uint64_t>(n)));
    }
    friend constexpr FP operator*(std::int64_t n, FP a) { return a * n; }
    friend constexpr FP operator/(FP a, std::int64_t n) {
        if (n == 0) return FP{};
        if (a.raw_ == std::numeric_limits<std::int64_t>::min() && n == -1) return a;
        return FromRaw(a.raw_ / n);
    }

    constexpr FP& operator+=(FP b) { return *this = *this + b; }
    constexpr FP& operator-=(FP b) { return *this = *this - b; }
    constexpr FP& operator*=(FP b) { return *this = *this * b; }
    constexpr FP& operator/=(FP b) { return *this = *this / b; }

    friend constexpr auto operator<=>(FP a, FP b) = default;
    friend constexpr bool operator==(FP a, FP b) = default;

private:
    static constexpr std::int64_t Wrap(std::int64_t a, std::int64_t b, int sign) {
        const auto ua = static_cast<std::uint64_t>(a);
        const auto ub = static_cast<std::uint64_t>(b);
        return static_cast<std::int64_t>(sign > 0 ? ua + ub : ua - ub);
    }

    std::int64_t raw_ = 0;
};

// The named constants, with the raw values that division gives.
namespace fp {
inline constexpr FP Zero = FP::FromRaw(0);
inline constexpr FP One = FP::FromRaw(65536);
inline constexpr FP Hundredth = FP::FromRaw(655);  // 0.01
inline constexpr FP _0_02 = FP::FromRaw(1310);
inline constexpr FP _0_03 = FP::FromRaw(1965);
inline constexpr FP _0_04 = FP::FromRaw(2620);
inline constexpr FP _0_05 = FP::FromRaw(3275);
inline constexpr FP _0_10 = FP::FromRaw(6553);
inline constexpr FP _0_20 = FP::FromRaw(13107);
inline constexpr FP _0_25 = FP::FromRaw(16384);
inline constexpr FP _0_33 = FP::FromRaw(21845);
inline constexpr FP _0_50 = FP::FromRaw(32768);
inline constexpr FP _0_75 = FP::FromRaw(49152);
inline constexpr FP _0_99 = FP::FromRaw(64881);
inline constexpr FP _1_10 = FP::FromRaw(72089);
inline constexpr FP UseableMax = FP::FromRaw(std::int64_t{1} << 47);
}  // namespace fp

// A point or direction on the board.
struct FPVector2 {
    FP X;
    FP Y;

    static constexpr FPVector2 Zero() { return {}; }
    static constexpr FPVector2 Up() { return {fp::Zero, fp::One}; }

    constexpr FP SqrMagnitude() const { return X * X + Y * Y; }

    friend constexpr FPVector2 operator+(FPVector2 a, FPVector2 b) { return {a.X + b.X, a.Y + b.Y}; }
    friend constexpr FPVector2 operator-(FPVector2 a, FPVector2 b) { return {a.X - b.X, a.Y - b.Y}; }
    friend constexpr FPVector2 operator-(FPVector2 a) { return {-a.X, -a.Y}; }
    friend constexpr FPVector2 operator*(FPVector2 a, FP s) { return {a.X * s, a.Y * s}; }
    friend constexpr FPVector2 operator*(FP s, FPVector2 a) { return {a.X * s, a.Y * s}; }
    friend constexpr FPVector2 operator/(FPVector2 a, FP s) { return {a.X / s, a.Y / s}; }
    constexpr FPVector2& operator+=(FPVector2 b) { return *this = *this + b; }
    constexpr FPVector2& operator-=(FPVector2 b) { return *this = *this - b; }
    friend constexpr bool operator==(FPVector2 a, FPVector2 b) = default;

    // 16337 + 31 * hash(x) + hash(y), wrapping.
    constexpr std::int32_t Hash() const {
        const std::uint32_t h =
            16337u + 31u * static_cast<std::uint32_t>(X.Hash()) + static_cast<std::uint32_t>(Y.Hash());
        return static_cast<std::int32_t>(h);
    }
};

}  // namespace ombrel::lockstep
