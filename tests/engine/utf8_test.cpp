#include "engine/text/utf8.h"

#include <gtest/gtest.h>

namespace ombrel::text {
namespace {

TEST(Utf8Test, DecodesAndMarksBrokenSequencesOneByteAtATime) {
    struct Case {
        std::string input;
        std::u32string expected;
    };
    const Case cases[] = {
        {"Año", U"Año"},
        {"\xE2\x82\xAC 5", U"€ 5"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"a\xC3", U"a\uFFFD"},                    // cut at the end
        {"\xC3(", U"\uFFFD("},                    // bad continuation keeps the next character
        {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // surrogate
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecodeUtf8(c.input), c.expected) << c.input;
        // A caret walking the text counts the characters that are drawn.
        EXPECT_EQ(utf8::Length(c.input), c.expected.size()) << c.input;
        std::size_t at = 0;
        for (char32_t expected : c.expected)
            EXPECT_EQ(utf8::Next(c.input, at), expected) << c.input;
        EXPECT_EQ(at, c.input.size());
        EXPECT_EQ(utf8::Offset(c.input, c.expected.size() + 3), c.input.size());
    }
}

TEST(Utf8Test, EncodingRoundTrips) {
    const std::u32string text = U"Çà ñ 你好 \U0001F600";
    EXPECT_EQ(DecodeUtf8(EncodeUtf8(text)), text);
}

}  // namespace
}  // namespace ombrel::text
