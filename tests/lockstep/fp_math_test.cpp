/*
 * Checks square roots, vector lengths, angles and small helpers on fixed-point numbers whose raw
 * integer counts 1/65536ths. Exact results are compared by raw value or equality, approximate ones
 * against floating-point values within a tolerance.
 */
#include "lockstep/fp_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace ombrel::lockstep {
namespace {

FPVector2 V(double x, double y) {
    return {FP::FromDouble(x), FP::FromDouble(y)};
}

TEST(FixedPointMath, SquareRootsTruncateAndNeverFail) {
    EXPECT_EQ(Sqrt(FP::FromInt(4)), FP::FromInt(2));
    EXPECT_EQ(Sqrt(FP::FromInt(2)).Raw(), 92681);  // floor(sqrt(2) * 65536)
    // One raw unit is 1/65536; its root is 1/256, which is 256 raw units.
    EXPECT_EQ(Sqrt(FP::FromRaw(1)).Raw(), 256);
    EXPECT_EQ(Sqrt(FP::FromInt(-9)), fp::Zero);
    // Beyond the range where raw * 2^16 fits, the root is still close.
    const FP huge = FP::FromRaw(std::int64_t{1} << 60);
    // The value is 2^44 and its root 2^22, but raw * 2^16 would be 2^76, too large for 64 bits.
    EXPECT_NEAR(Sqrt(huge).AsDouble(), std::sqrt(huge.AsDouble()), 1.0);
    // 2^32 squared is one more than this input, so the root truncates to 2^32 - 1.
    EXPECT_EQ(IntegerSqrt(0xFFFFFFFFFFFFFFFFULL), 0xFFFFFFFFULL);
}

TEST(FixedPointMath, LengthsKeepFullPrecision) {
    EXPECT_EQ(Magnitude(V(3, 4)), FP::FromInt(5));
    EXPECT_EQ(Distance(V(1, 1), V(4, 5)), FP::FromInt(5));
    // A vector a few raw units long still has a length, and so a direction.
    EXPECT_EQ(Magnitude({FP::FromRaw(3), FP::FromRaw(4)}).Raw(), 5);
    // 3/5 and 4/5 are 39321.6 and 52428.8 raw units; both lose their fraction.
    EXPECT_EQ(Normalize({FP::FromRaw(3), FP::FromRaw(4)}),
              (FPVector2{FP::FromRaw(39321), FP::FromRaw(52428)}));
    // Coordinates far apart do not overflow.
    EXPECT_NEAR(Magnitude(V(30000, -40000)).AsDouble(), 50000.0, 0.01);
}

TEST(FixedPointMath, NormalisingZeroGivesZero) {
    EXPECT_EQ(Normalize(FPVector2::Zero()), FPVector2::Zero());
    EXPECT_EQ(Normalize(V(0, -7)), V(0, -1));
    const FPVector2 diagonal = Normalize(V(5, 5));
    EXPECT_NEAR(diagonal.X.AsDouble(), std::sqrt(0.5), 1e-4);
    EXPECT_EQ(diagonal.X, diagonal.Y);
}

TEST(FixedPointMath, SignedAnglesTurnCounterClockwise) {
    struct Case {
        FPVector2 from, to;
        double degrees;
    };
    // Turning from up to right is clockwise and so negative. Opposite directions give +180, not
    // -180, and a zero vector gives 0.
    const Case cases[] = {
        {V(0, 1), V(1, 0), -90},      {V(0, 1), V(-1, 0), 90},  {V(0, 1), V(0, -3), 180},
        {V(1, 0), V(1, 1), 45},       {V(1, 0), V(1, -1), -45}, {V(0, 1), V(0, 5), 0},
        {V(2, 0), V(-1, 1.732), 120}, {V(0, 0), V(1, 0), 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(SignedAngleDegrees(c.from, c.to).AsDouble(), c.degrees, 0.01)
            << c.from.X.AsDouble() << "," << c.from.Y.AsDouble() << " -> " << c.to.X.AsDouble() << ","
            << c.to.Y.AsDouble();
        EXPECT_NEAR(SignedAngleRadians(c.from, c.to).AsDouble(), c.degrees * std::numbers::pi / 180.0, 0.001);
    }
    // Quarter turns along the axes are exact.
    EXPECT_EQ(SignedAngleDegrees(FPVector2::Up(), V(1, 0)), FP::FromInt(-90));
    EXPECT_EQ(SignedAngleRadians(FPVector2::Up(), V(1, 0)), -fp::HalfPi);
}

TEST(FixedPointMath, Atan2CoversEveryQuadrantAndScale) {
    for (int step = 0; step < 72; ++step) {
        // The angles run from -177.5 to 177.5 degrees in steps of 5 and so never fall on an axis.
        const double angle = (step * 5 - 177.5) * std::numbers::pi / 180.0;
        for (const double scale : {0.001, 1.0, 5000.0}) {
            const FP y = FP::FromDouble(std::sin(angle) * scale);
            const FP x = FP::FromDouble(std::cos(angle) * scale);
            // The expected angle comes from the converted coordinates, not from the variable
            // angle. At scale 0.001 a coordinate is at most about 65 raw units, so conversion
            // alone can turn the vector by more than the tolerance.
            EXPECT_NEAR(Atan2(y, x).AsDouble(), std::atan2(y.AsDouble(), x.AsDouble()), 1e-3)
                << step << " " << scale;
        }
    }
    EXPECT_EQ(Atan2(fp::Zero, fp::Zero), fp::Zero);
    EXPECT_EQ(Atan2Degrees(fp::Zero, -fp::One), FP::FromInt(180));
}

TEST(FixedPointMath, ConstantsAndClamps) {
    // The integer division gives 1143 and drops the rest.
    EXPECT_EQ(fp::Deg2Rad.Raw(), 205887 / 180);
    // 90 * 1143 = 102870, which is 73 raw units short of half pi at 102943, because the error of
    // the truncated factor grows with the angle.
    EXPECT_EQ((FP::FromInt(90) * fp::Deg2Rad).Raw(), 102870);
    EXPECT_EQ(Clamp(FP::FromInt(5), fp::Zero, fp::One), fp::One);
    EXPECT_EQ(Clamp(FP::FromInt(-5), fp::Zero, fp::One), fp::Zero);
    EXPECT_EQ(Min(fp::_0_25, fp::_0_50), fp::_0_25);
    EXPECT_EQ(Max(fp::_0_25, fp::_0_50), fp::_0_50);
    EXPECT_EQ(Abs(FP::FromRaw(-3)), FP::FromRaw(3));
    EXPECT_EQ(Sign(FP::FromRaw(-3)), -fp::One);
}

}  // namespace
}  // namespace ombrel::lockstep
