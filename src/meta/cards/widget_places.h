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
// The position, in `parent`'s own units, that puts the pivot of a child anchored at the parent's
// lower-left corner on a canvas point. A canvas kept at its least height on a wide screen lays its
// widgets out in larger units than the canvas points it shows them at, so the two never mix.
glm::vec2 PositionAt(const ui::Widget& parent, glm::vec2 point);
// Makes `widget` sit with its centre on a canvas point, anchored at its parent's lower-left corner.
void PlaceAtCanvasPoint(ui::Widget& widget, glm::vec2 point);
// The whole number a label shows; 0 when it shows something else.
std::int32_t LabelNumber(const ui::Label& label);
// "1 250 000": groups of three digits parted by a blank.
std::string GroupedNumber(std::int64_t value);

}  // namespace ombrel::cards
