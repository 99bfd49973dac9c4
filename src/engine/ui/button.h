#pragma once
// A pressable picture. While held it sinks a little and darkens, so the press is felt; released
// over itself it plays its sound and runs `onClick`. A button that is not interactable is greyed
// and ignores the pointer but still covers what lies beneath it.

#include "engine/ui/image.h"

namespace ombrel::ui {

class Button : public Image {
public:
    // The element name of this kind in layout files.
    static constexpr std::string_view kKind = "button";
    std::string_view Kind() const override { return kKind; }
    explicit Button(std::string name = {});

    CallbackList<> onClick;
    std::string pressedSprite;  // shown while held, when set
    std::string sound = "BUTTON_PRESSED";
    float sinkDepth = 8.0f;      // canvas units the face drops while held
    float pressedShade = 0.85f;  // colour multiplier while held
    bool greyWhenDisabled = true;

    bool IsPressed() const { return pressed_ && hovered_; }
    // Runs the click as a tap would (journey driver, keyboard).
    void Press();

    bool HandlesPress() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerEnter(const PointerEvent& e) override;
    void OnPointerExit(const PointerEvent& e) override;
    void OnClick(const PointerEvent& e) override;
    void Paint(Painter& painter, float opacity) const override;

protected:
    glm::vec2 VisualOffset() const override;
    void OnActiveChanged(bool shown) override;
    void PlaySound() const;

private:
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace ombrel::ui
