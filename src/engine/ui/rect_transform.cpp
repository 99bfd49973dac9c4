/*
 * Converts between anchors, pivot, position and size, and the rectangle or corner offsets they
 * describe.
 */
#include "engine/ui/rect_transform.h"

namespace ombrel::ui {

glm::vec2 RectTransform::PivotPoint(const Rect& parent) const {
    const glm::vec2 lo = parent.At(anchorMin);
    const glm::vec2 hi = parent.At(anchorMax);
    return lo + (hi - lo) * pivot + position;
}

Rect RectTransform::Resolve(const Rect& parent) const {
    // In a parent 200 wide, anchors 0 to 1 with size -20 and a centred pivot give a full width of
    // 180. The pivot lands at 100, so the widget spans 10 to 190.
    const glm::vec2 span = parent.Size() * (anchorMax - anchorMin);
    const glm::vec2 full = span + size;
    const glm::vec2 origin = PivotPoint(parent) - full * pivot;
    return Rect::FromSize(origin, full);
}

glm::vec2 RectTransform::OffsetMin() const {
    return position - size * pivot;
}

glm::vec2 RectTransform::OffsetMax() const {
    return position + size * (glm::vec2(1.0f) - pivot);
}

void RectTransform::SetOffsets(glm::vec2 offsetMin, glm::vec2 offsetMax) {
    size = offsetMax - offsetMin;
    // Uses the size just set, so the order matters.
    position = offsetMin + size * pivot;
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    // Right and top are negated because those offsets are measured from the parent's upper-right
    // corner, where inward is negative.
    SetOffsets({left, bottom}, {-right, -top});
}

void RectTransform::Pin(glm::vec2 anchor, glm::vec2 fixedSize, glm::vec2 offset) {
    anchorMin = anchorMax = pivot = anchor;
    size = fixedSize;
    position = offset;
}

}  // namespace ombrel::ui
