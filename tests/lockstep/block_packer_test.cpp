/*
 * Packs byte blocks into one buffer, unpacks them and compares the contents, then checks that
 * shortened or dishonest buffers are refused. In the packed form each block follows its own
 * four-byte little-endian length, with no count of blocks in front, so a cut between two blocks
 * goes unnoticed.
 */
#include "lockstep/block_packer.h"

#include <gtest/gtest.h>

namespace ombrel::lockstep {
namespace {

TEST(BlockPacker, BlocksComeBackAsTheyWent) {
    const std::vector<std::uint8_t> a{1, 2, 3};
    const std::vector<std::uint8_t> empty;
    const std::vector<std::uint8_t> b(300, 7);
    const std::span<const std::uint8_t> blocks[] = {a, empty, b};
    const std::vector<std::uint8_t> packed = PackBlocks(blocks);
    // Three length prefixes of 4 bytes plus 3 + 0 + 300 bytes of content make 315.
    EXPECT_EQ(packed.size(), 3u * 4u + 303u);
    EXPECT_EQ(packed[0], 3);  // little-endian length
    auto unpacked = UnpackBlocks(packed);
    ASSERT_TRUE(unpacked) << unpacked.Error();
    ASSERT_EQ(unpacked->size(), 3u);
    EXPECT_TRUE(std::ranges::equal((*unpacked)[0], a));
    EXPECT_TRUE((*unpacked)[1].empty());
    EXPECT_TRUE(std::ranges::equal((*unpacked)[2], b));
}

TEST(BlockPacker, CutDataIsAnErrorAtEveryLength) {
    const std::vector<std::uint8_t> a{1, 2, 3, 4, 5};
    const std::span<const std::uint8_t> blocks[] = {a, a};
    const std::vector<std::uint8_t> packed = PackBlocks(blocks);
    for (std::size_t length = 1; length < packed.size(); ++length) {
        if (length == 9) continue;  // exactly one whole block: valid, and the caller counts blocks
        const std::vector<std::uint8_t> cut(packed.begin(),
                                            packed.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_FALSE(UnpackBlocks(cut)) << length;
    }
    // Read as little-endian, the first four bytes announce 2147483647 bytes, but only one follows.
    const std::vector<std::uint8_t> lying{0xFF, 0xFF, 0xFF, 0x7F, 1};
    const auto result = UnpackBlocks(lying);
    ASSERT_FALSE(result);
    EXPECT_NE(result.Error().find("claims"), std::string::npos);
}

}  // namespace
}  // namespace ombrel::lockstep
