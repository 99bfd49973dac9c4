#pragma once
// Lays text out into lines of placed glyphs: measuring, wrapping at spaces (and between Chinese,
// Japanese or Korean characters), alignment and shrink-to-fit. The interface decides where a box
// goes; the typesetter says what fits in it and where each glyph lands.
//
// A layout's own coordinates run from the top-left of its box, x right and y down, in canvas
// units. Every code point of the input yields one glyph, spaces and line breaks included, so a
// caret or a link can be found by character index.

#include <glm/vec2.hpp>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/color.h"
#include "engine/text/font_library.h"

namespace ombrel::text {

struct TextStyle {
    Face face = Face::Body;
    float size = 36;  // canvas units, the height of one em
    render::Color color = render::colors::White;
};

// A run of text in one style; rich text is a list of them. `tag` is the caller's own (a link's id,
// a mark's index) and comes back on each glyph.
struct TextSpan {
    std::string_view text;  // UTF-8
    TextStyle style;
    int tag = 0;
};

enum class Align { Start, Center, End };

struct LayoutOptions {
    float maxWidth = std::numeric_limits<float>::infinity();
    bool wrap = true;
    Align align = Align::Start;
    float lineSpacing = 1;  // multiplies the fonts' own line height
};

struct PlacedGlyph {
    char32_t codepoint = 0;
    FontId font = 0;
    float size = 0;    // the em size it is drawn at, after any shrinking
    glm::vec2 pen{0};  // the pen on the baseline
    float advance = 0;
    int span = 0;
    int line = 0;
    bool visible = false;  // false for spaces, line breaks and control characters
};

struct TextLine {
    float top = 0;
    float baseline = 0;
    float height = 0;
    float width = 0;  // without trailing spaces
    int firstGlyph = 0;
    int glyphCount = 0;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    std::vector<TextLine> lines;
    glm::vec2 size{0};  // of the text itself: widest line by the sum of the line heights
    float scale = 1;    // what shrink-to-fit applied to the styles' sizes
    bool fits = true;   // false when even the smallest allowed size overflows the box
};

class Typesetter {
public:
    explicit Typesetter(FontLibrary& fonts) : fonts_(fonts) {}

    TextLayout Layout(std::span<const TextSpan> spans, const LayoutOptions& options, float scale = 1);
    TextLayout Layout(std::string_view text, const TextStyle& style, const LayoutOptions& options = {});
    glm::vec2 Measure(std::string_view text, const TextStyle& style, const LayoutOptions& options = {});

    // The largest layout not above the styles' own sizes, and not below `minScale` of them, that
    // fits `box` (wrapping at its width when the options wrap).
    TextLayout Fit(std::span<const TextSpan> spans, glm::vec2 box, LayoutOptions options,
                   float minScale = 0.25f);

    FontLibrary& Fonts() { return fonts_; }

private:
    FontLibrary& fonts_;
};

}  // namespace ombrel::text
