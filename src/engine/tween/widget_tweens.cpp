// The tweens of interface widgets: the general shapes applied to a widget's rectangle, alpha,
// fill and colour, each tied to the widget's own token as well as to its owner.

#include <memory>

#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/widget.h"

namespace ombrel::engine {
namespace {

// Keeps the owner's lifetime but makes the widget the target, so Kill and Complete find the tween
// by widget. The weak token is the guard: Advance checks it before each step, which is what allows
// the shapes below to capture raw widget pointers.
TweenOwner About(TweenOwner owner, const ui::Widget& widget) {
    return TweenOwner(*owner.life, &widget, std::weak_ptr<const void>(widget.Token()));
}

// Punch, Shake and the general Jump work on three components, so 2D values go in with z at 0 and
// the setters drop z again.
glm::vec3 Lift(glm::vec2 v) {
    return {v.x, v.y, 0};
}

}  // namespace

// Alpha has its own key, so a fade can run alongside a move, a scale or a colour change on the
// same widget.
Tween Tweens::Fade(TweenOwner owner, ui::Widget& widget, float alpha, float duration) {
    ui::Widget* w = &widget;
    return To<float>(
        About(owner, widget), PropertyKey::Of(w, "ui.alpha"), [w] { return w->alpha; },
        [w](float value) { w->alpha = value; }, alpha, duration);
}

// PunchPosition, ShakePosition and Jump use this same key, so whichever begins last kills the
// others still running on the widget.
Tween Tweens::Move(TweenOwner owner, ui::Widget& widget, glm::vec2 position, float duration) {
    ui::Widget* w = &widget;
    return To<glm::vec2>(
        About(owner, widget), PropertyKey::Of(w, "ui.position"), [w] { return w->rect.position; },
        [w](glm::vec2 value) { w->rect.position = value; }, position, duration);
}

// The start scale is read when the tween begins, not at this call, so a delayed tween sets off
// from whatever scale the widget has by then.
Tween Tweens::Scale(TweenOwner owner, ui::Widget& widget, glm::vec2 scale, float duration) {
    ui::Widget* w = &widget;
    return To<glm::vec2>(
        About(owner, widget), PropertyKey::Of(w, "ui.scale"), [w] { return w->rect.scale; },
        [w](glm::vec2 value) { w->rect.scale = value; }, scale, duration);
}

// Each angle is interpolated as a plain number: from 0 to 720, an eased progress of 0.5 gives 360,
// so the widget turns twice.
Tween Tweens::Rotate(TweenOwner owner, ui::Widget& widget, glm::vec3 degrees, float duration) {
    ui::Widget* w = &widget;
    return To<glm::vec3>(
        About(owner, widget), PropertyKey::Of(w, "ui.rotation"), [w] { return w->rect.rotation; },
        [w](glm::vec3 value) { w->rect.rotation = value; }, degrees, duration);
}

// Shares its key with Scale, so a punch that begins during a scale tween stops it where it is.
Tween Tweens::PunchScale(TweenOwner owner, ui::Widget& widget, glm::vec2 punch, float duration, int vibrato,
                         float elasticity) {
    ui::Widget* w = &widget;
    return Punch(
        About(owner, widget), PropertyKey::Of(w, "ui.scale"), [w] { return Lift(w->rect.scale); },
        [w](glm::vec3 value) { w->rect.scale = glm::vec2(value); }, Lift(punch), duration, vibrato,
        elasticity);
}

Tween Tweens::PunchPosition(TweenOwner owner, ui::Widget& widget, glm::vec2 punch, float duration,
                            int vibrato, float elasticity) {
    ui::Widget* w = &widget;
    return Punch(
        About(owner, widget), PropertyKey::Of(w, "ui.position"), [w] { return Lift(w->rect.position); },
        [w](glm::vec3 value) { w->rect.position = glm::vec2(value); }, Lift(punch), duration, vibrato,
        elasticity);
}

Tween Tweens::ShakePosition(TweenOwner owner, ui::Widget& widget, float duration, glm::vec2 strength,
                            int vibrato, float randomness) {
    ui::Widget* w = &widget;
    return Shake(
        About(owner, widget), PropertyKey::Of(w, "ui.position"), [w] { return Lift(w->rect.position); },
        [w](glm::vec3 value) { w->rect.position = glm::vec2(value); }, duration, Lift(strength), vibrato,
        randomness);
}

// Rotation already has three components and needs no Lift. The key is the one Rotate uses.
Tween Tweens::ShakeRotation(TweenOwner owner, ui::Widget& widget, float duration, glm::vec3 strength,
                            int vibrato, float randomness) {
    ui::Widget* w = &widget;
    return Shake(
        About(owner, widget), PropertyKey::Of(w, "ui.rotation"), [w] { return w->rect.rotation; },
        [w](glm::vec3 value) { w->rect.rotation = value; }, duration, strength, vibrato, randomness);
}

Tween Tweens::Jump(TweenOwner owner, ui::Widget& widget, glm::vec2 to, float power, int jumps,
                   float duration) {
    ui::Widget* w = &widget;
    return Jump(
        About(owner, widget), PropertyKey::Of(w, "ui.position"), [w] { return Lift(w->rect.position); },
        [w](glm::vec3 value) { w->rect.position = glm::vec2(value); }, Lift(to), power, jumps, duration);
}

// The amount is written as given, with no clamping here.
Tween Tweens::Fill(TweenOwner owner, ui::Image& image, float amount, float duration) {
    ui::Image* i = &image;
    return To<float>(
        About(owner, image), PropertyKey::Of(i, "ui.fill"), [i] { return i->fillAmount; },
        [i](float value) { i->fillAmount = value; }, amount, duration);
}

// Alpha is the fourth component and moves with the colour. This is the image's own colour,
// separate from the widget alpha that Fade changes.
Tween Tweens::Colour(TweenOwner owner, ui::Image& image, glm::vec4 colour, float duration) {
    ui::Image* i = &image;
    return To<glm::vec4>(
        About(owner, image), PropertyKey::Of(i, "ui.colour"), [i] { return i->color; },
        [i](glm::vec4 value) { i->color = value; }, colour, duration);
}

// The key name matches the image version, but keys also hold the object, so a label and an image
// do not stop each other.
Tween Tweens::Colour(TweenOwner owner, ui::Label& label, glm::vec4 colour, float duration) {
    ui::Label* l = &label;
    return To<glm::vec4>(
        About(owner, label), PropertyKey::Of(l, "ui.colour"), [l] { return l->color; },
        [l](glm::vec4 value) { l->color = value; }, colour, duration);
}

}  // namespace ombrel::engine
