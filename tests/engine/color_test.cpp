/*
 * Checks colour conversion both ways: hex text parsed into a Color, and a float Color packed into
 * the four bytes of a uint32_t.
 */
#include "engine/render/color.h"

#include <gtest/gtest.h>

namespace ombrel::render {
namespace {

TEST(ColorTest, ReadsHexAndRejectsEverythingElse) {
    struct Case {
        const char* text;
        std::optional<Color> expected;
    };
    const Case cases[] = {
        {"#FFB527", Color::Rgb8(0xFF, 0xB5, 0x27)},
        {"2f9bff", Color::Rgb8(0x2F, 0x9B, 0xFF)},
        {"#0E163080", Color::Rgb8(0x0E, 0x16, 0x30, 0x80)},
        {"#FFF", std::nullopt},
        {"#GG0000", std::nullopt},
        {"", std::nullopt},
        {"#FFB5271", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Color::FromHex(c.text), c.expected) << c.text;
}

TEST(ColorTest, PacksClampedBytesInMemoryOrder) {
    // Red 2.0 and blue -1.0 lie outside 0 to 1 and clamp to 255 and 0; green gives 0.5 * 255 =
    // 127.5, which must round to 128, not truncate.
    const uint32_t packed = Color{2.0f, 0.5f, -1.0f, 1.0f}.ToRgba8();
    const auto* bytes = reinterpret_cast<const uint8_t*>(&packed);
    EXPECT_EQ(bytes[0], 255);
    EXPECT_EQ(bytes[1], 128);
    EXPECT_EQ(bytes[2], 0);
    EXPECT_EQ(bytes[3], 255);
}

}  // namespace
}  // namespace ombrel::render
