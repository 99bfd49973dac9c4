#pragma once
// Puts a laid-out text into a draw list: optional drop shadow, optional outline, then the letters
// in their spans' colours. Titles use the outline; small text on busy backgrounds the shadow.

#include <functional>
#include <glm/vec2.hpp>
#include <optional>

#include "engine/render/draw_list.h"
#include "engine/text/glyph_cache.h"
#include "engine/text/typesetter.h"

namespace ombrel::text {

struct TextPaint {
    float outlineWidth = 0;  // canvas units; 0 for none
    render::Color outlineColor = render::colors::Black;
    glm::vec2 shadowOffset{0};  // canvas units, y up; (0, 0) for none
    render::Color shadowColor{0, 0, 0, 0.5f};
    // Multiplies every colour; a label's tint and fade.
    render::Color tint = render::colors::White;
    // Gradient from the top to the bottom of each line; multiplies the span colour when set.
    std::optional<render::Color> bottomColor;
    // Colours single letters in place of their span's colour: given a glyph's index and the x of
    // its left and right edges (the painter's units), fills the two edges' colours, or returns
    // false to keep the span's. Shadow and outline keep their own colours.
    std::function<bool(int glyph, float left, float right, render::Color& leftColour,
                       render::Color& rightColour)>
        letters;
};

// Draws `layout` with its box's top-left corner at `topLeft` (canvas units, y up).
void PaintText(render::DrawList& list, GlyphCache& glyphs, const TextLayout& layout, glm::vec2 topLeft,
               std::span<const TextSpan> spans, const TextPaint& paint = {});
// The same for a layout made from one style.
void PaintText(render::DrawList& list, GlyphCache& glyphs, const TextLayout& layout, glm::vec2 topLeft,
               const TextStyle& style, const TextPaint& paint = {});

}  // namespace ombrel::text
