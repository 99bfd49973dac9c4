#include "engine/ui/color_changer.h"

#include "engine/tween/ease.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

#include <glm/common.hpp>

namespace ombrel::ui {

ColorChanger::ColorChanger(std::vector<glm::vec4> colours, bool startsWhenShown)
    : colors(std::move(colours)), activeOnEnable(startsWhenShown) {}

void ColorChanger::TakeOwnerIfUntold() {
    if (!images.empty() || !texts.empty()) return;
    if (auto* image = dynamic_cast<Image*>(&Owner()))
        images.push_back(image);
    else if (auto* label = dynamic_cast<Label*>(&Owner()))
        texts.push_back(label);
}

void ColorChanger::ChangeColor(int color) {
    if (colors.empty()) return;
    // A colour past the list (a designer's list shorter than a caller expects) wraps round.
    const int count = static_cast<int>(colors.size());
    currentColor_ = ((color % count) + count) % count;
    cycling_ = true;
    if (!Running()) return;
    TakeOwnerIfUntold();
    target_ = colors[static_cast<std::size_t>(currentColor_)];
    imagesFrom_.clear();
    for (const Image* image : images)
        imagesFrom_.push_back(image->color);
    textsFrom_.clear();
    for (const Label* text : texts)
        textsFrom_.push_back(text->color);
    blend_ = 0;
    blendImages_ = true;
    currentColor_ = (currentColor_ + 1) % count;
    nextStep_ = kStepSeconds;
}

void ColorChanger::Stop(int color) {
    TakeOwnerIfUntold();
    blendImages_ = false;
    nextStep_ = -1;
    cycling_ = false;
    glm::vec4 still{1.0f};
    if (color != 0 && color >= 0 && color < static_cast<int>(colors.size()))
        still = colors[static_cast<std::size_t>(color)];
    for (Image* image : images)
        image->color = still;
}

void ColorChanger::OnEnable() {
    if (activeOnEnable)
        ChangeColor(1);
    else if (cycling_)
        ChangeColor(currentColor_);
}

void ColorChanger::OnDisable() {
    if (activeOnEnable) {
        Stop(0);
        return;
    }
    // Hidden, it rests; `cycling_` remembers to go on when it shows.
    nextStep_ = -1;
    blend_ = -1;
}

void ColorChanger::Blend(float t) {
    const float eased = engine::Evaluate(engine::Ease::InOutSine, t);
    if (blendImages_) {
        for (std::size_t i = 0; i < images.size() && i < imagesFrom_.size(); ++i)
            images[i]->color = glm::mix(imagesFrom_[i], target_, eased);
    }
    for (std::size_t i = 0; i < texts.size() && i < textsFrom_.size(); ++i)
        texts[i]->color = glm::mix(textsFrom_[i], target_, eased);
}

void ColorChanger::Tick(float dt) {
    if (blend_ >= 0) {
        blend_ += dt;
        Blend(glm::min(blend_ / kBlendSeconds, 1.0f));
        if (blend_ >= kBlendSeconds) blend_ = -1;
    }
    if (nextStep_ >= 0) {
        nextStep_ -= dt;
        if (nextStep_ <= 0) ChangeColor(currentColor_);
    }
}

void StartColorCycle(Widget& widget, int color) {
    if (auto* changer = FindBehaviour<ColorChanger>(widget)) changer->ChangeColor(color);
}

void StopColorCycle(Widget& widget, int color) {
    if (auto* changer = FindBehaviour<ColorChanger>(widget)) changer->Stop(color);
}

}  // namespace ombrel::ui
