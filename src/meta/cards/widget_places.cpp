/*
 * Converts canvas points into the coordinates a widget's rect uses, and reads and writes the
 * numbers shown in labels.
 */
#include "meta/cards/widget_places.h"

#include "engine/ui/label.h"

#include <charconv>
#include <optional>

namespace ombrel::cards {

glm::vec2 CanvasPoint(const ui::Widget& marker) {
    return marker.CanvasBounds().Center();
}

glm::vec2 PositionAt(const ui::Widget& parent, glm::vec2 point) {
    // If the transform has no inverse, as with a parent scaled to zero, the point is used
    // unconverted.
    const std::optional<ui::Affine> fromCanvas = parent.ToCanvas().Inverse();
    return (fromCanvas ? fromCanvas->Apply(point) : point) - parent.LocalRect().min;
}

void PlaceAtCanvasPoint(ui::Widget& widget, glm::vec2 point) {
    widget.rect.anchorMin = widget.rect.anchorMax = {0.0f, 0.0f};
    widget.rect.pivot = {0.5f, 0.5f};
    widget.rect.position = widget.Parent() != nullptr ? PositionAt(*widget.Parent(), point) : point;
}

// Reading stops at the first character that is not a digit, so "12/50" gives 12. Empty text or a
// number too large for 32 bits gives 0.
std::int32_t LabelNumber(const ui::Label& label) {
    const std::string& text = label.Text();
    std::int32_t value = 0;
    auto [at, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() ? value : 0;
}

std::string GroupedNumber(std::int64_t value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A blank goes in wherever a multiple of three digits remains: 1250000 has seven, so
        // blanks fall before the last six and the last three.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}

}  // namespace ombrel::cards
