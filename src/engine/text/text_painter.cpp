#include "engine/text/text_painter.h"

#include <algorithm>
#include <cmath>

namespace ombrel::text {

namespace {

// Letters up to this size are drawn from a glyph of their exact pixel size, where any blur would show.
constexpr int kExactGlyphPixels = 32;
// Larger letters come from a few sizes a fifth apart (the sprites' steps), drawn a little smaller: a
// banner that grows in from nothing would otherwise leave a glyph of every pixel size it passed
// through in the atlas, and a few such banners fill it.
constexpr float kGlyphStepsPerDoubling = 4;

int GlyphPixels(float exact) {
    const int rounded = std::max(1, static_cast<int>(std::lround(exact)));
    if (rounded <= kExactGlyphPixels) return rounded;
    const float step = std::ceil(std::log2(exact) * kGlyphStepsPerDoubling - 1e-4f);
    return std::max(rounded, static_cast<int>(std::ceil(std::exp2(step / kGlyphStepsPerDoubling))));
}

render::Color Times(render::Color a, render::Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

enum class Pass { Shadow, Outline, Fill };

void PaintPass(Pass pass, render::DrawList& list, GlyphCache& glyphs, const TextLayout& layout,
               glm::vec2 topLeft, std::span<const TextSpan> spans, const TextPaint& paint) {
    const float pixelScale = glyphs.PixelScale();
    const int outline = paint.outlineWidth > 0
                            ? std::max(1, static_cast<int>(std::lround(paint.outlineWidth * pixelScale)))
                            : 0;
    const glm::vec2 shift = pass == Pass::Shadow ? paint.shadowOffset : glm::vec2(0);
    for (std::size_t index = 0; index < layout.glyphs.size(); ++index) {
        const PlacedGlyph& g = layout.glyphs[index];
        if (!g.visible || g.size <= 0) continue;
        const int pixels = GlyphPixels(g.size * pixelScale);
        // A stepped glyph carries the outline it needs at its own size.
        const int sized =
            pixels <= kExactGlyphPixels || outline == 0
                ? outline
                : std::max(1, static_cast<int>(std::lround(paint.outlineWidth * pixels / g.size)));
        const CachedGlyph& cached = glyphs.Get(g.font, g.codepoint, pixels, pass == Pass::Fill ? 0 : sized);
        if (cached.empty) continue;
        const float unitsPerPixel = g.size / static_cast<float>(pixels);
        const glm::vec2 corner =
            topLeft + glm::vec2{g.pen.x, -g.pen.y} + cached.offset * unitsPerPixel + shift;
        const glm::vec2 size = glm::vec2(cached.region.size) * unitsPerPixel;
        const render::Rect rect{corner.x, corner.y - size.y, size.x, size.y};
        render::Color top;
        if (pass == Pass::Shadow) {
            top = paint.shadowColor;
        } else if (pass == Pass::Outline) {
            top = paint.outlineColor;
        } else {
            const auto span = static_cast<size_t>(g.span);
            top = span < spans.size() ? spans[span].style.color : render::colors::White;
        }
        top = Times(top, paint.tint);
        if (pass == Pass::Shadow) top.a *= paint.tint.a;
        render::Color left, right;
        if (pass == Pass::Fill && paint.letters &&
            paint.letters(static_cast<int>(index), rect.x, rect.x + rect.width, left, right)) {
            list.AtlasQuad(cached.region, rect,
                           {Times(left, paint.tint), Times(right, paint.tint), Times(right, paint.tint),
                            Times(left, paint.tint)});
            continue;
        }
        render::Color bottom = top;
        if (pass == Pass::Fill && paint.bottomColor) bottom = Times(top, *paint.bottomColor);
        list.AtlasQuad(cached.region, rect, {bottom, bottom, top, top});
    }
}

}  // namespace

void PaintText(render::DrawList& list, GlyphCache& glyphs, const TextLayout& layout, glm::vec2 topLeft,
               std::span<const TextSpan> spans, const TextPaint& paint) {
    const bool shadow = paint.shadowOffset != glm::vec2(0) && paint.shadowColor.a > 0;
    if (shadow) PaintPass(Pass::Shadow, list, glyphs, layout, topLeft, spans, paint);
    if (paint.outlineWidth > 0) PaintPass(Pass::Outline, list, glyphs, layout, topLeft, spans, paint);
    PaintPass(Pass::Fill, list, glyphs, layout, topLeft, spans, paint);
}

void PaintText(render::DrawList& list, GlyphCache& glyphs, const TextLayout& layout, glm::vec2 topLeft,
               const TextStyle& style, const TextPaint& paint) {
    const TextSpan span{{}, style, 0};
    PaintText(list, glyphs, layout, topLeft, std::span(&span, 1), paint);
}

}  // namespace ombrel::text
