/*
 * Checks text measuring, line breaking, font choice, alignment, shrinking and mixed-style spans of
 * the typesetter against real fonts. Since glyph widths depend on the font, the tests measure a
 * sample first and derive box widths and expected positions from it, instead of fixing them in
 * pixels. Each test gets its own typesetter and body style, while the font library behind them is
 * shared.
 */
#include "engine/text/typesetter.h"

#include <gtest/gtest.h>

#include "engine/text/utf8.h"

namespace ombrel::text {
namespace {

class TypesetterTest : public ::testing::Test {
protected:
    // The function-local static is built on the first call and reused by later tests, so a test
    // must not leave the library changed.
    static FontLibrary& Fonts() {
        static FontLibrary fonts;
        return fonts;
    }
    Typesetter typesetter{Fonts()};
    TextStyle body{Face::Body, 40};
};

TEST_F(TypesetterTest, MeasuresLinearlyInSize) {
    const glm::vec2 small = typesetter.Measure("Battle", {Face::Body, 20});
    const glm::vec2 large = typesetter.Measure("Battle", {Face::Body, 80});
    EXPECT_GT(small.x, 40);
    EXPECT_NEAR(large.x, small.x * 4, 0.5f);
    EXPECT_NEAR(large.y, small.y * 4, 0.5f);
    // Three wide letters against three narrow ones: with one fixed advance for every glyph both
    // would measure the same and this would fail.
    EXPECT_GT(typesetter.Measure("WWW", body).x, typesetter.Measure("iii", body).x * 2);
}

TEST_F(TypesetterTest, WrapsAtSpacesAndBreaksWordsLongerThanTheLine) {
    const float word = typesetter.Measure("Torvel", body).x;
    struct Case {
        std::string text;
        float width;
        // Expected glyphs on each line. An empty list asks only for two or more lines, since the
        // break point depends on the font.
        std::vector<int> lineGlyphs;
    };
    // The space or newline that ends a line counts as a glyph of that line: "Torvel " gives 7, and
    // the empty line between two newlines gives 1. So 7 + 6 + 6 adds up to the 19 characters of
    // the first text.
    const std::vector<Case> cases = {
        {"Torvel Dravo Ombrel", word * 1.5f, {7, 6, 6}},
        {"Torvel Dravo", 1e6f, {12}},
        {"Torvel\nDravo", 1e6f, {7, 5}},
        {"Torvel\n\nDravo", 1e6f, {7, 1, 5}},
        {"Torvelll", word * 0.5f, {}},  // broken inside the word, wherever it overflows
    };
    for (const auto& c : cases) {
        const TextLayout layout = typesetter.Layout(c.text, body, {.maxWidth = c.width});
        std::vector<int> counts;
        for (const auto& line : layout.lines)
            counts.push_back(line.glyphCount);
        if (c.lineGlyphs.empty()) {
            EXPECT_GE(counts.size(), 2u) << c.text;
        } else {
            EXPECT_EQ(counts, c.lineGlyphs) << c.text;
        }
        for (const auto& line : layout.lines)
            EXPECT_LE(line.width, c.width + 0.01f) << c.text;
        // One glyph per code point, spaces and newlines included, so glyph indices can be matched
        // to characters.
        EXPECT_EQ(layout.glyphs.size(), DecodeUtf8(c.text).size());
    }
}

TEST_F(TypesetterTest, ChineseBreaksBetweenCharacters) {
    const float one = typesetter.Measure("你", body).x;
    // Two characters fit in 2.5 widths and a third does not, so six characters without a space
    // make three lines.
    const TextLayout layout = typesetter.Layout("你好世界朋友", body, {.maxWidth = one * 2.5f});
    ASSERT_EQ(layout.lines.size(), 3u);
    EXPECT_EQ(layout.lines[0].glyphCount, 2);
}

TEST_F(TypesetterTest, AccentsStayInTheFaceAndOtherScriptsFallBack) {
    FontLibrary& fonts = Fonts();
    const FontId roboto = fonts.Resolve(Face::Body, U'a');
    for (char32_t c : {U'é', U'ñ', U'ç', U'à', U'ü', U'ß'})
        EXPECT_EQ(fonts.Resolve(Face::Body, c), roboto);
    // Only the ability to draw the character is required here, as the fallback font may differ by
    // script.
    for (char32_t c : {U'Ж', U'你', U'ש'}) {
        const FontId font = fonts.Resolve(Face::Body, c);
        EXPECT_TRUE(fonts.Provides(font, c)) << static_cast<uint32_t>(c);
    }
    EXPECT_NE(fonts.Resolve(Face::Body, U'你'), roboto);
    EXPECT_TRUE(fonts.Icon("home").has_value());
    EXPECT_FALSE(fonts.Icon("no such icon").has_value());
}

TEST_F(TypesetterTest, AlignmentShiftsEachLineWithinTheBox) {
    // The box is 100 wider than the text: centring puts half of that, 50, before the first glyph,
    // and end alignment all 100.
    const float width = typesetter.Measure("Go", body).x;
    const TextLayout centred =
        typesetter.Layout("Go", body, {.maxWidth = width + 100, .align = Align::Center});
    const TextLayout right = typesetter.Layout("Go", body, {.maxWidth = width + 100, .align = Align::End});
    EXPECT_NEAR(centred.glyphs[0].pen.x, 50, 0.01f);
    EXPECT_NEAR(right.glyphs[0].pen.x, 100, 0.01f);
}

TEST_F(TypesetterTest, ShrinkToFitFindsTheLargestSizeThatFits) {
    const TextSpan span{"Collect your daily supplies", body, 0};
    const glm::vec2 natural = typesetter.Measure(span.text, body);
    struct Case {
        glm::vec2 box;
        bool shrinks;
    };
    // The last box is narrower but 1.5 times as high. Wrapping onto two full-size lines would need
    // about twice the height, so the text still has to shrink.
    for (const Case& c : {Case{natural + 1.0f, false}, Case{{natural.x / 2, natural.y}, true},
                          Case{{natural.x / 1.5f, natural.y * 1.5f}, true}}) {
        const TextLayout fit = typesetter.Fit(std::span(&span, 1), c.box, {});
        EXPECT_TRUE(fit.fits);
        EXPECT_LE(fit.size.x, c.box.x + 0.01f);
        EXPECT_LE(fit.size.y, c.box.y + 0.01f);
        if (!c.shrinks) {
            EXPECT_EQ(fit.scale, 1);
            continue;
        }
        EXPECT_LT(fit.scale, 1);
        // Two percent larger would no longer fit.
        const TextLayout bigger =
            typesetter.Layout(std::span(&span, 1), {.maxWidth = c.box.x}, fit.scale * 1.02f);
        EXPECT_TRUE(bigger.size.x > c.box.x || bigger.size.y > c.box.y);
    }
    // With 0.5 as the smallest scale allowed, a box 1 high cannot be met: the result stays at that
    // limit and reports that it does not fit.
    const TextLayout hopeless = typesetter.Fit(std::span(&span, 1), {10, 1}, {}, 0.5f);
    EXPECT_FALSE(hopeless.fits);
    EXPECT_EQ(hopeless.scale, 0.5f);
}

TEST_F(TypesetterTest, RichTextSpansShareLinesAndKeepTheirTags) {
    const TextSpan spans[] = {
        {"Win ", body, 0}, {"300", {Face::Bold, 60, {1, 0.7f, 0.15f, 1}}, 7}, {" gold", body, 0}};
    const TextLayout layout = typesetter.Layout(spans, {});
    ASSERT_EQ(layout.lines.size(), 1u);
    // "Win " fills glyphs 0 to 3, so glyph 4 is the "3" of "300". Its span is the position in the
    // array, 1, and not the 7 given with the span.
    EXPECT_EQ(layout.glyphs[4].span, 1);
    EXPECT_EQ(layout.glyphs[4].size, 60);
    // The larger span makes the line taller than the body text alone.
    EXPECT_GT(layout.lines[0].height, typesetter.Measure("Win", body).y * 1.2f);
    // Glyphs run left to right without gaps between spans.
    for (size_t i = 1; i < layout.glyphs.size(); ++i)
        EXPECT_GT(layout.glyphs[i].pen.x, layout.glyphs[i - 1].pen.x);
}

}  // namespace
}  // namespace ombrel::text
