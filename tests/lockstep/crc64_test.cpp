/*
 * Checks the 64-bit checksum against fixed values, then its chaining and its object form.
 */
#include "lockstep/crc64.h"

#include <gtest/gtest.h>

#include <string_view>

namespace ombrel::lockstep {
namespace {

std::span<const std::uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(Crc64, MatchesTheReflectedPolynomialFromZero) {
    // Reference values from a bit-by-bit implementation of the same register.
    EXPECT_EQ(Crc64(Bytes("123456789")), 0x2b9c7ee4e2780c8aULL);
    EXPECT_EQ(Crc64(Bytes("a")), 0x2caf25044a02145cULL);
    EXPECT_EQ(Crc64(Bytes("")), 0u);
}

TEST(Crc64, ContinuesAcrossPiecesAndSeesEveryBit) {
    const std::uint64_t whole = Crc64(Bytes("lock step battle"));
    // The second argument carries the checksum of the bytes already seen, so a split input gives
    // the same result as one pass.
    EXPECT_EQ(Crc64(Bytes(" battle"), Crc64(Bytes("lock step"))), whole);
    EXPECT_NE(Crc64(Bytes("lock step battlf")), whole);
    const std::int64_t value = 0x0102030405060708;
    // An object is hashed as its bytes lie in memory, so the result depends on the machine's byte
    // order.
    EXPECT_EQ(Crc64OfObject(value), Crc64(std::as_bytes(std::span<const std::int64_t, 1>(&value, 1))));
}

}  // namespace
}  // namespace ombrel::lockstep
