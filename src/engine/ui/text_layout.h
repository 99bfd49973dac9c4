#pragma once
// Lays styled text out in a box: lines wrap at word boundaries (long words break between
// characters), and a text that does not fit shrinks, never below its minimum size. What still does
// not fit at the minimum is cut at the box with an ellipsis, so text never spills over its
// neighbours. The result is a list of runs in one font, size and colour, ready to draw.

#include "engine/ui/rect.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/services.h"

#include <glm/vec4.hpp>

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ombrel::ui {

struct TextStyle {
    std::string font = "text";
    float size = 36.0f;
    float minSize = 24.0f;
    float outline = 0.0f;  // outline thickness in canvas units; titles carry one
    glm::vec4 outlineColor{0.055f, 0.086f, 0.19f, 1.0f};
    glm::vec2 align{0.5f, 0.5f};  // x: 0 left, 1 right; y: 0 bottom, 1 top
    bool wrap = true;
    bool shrink = true;
    float lineSpacing = 1.0f;
};

struct GlyphRun {
    std::string text;
    std::string font;
    float size = 0;
    std::optional<glm::vec4> color;  // from a colour tag; otherwise the label's own colour
    glm::vec2 origin{0.0f};          // top-left corner of the run's line box
    float width = 0;
    float height = 0;  // the line's height
    std::string link;
};

struct TextLayout {
    std::vector<GlyphRun> runs;
    std::vector<std::pair<Rect, glm::vec4>> marks;  // highlight boxes drawn behind their runs
    float size = 0;                                 // the size chosen after shrinking
    glm::vec2 extent{0.0f};                         // width of the widest line, total height
    bool truncated = false;
    float outline = 0;
    glm::vec4 outlineColor{0.0f};

    // Moves every run and mark by `offset`, as laying the text out again in a moved box would.
    void Translate(glm::vec2 offset);
    // The id of the link under a point in the box's space, if any.
    std::optional<std::string> LinkAt(glm::vec2 point) const;
    std::string PlainText() const;
};

TextLayout LayOutText(std::span<const TextSpan> spans, const TextStyle& style, const Rect& box,
                      const TextMeasure& measure);

// The size the text asks for at its full size: its natural width (up to `maxWidth` when it wraps)
// and the height of its lines.
glm::vec2 MeasureText(std::span<const TextSpan> spans, const TextStyle& style, float maxWidth,
                      const TextMeasure& measure);

}  // namespace ombrel::ui
