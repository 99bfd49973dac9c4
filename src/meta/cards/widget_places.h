#pragma once
// Small helpers for screens that move widgets between markers of their layout: a marker's place
// on the canvas, a widget pinned to a canvas point, and a number shown in a label.

#include "engine/ui/widget.h"

#include <cstdint>
#include <string>

namespace ombrel::ui {
class Label;
}

namespace ombrel::cards {

// The centre of a widget on its canvas (valid once the canvas has been laid out).
glm::vec2 CanvasPoint(const ui::Widget& marker);
// Makes `widget` (a child of a canvas-wide layer) sit with its centre on a canvas point.
void PlaceAtCanvasPoint(ui::Widget& widget, glm::vec2 point);
// The whole number a label shows; 0 when it shows something else.
std::int32_t LabelNumber(const ui::Label& label);
// "1 250 000": groups of three digits parted by a blank.
std::string GroupedNumber(std::int64_t value);

}  // namespace ombrel::cards
