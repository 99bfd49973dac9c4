/*
 * Tracks pointer events as pressed and hovered flags, turns clicks into a sound and an onClick
 * call, and draws the image sunk, shaded or grey to match.
 */
#include "engine/ui/button.h"

#include "engine/ui/canvas.h"

namespace ombrel::ui {

Button::Button(std::string name) : Image(std::move(name)) {
    kind = ImageKind::Sliced;
}

void Button::OnPointerDown(const PointerEvent& e) {
    Image::OnPointerDown(e);
    pressed_ = EffectiveInteractable();
    hovered_ = true;
}

void Button::OnPointerUp(const PointerEvent& e) {
    Image::OnPointerUp(e);
    pressed_ = false;
}

void Button::OnPointerEnter(const PointerEvent& e) {
    Image::OnPointerEnter(e);
    hovered_ = true;
}

void Button::OnPointerExit(const PointerEvent& e) {
    Image::OnPointerExit(e);
    hovered_ = false;
}

void Button::OnActiveChanged(bool shown) {
    // A hidden button may get no up or exit event, so both flags are cleared here.
    if (!shown) pressed_ = hovered_ = false;
}

void Button::OnClick(const PointerEvent& e) {
    if (!EffectiveInteractable()) return;
    Image::OnClick(e);
    Press();
}

void Button::Press() {
    // Checked here too, because Press can be called without a click.
    if (!EffectiveInteractable()) return;
    // The sound comes first, since a handler may hide or remove the button.
    PlaySound();
    onClick.Invoke();
}

void Button::PlaySound() const {
    const Canvas* canvas = OwningCanvas();
    if (!sound.empty() && canvas && canvas->services.playSound) canvas->services.playSound(sound);
}

glm::vec2 Button::VisualOffset() const {
    return IsPressed() ? glm::vec2(0.0f, -sinkDepth) : glm::vec2(0.0f);
}

void Button::Paint(Painter& painter, float opacity) const {
    ImageDraw draw = MakeDraw(opacity);
    if (IsPressed()) {
        if (!pressedSprite.empty()) draw.sprite = pressedSprite;
        // Only the colour is shaded; alpha is kept.
        draw.color = glm::vec4(glm::vec3(draw.color) * pressedShade, draw.color.a);
    }
    if (greyWhenDisabled && !EffectiveInteractable()) draw.grey = true;
    painter.Image(draw);
}

}  // namespace ombrel::ui
