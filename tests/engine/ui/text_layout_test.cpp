/*
 * Checks rich-text parsing and text layout with a fixed-width measure, so that expected positions
 * can be worked out by hand. A string goes through ParseRichText into styled spans, LayOutText
 * places those in a box, and the tests read the resulting runs, marks, size and truncated flag.
 * The expected numbers rest on the measure: a character is half the text size wide and a line is
 * 1.25 times the size tall, so 20 and 50 at size 40. Here y grows upwards and a run's origin is
 * its top left corner.
 */
#include "engine/ui/text_layout.h"

#include "fake_services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace ombrel::ui {
namespace {

using testing::MonospaceMeasure;

std::vector<std::string> Lines(const TextLayout& layout) {
    std::vector<std::string> lines;
    // Starts above every position used here, so the first run opens a line before lines.back() is
    // touched.
    float top = 1e9f;
    for (const auto& run : layout.runs) {
        if (run.origin.y < top - 0.01f) {
            lines.emplace_back();
            top = run.origin.y;
        }
        lines.back() += run.text;
    }
    return lines;
}

TEST(TextLayout, WrapsShrinksAndCutsToTheBox) {
    const MonospaceMeasure measure;
    struct Case {
        const char* what;
        const char* text;
        float size, minSize;
        bool wrap, shrink;
        glm::vec2 box;
        float expectedSize;
        std::vector<std::string> expectedLines;
        bool truncated;
    };
    // Each box is chosen to force one outcome. The shrunk paragraph, for example, ends at 32
    // because two lines of 40 just fill the height of 80, while 33 would need 82.5. In the
    // ellipsis case a character at 24 is 12 wide, so 200 holds 16 of them: 15 letters and the
    // ellipsis, which takes up width like any other character.
    const Case cases[] = {
        {"fits as it is", "Battle", 40, 24, true, true, {400, 60}, 40, {"Battle"}, false},
        {"wraps at spaces",
         "one two three",
         40,
         24,
         true,
         false,
         {200, 200},
         40,
         {"one two", "three"},
         false},
        // 19 characters at s/2 each must fit 300: the largest whole size is 31.
        {"shrinks a label to its width",
         "Collect all rewards",
         48,
         24,
         false,
         true,
         {300, 80},
         31,
         {"Collect all rewards"},
         false},
        {"shrinks a paragraph until its lines fit",
         "Win battles to climb the arenas",
         40,
         24,
         true,
         true,
         {300, 80},
         32,
         {"Win battles to", "climb the arenas"},
         false},
        {"never below the minimum: cut with an ellipsis",
         "A very long sentence here",
         40,
         24,
         false,
         true,
         {200, 40},
         24,
         {"A very long sen\xE2\x80\xA6"},
         true},
        {"extra lines are dropped at the minimum",
         "one two three four",
         24,
         24,
         true,
         true,
         {100, 60},
         24,
         {"one two", "three\xE2\x80\xA6"},
         true},
        {"a word wider than the box breaks between letters",
         "Supercalifragilistic",
         24,
         24,
         true,
         false,
         {120, 200},
         24,
         {"Supercalif", "ragilistic"},
         false},
        {"explicit line breaks keep empty lines",
         "a\n\nb",
         24,
         24,
         true,
         false,
         {400, 400},
         24,
         {"a", "b"},
         false},
        {"accents count as one character",
         "\xC3\xA9t\xC3\xA9 d\xC3\xA9j\xC3\xA0",
         40,
         24,
         true,
         false,
         {120, 200},
         40,
         {"\xC3\xA9t\xC3\xA9", "d\xC3\xA9j\xC3\xA0"},
         false},
    };
    for (const Case& c : cases) {
        TextStyle style;
        style.size = c.size;
        style.minSize = c.minSize;
        style.wrap = c.wrap;
        style.shrink = c.shrink;
        const auto spans = ParseRichText(c.text);
        const Rect box{{0, 0}, c.box};
        const TextLayout layout = LayOutText(spans, style, box, measure);
        // Shrinking lands on whole sizes, so the floats can be compared exactly.
        EXPECT_EQ(layout.size, c.expectedSize) << c.what;
        EXPECT_EQ(Lines(layout), c.expectedLines) << c.what;
        EXPECT_EQ(layout.truncated, c.truncated) << c.what;
        // Whatever happened, nothing is drawn outside the box.
        for (const auto& run : layout.runs) {
            EXPECT_LE(run.origin.x + run.width, box.max.x + 0.5f) << c.what;
            EXPECT_GE(run.origin.x, box.min.x - 0.5f) << c.what;
            if (!c.truncated) {
                EXPECT_GE(run.origin.y - run.height, box.min.y - 0.5f) << c.what;
            }
        }
    }
}

TEST(TextLayout, AlignsLinesInTheBox) {
    const MonospaceMeasure measure;
    const auto spans = ParseRichText("ab\nabcd");  // 40 and 80 wide at size 40, lines 50 tall
    struct Case {
        glm::vec2 align;
        float firstLeft, firstTop;
    };
    // An align of 0 is left or bottom and 1 is right or top. For the centred case the first line
    // starts at (400 - 40) / 2 = 180, and the block of two lines, 100 tall, has its top at 300 -
    // (300 - 100) / 2 = 200. Each line is aligned by its own width, not by the widest one.
    for (const Case& c : {Case{{0, 1}, 0, 300}, Case{{0.5f, 0.5f}, 180, 200}, Case{{1, 0}, 360, 100}}) {
        TextStyle style;
        style.size = 40;
        style.align = c.align;
        const auto layout = LayOutText(spans, style, {{0, 0}, {400, 300}}, measure);
        EXPECT_FLOAT_EQ(layout.runs[0].origin.x, c.firstLeft);
        EXPECT_FLOAT_EQ(layout.runs[0].origin.y, c.firstTop);
    }
}

TEST(RichText, TagsStyleSpansAndLiteralTextShowsMarkup) {
    auto spans = ParseRichText("<color=#FF0000>Red</color> plain <mark=#FFB52780>hi</mark>");
    // The untagged text between two tags is a span of its own, spaces included. The count is
    // asserted because the lines below index into the spans.
    ASSERT_EQ(spans.size(), 3u);
    EXPECT_EQ(spans[0].text, "Red");
    EXPECT_EQ(spans[0].color, glm::vec4(1, 0, 0, 1));
    EXPECT_FALSE(spans[1].color);
    // Eight hex digits carry alpha in the last two: 0x80 is 128 of 255. With six digits, as in the
    // red above, alpha is 1.
    EXPECT_NEAR(spans[2].mark->a, 128.0f / 255.0f, 1e-6f);

    spans = ParseRichText("Time <color=#00FF00>left: 3");  // unclosed: runs to the end
    EXPECT_EQ(spans.back().text, "left: 3");
    EXPECT_TRUE(spans.back().color);

    spans = ParseRichText("a <b> <color=nope>c</color> 1<2");  // not tags of ours: shown as written
    std::string plain;
    for (auto& s : spans)
        plain += s.text;
    // The closing colour tag vanishes although its opening tag was rejected and stays in the text
    // as written.
    EXPECT_EQ(plain, "a <b> <color=nope>c 1<2");

    spans = Literal("<color=#FF0000>hacker</color>");
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_EQ(spans[0].text, "<color=#FF0000>hacker</color>");
    EXPECT_FALSE(spans[0].color);

    // Nested tags add up on one span, and the quotes are not part of the value. The space between
    // the two groups is span 1, which puts the link at index 2.
    spans = ParseRichText("<font=\"title\"><size=60>Big</size></font> <link=\"shop\">Open</link>");
    EXPECT_EQ(spans[0].font, "title");
    EXPECT_EQ(spans[0].size, 60.0f);
    EXPECT_EQ(spans[2].link, "shop");

    EXPECT_FALSE(ParseHexColour("#12345"));
    EXPECT_FALSE(ParseHexColour("#GGGGGG"));
}

TEST(RichText, LinksAndSizeTagsSurviveLayout) {
    const MonospaceMeasure measure;
    TextStyle style;
    style.size = 40;
    style.align = {0, 1};
    const auto spans = ParseRichText("Read <link=news>the news</link> <size=80>!</size>");
    const auto layout = LayOutText(spans, style, {{0, 0}, {1000, 200}}, measure);
    // "Read " is 5 characters of 20, so x = 110 falls in the middle of the link's first letter.
    // The point at x = 10 lies on plain text and must give no link.
    EXPECT_EQ(layout.LinkAt({5 * 20 + 10, 180}), "news");
    EXPECT_FALSE(layout.LinkAt({10, 180}));
    EXPECT_EQ(layout.runs.back().size, 80.0f);
    // The 14 characters at size 40 take 280 and the mark at size 80 takes 40 more. The tallest
    // span sets the height of the line: 80 * 1.25 = 100.
    EXPECT_EQ(MeasureText(spans, style, 1000, measure), glm::vec2(14 * 20 + 40, 100));
}

// A highlighted run gets one box per line, reaching past its first and last letter by the same
// margin on both sides, so no letter touches an edge and no two boxes of a line overlap.
TEST(RichText, AMarkIsOneBoxPerLineReachingPastItsLetters) {
    const MonospaceMeasure measure;
    TextStyle style;
    style.size = 40;
    style.align = {0, 1};
    style.wrap = true;
    const auto spans = ParseRichText("<mark=#00000099>one two three four</mark>");
    const auto layout = LayOutText(spans, style, {{0, 0}, {300, 300}}, measure);
    ASSERT_EQ(Lines(layout).size(), 2u);
    ASSERT_EQ(layout.marks.size(), 2u);
    for (const auto& [box, colour] : layout.marks) {
        float first = 1e9f, last = -1e9f;
        for (const auto& run : layout.runs) {
            // Only runs on this box's own line count. They are matched by their tops, since
            // without a padding of its own a mark does not reach above the line.
            if (std::abs(run.origin.y - box.max.y) > 0.01f) continue;
            // Spaces at either end of a run are left out, so the margin is measured from visible
            // letters. A run of "one " ends one space, or 20, before its right edge.
            const auto letters = run.text.find_first_not_of(' ');
            if (letters == std::string::npos) continue;
            first = std::min(first, run.origin.x + letters * 20.0f);
            last = std::max(last, run.origin.x + run.width -
                                      (run.text.size() - 1 - run.text.find_last_not_of(' ')) * 20.0f);
        }
        EXPECT_EQ(colour.a, 0x99 / 255.0f);
        EXPECT_LT(box.min.x, first - 8);
        EXPECT_GT(box.max.x, last + 8);
    }
}

// A highlight's own padding sets its reach on each side (left, right, top, bottom), shrinking with
// the text; a padding that is not four sides or one is no tag of ours and shows as written.
TEST(RichText, AMarksPaddingSetsItsReachOnEachSide) {
    const MonospaceMeasure measure;
    TextStyle style;
    style.size = 40;
    style.align = {0, 1};
    style.wrap = false;
    const Rect box{{0, 0}, {200, 100}};
    const auto spans = ParseRichText("<mark=#00000099 padding=\"15,12,10,5\">ab</mark>");
    ASSERT_EQ(spans.size(), 1u);
    ASSERT_TRUE(spans[0].markPadding.has_value());
    const auto layout = LayOutText(spans, style, box, measure);
    ASSERT_EQ(layout.marks.size(), 1u);
    const auto& run = layout.runs.at(0);
    const Rect& mark = layout.marks[0].first;
    // With four different values, a swapped pair of sides would show up here. Top is added and
    // bottom subtracted because y grows upwards.
    EXPECT_FLOAT_EQ(mark.min.x, run.origin.x - 15);
    EXPECT_FLOAT_EQ(mark.max.x, run.origin.x + run.width + 12);
    EXPECT_FLOAT_EQ(mark.max.y, run.origin.y + 10);
    EXPECT_FLOAT_EQ(mark.min.y, run.origin.y - run.height - 5);

    // Shrunk to half its size, the reach halves too.
    style.minSize = 10;
    const auto wide =
        ParseRichText("<mark=#00000099 padding=8>abcdefghijklmnopqrst</mark>");  // 400 wide at 40
    // The style leaves shrink at its default and counts on that to allow shrinking. The 20 letters
    // need 400 at size 40, so the width of 200 brings the size to 20 and the padding of 8 to 4.
    const auto shrunk = LayOutText(wide, style, box, measure);
    ASSERT_EQ(shrunk.marks.size(), 1u);
    EXPECT_FLOAT_EQ(shrunk.size, 20);
    EXPECT_FLOAT_EQ(shrunk.marks[0].first.min.x, shrunk.runs.at(0).origin.x - 4);

    // Besides a wrong number of sides, a negative side or an attribute other than padding also
    // turns the whole tag into plain text.
    for (const char* bad :
         {"<mark=#00000099 padding=\"1,2\">x</mark>", "<mark=#00000099 padding=\"1,2,3,-4\">x</mark>",
          "<mark=#00000099 size=3>x</mark>", "<mark=#00000099 padding=\"1,2,3,4,5\">x</mark>"}) {
        const auto shown = ParseRichText(bad);
        ASSERT_FALSE(shown.empty()) << bad;
        EXPECT_FALSE(shown[0].mark.has_value()) << bad;
        EXPECT_EQ(shown[0].text.substr(0, 6), "<mark=") << bad;
    }
}

}  // namespace
}  // namespace ombrel::ui
