/*
 * Turns a press or drag into a value between two ends and lays out the fill and handle from it.
 * Pointer input and direct calls both end in SetValue, which limits, rounds and announces the
 * value.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

namespace ombrel::ui {

Slider::Slider(std::string name) : Widget(std::move(name)) {}

void Slider::SetValue(float value, bool notify) {
    // The ends are put in order first because std::clamp needs low before high, and `min` may be
    // the larger one.
    value = std::clamp(value, std::min(min, max), std::max(min, max));
    if (wholeNumbers) value = std::round(value);
    if (value == value_) return;
    value_ = value;
    if (notify) onValueChanged.Invoke(value_);
}

float Slider::Normalized() const {
    // Equal ends would divide by zero.
    return max == min ? 0.0f : (value_ - min) / (max - min);
}

void Slider::SetFromPointer(glm::vec2 canvasPoint) {
    if (!EffectiveInteractable()) return;
    const Rect& r = LocalRect();
    const float t = r.Width() > 0.0f ? (CanvasToLocal(canvasPoint).x - r.min.x) / r.Width() : 0.0f;
    // With ends 10 and 20, a press a quarter of the way along gives 12.5.
    SetValue(min + std::clamp(t, 0.0f, 1.0f) * (max - min));
}

void Slider::OnPointerDown(const PointerEvent& e) {
    Widget::OnPointerDown(e);
    SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
    Widget::OnDrag(e);
    SetFromPointer(e.position);
}

void Slider::OnLayout() {
    const float t = Normalized();
    if (Widget* fill = Find("Fill")) {
        fill->rect.anchorMin = {0.0f, 0.0f};
        fill->rect.anchorMax = {t, 1.0f};
    }
    if (Widget* handle = Find("Handle")) {
        handle->rect.anchorMin = {t, 0.5f};
        handle->rect.anchorMax = {t, 0.5f};
    }
}

}  // namespace ombrel::ui
