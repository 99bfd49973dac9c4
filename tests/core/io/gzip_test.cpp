/*
 * Checks that compressed data comes back unchanged and that altered, cut, extended or oversized
 * input is refused with a GzipError. Decompression takes a cap on the output size, which may be
 * met exactly but not passed.
 */
#include "core/io/gzip.h"

#include "core/io/io_error.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace ombrel::io {
namespace {

// A fixed seed gives the same bytes on each run, so a failure can be repeated.
std::vector<std::uint8_t> Noise(std::size_t size, unsigned seed) {
    std::mt19937 generator(seed);
    std::vector<std::uint8_t> data(size);
    for (auto& byte : data)
        byte = static_cast<std::uint8_t>(generator() % 7);  // compressible, not trivial
    return data;
}

TEST(Gzip, RoundTripsByteForByte) {
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{70000}, std::size_t{3} << 20}) {
        auto data = Noise(size, static_cast<unsigned>(size));
        auto packed = GzipCompress(data);
        // A gzip file has at least a 10-byte header and an 8-byte trailer, even for empty data.
        ASSERT_GE(packed.size(), 18u);
        EXPECT_EQ(packed[0], 0x1f);
        EXPECT_EQ(packed[1], 0x8b);
        EXPECT_EQ(GzipDecompress(packed, size), data) << size;
    }
}

TEST(Gzip, RefusesDamagedTruncatedPaddedAndOversizedFiles) {
    auto data = Noise(50000, 7);
    auto packed = GzipCompress(data);

    auto flipped = packed;
    flipped[packed.size() / 2] ^= 0x5a;
    EXPECT_THROW(GzipDecompress(flipped, data.size()), GzipError);

    auto badChecksum = packed;
    // The trailer is four bytes of CRC-32 and four of length, so the sixth byte from the end is
    // the checksum's third.
    badChecksum[packed.size() - 6] ^= 0x01;  // inside the CRC-32 of the trailer
    EXPECT_THROW(GzipDecompress(badChecksum, data.size()), GzipError);

    std::vector<std::uint8_t> cut(packed.begin(), packed.end() - 5);
    EXPECT_THROW(GzipDecompress(cut, data.size()), GzipError);

    auto padded = packed;
    padded.push_back(0);
    EXPECT_THROW(GzipDecompress(padded, data.size()), GzipError);

    // One byte under the true size is enough to be refused.
    EXPECT_THROW(GzipDecompress(packed, data.size() - 1), GzipError);
    EXPECT_THROW(GzipDecompress(std::vector<std::uint8_t>(40, 0x1f), 100), GzipError);
}

TEST(Gzip, ABombStopsAtTheCap) {
    std::vector<std::uint8_t> zeros(64u << 20, 0);  // 64 MiB of zeros packs to about 64 KiB
    auto packed = GzipCompress(zeros);
    ASSERT_LT(packed.size(), 200000u);
    try {
        // The cap of 1 << 20 is the 1048576 looked for in the message, a 64th of the unpacked
        // size.
        GzipDecompress(packed, 1u << 20);
        FAIL() << "accepted an oversized file";
    } catch (const GzipError& error) {
        EXPECT_NE(std::string(error.what()).find("beyond 1048576"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace ombrel::io
