#include "lockstep/fixed_point.h"

#include <gtest/gtest.h>

namespace ombrel::lockstep {
namespace {

TEST(FixedPoint, NamedConstantsKeepTheirDeterministicRawValues) {
    // These raw values are part of the match's determinism; they are not the rounded decimals.
    EXPECT_EQ(fp::Hundredth.Raw(), 655);
    EXPECT_EQ(fp::_0_03, fp::Hundredth * 3);
    EXPECT_EQ(fp::_0_05.Raw(), 3275);
    EXPECT_EQ(fp::_0_10, fp::One / 10);
    EXPECT_EQ(fp::_0_20, FP::FromInt(2) / FP::FromInt(10));
    EXPECT_EQ(fp::_0_33, fp::One / 3);
    EXPECT_EQ(fp::_0_99, fp::One - fp::Hundredth);
    EXPECT_EQ(fp::_1_10, fp::One + fp::_0_10);
}

TEST(FixedPoint, ProductsTruncateAfterEveryStep) {
    // 100 scaled by 1.1 truncates to 109 at level 2 as an integer stat would, not 110.
    const FP scaled = FP::FromInt(100) * fp::_1_10;
    EXPECT_EQ(scaled.AsInt(), 110 - 1);
    // Negative products shift arithmetically (towards minus infinity), quotients truncate towards zero.
    EXPECT_EQ((FP::FromRaw(-3) * FP::FromRaw(32768)).Raw(), -2);
    EXPECT_EQ((FP::FromRaw(-3) / FP::FromInt(2)).Raw(), -1);
    EXPECT_EQ((FP::FromInt(-7) / 2).Raw(), -7 * 65536 / 2);
}

TEST(FixedPoint, FloatsEnterByTruncation) {
    EXPECT_EQ(FP::FromFloat(1.5f).Raw(), 98304);
    EXPECT_EQ(FP::FromFloat(-0.00001f).Raw(), 0);
    EXPECT_EQ(FP::FromFloat(-1.11f).Raw(), static_cast<std::int64_t>(-1.11f * 65536.0f));
}

TEST(FixedPoint, DivisionByZeroAndOverflowNeverTrap) {
    EXPECT_EQ(FP::FromInt(5) / fp::Zero, fp::Zero);
    EXPECT_EQ(FP::FromInt(5) / std::int64_t{0}, fp::Zero);
    const FP huge = FP::FromRaw(std::numeric_limits<std::int64_t>::max());
    EXPECT_NO_FATAL_FAILURE((void)(huge * huge + huge));
}

TEST(FixedPoint, HashesFoldTheRawValue) {
    EXPECT_EQ(FP::FromRaw(0x0000000500000003).Hash(), 6);
    const FPVector2 v{FP::FromRaw(1), FP::FromRaw(2)};
    EXPECT_EQ(v.Hash(), 16337 + 31 * 1 + 2);
}

}  // namespace
}  // namespace ombrel::lockstep
