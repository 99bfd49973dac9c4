#pragma once
// Where a widget sits inside its parent. Anchors are fractions of the parent's rectangle: when
// both corners are equal the widget keeps its size and follows that point; when they differ it
// stretches with the parent and `size` is added to the anchored span. The pivot is the point of the
// widget that `position` places, relative to the anchors, and the point it scales and turns about.
// This is the only place that turns designer numbers into rectangles, so layouts never carry
// screen coordinates in code.

#include "engine/ui/rect.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace ombrel::ui {

struct RectTransform {
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 position{0.0f, 0.0f};  // pivot offset from the anchor reference point
    glm::vec2 size{100.0f, 100.0f};  // added to the anchored span (the whole size when anchors meet)
    glm::vec2 scale{1.0f, 1.0f};
    // Turns in degrees. z turns in the plane; x and y tip the widget towards the viewer (a card
    // flip), which a flat canvas shows as a squeeze along the other axis.
    glm::vec3 rotation{0.0f, 0.0f, 0.0f};

    // The widget's rectangle in its parent's space, before scale and rotation.
    Rect Resolve(const Rect& parent) const;

    // The pivot's place in the parent's space.
    glm::vec2 PivotPoint(const Rect& parent) const;

    // Offsets of the lower-left and upper-right corners from the anchor corners, the pair that
    // sliding bars tween. Setting them keeps the anchors and the pivot.
    glm::vec2 OffsetMin() const;
    glm::vec2 OffsetMax() const;
    void SetOffsets(glm::vec2 offsetMin, glm::vec2 offsetMax);

    // Makes the widget fill its parent, inset by the given margins (left, bottom, right, top).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Pins the widget at one anchor point with a fixed size, pivot at the same point.
    void Pin(glm::vec2 anchor, glm::vec2 fixedSize, glm::vec2 offset = {0, 0});
};

}  // namespace ombrel::ui
