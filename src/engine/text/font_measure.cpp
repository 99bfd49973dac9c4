#include "engine/text/font_measure.h"

#include <algorithm>

namespace ombrel::text {

std::optional<Face> FaceNamed(std::string_view name) {
    if (name == "text" || name == "body") return Face::Body;
    if (name == "title") return Face::Title;
    if (name == "bold") return Face::Bold;
    if (name == "icons") return Face::Icons;
    return std::nullopt;
}

float FontMeasure::Width(std::string_view font, float size, std::string_view utf8) const {
    const TextStyle style{FaceNamed(font).value_or(Face::Body), size};
    // The interface places runs one after another, so a run's spaces count, trailing ones too
    // (the typesetter's line width leaves those out).
    const TextLayout layout = typesetter_.Layout(utf8, style, {.wrap = false});
    float width = layout.size.x;
    for (const PlacedGlyph& glyph : layout.glyphs)
        width = std::max(width, glyph.pen.x + glyph.advance);
    return width;
}

float FontMeasure::LineHeight(std::string_view font, float size) const {
    const LineMetrics m = typesetter_.Fonts().Lines(FaceNamed(font).value_or(Face::Body));
    return std::max(m.lineHeight, m.ascent + m.descent) * size;
}

float FontMeasure::BaselineBelowTop(std::string_view font, float size, float lineHeight) const {
    const LineMetrics m = typesetter_.Fonts().Lines(FaceNamed(font).value_or(Face::Body));
    // The glyphs sit centred in the line box, as the typesetter places them.
    return (lineHeight - (m.ascent + m.descent) * size) / 2 + m.ascent * size;
}

}  // namespace ombrel::text
