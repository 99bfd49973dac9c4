#pragma once
// A value between `min` and `max` picked by pressing or dragging along the slider. Its child
// "Fill" stretches from the left edge to the value and its child "Handle" sits on it.

#include "engine/ui/widget.h"

namespace ombrel::ui {

class Slider : public Widget {
public:
    // The element name of this kind in layout files.
    static constexpr std::string_view kKind = "slider";
    std::string_view Kind() const override { return kKind; }
    explicit Slider(std::string name = {});

    float min = 0.0f;
    float max = 1.0f;
    bool wholeNumbers = false;

    float Value() const { return value_; }
    void SetValue(float value, bool notify = true);
    float Normalized() const;
    CallbackList<float> onValueChanged;

    bool CatchesPointer() const override { return true; }
    bool HandlesPress() const override { return true; }
    bool HandlesDrag() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

protected:
    void OnLayout() override;

private:
    void SetFromPointer(glm::vec2 canvasPoint);
    float value_ = 0.0f;
};

}  // namespace ombrel::ui
