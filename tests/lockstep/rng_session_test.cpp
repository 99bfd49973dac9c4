#include "lockstep/rng_session.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace ombrel::lockstep {
namespace {

TEST(RngSession, SeedZeroProducesAVariedSequence) {
    RngSession rng = RngSession::FromSeed(0);
    std::set<std::uint32_t> seen;
    for (int i = 0; i < 1000; ++i)
        seen.insert(rng.NextUInt32());
    EXPECT_EQ(seen.size(), 1000u);
    // A draw that needs a free spot among five must be able to find every one, from any seed.
    for (const std::int32_t seed : {0, 1, -1, 0x7FFFFFFF}) {
        RngSession spots = RngSession::FromSeed(seed);
        std::set<std::int32_t> found;
        for (int i = 0; i < 200 && found.size() < 5; ++i)
            found.insert(spots.Next(0, 5));
        EXPECT_EQ(found.size(), 5u) << seed;
    }
}

TEST(RngSession, NextRoundsIntoMinToMaxMinusOne) {
    RngSession rng = RngSession::FromSeed(12345);
    std::map<std::int32_t, int> counts;
    for (int i = 0; i < 20000; ++i) {
        const std::int32_t x = rng.Next(-11, -1);
        ASSERT_GE(x, -11);
        ASSERT_LE(x, -2);
        ++counts[x];
    }
    EXPECT_EQ(counts.size(), 10u);
    // Rounding gives the two end values half the share of the inner ones.
    EXPECT_LT(counts[-11], counts[-6] * 3 / 4);
    EXPECT_LT(counts[-2], counts[-6] * 3 / 4);
    EXPECT_EQ(rng.Next(4, 4), 4);
    EXPECT_EQ(rng.Next(4, 5), 4);
}

TEST(RngSession, TheSequenceIsPartOfTheDeterminism) {
    // Fixed here (and checked against an independent calculation) so that a change to the generator
    // is noticed: it would break every replay.
    RngSession rng = RngSession::FromSeed(0);
    EXPECT_EQ(rng.NextUInt32(), 129708002u);
    EXPECT_EQ(rng.Next(1, 100), 14);
    RngSession copy = rng;
    EXPECT_EQ(copy.Next(0, 1000), rng.Next(0, 1000));
    BitStream writer = BitStream::Writer();
    copy.Serialize(writer);
    const auto bytes = writer.TakeBytes();
    BitStream reader = BitStream::Reader(bytes);
    RngSession restored;
    restored.Serialize(reader);
    EXPECT_EQ(restored, copy);
}

}  // namespace
}  // namespace ombrel::lockstep
