#include "engine/ui/colour_picker.h"

#include "engine/ui/image.h"

#include <algorithm>

namespace ombrel::ui {

ColourPicker::ColourPicker(std::string name) : Widget(std::move(name)) {
    layout.kind = LayoutKind::Grid;
    layout.cell = {96.0f, 96.0f};
    layout.spacing = {12.0f, 12.0f};
}

void ColourPicker::SetColours(std::vector<glm::vec4> colours) {
    colours_ = std::move(colours);
    selected_ = std::clamp(selected_, 0, std::max(0, static_cast<int>(colours_.size()) - 1));
    Rebuild();
}

glm::vec4 ColourPicker::SelectedColour() const {
    return colours_.empty() ? glm::vec4(1.0f) : colours_[static_cast<std::size_t>(selected_)];
}

void ColourPicker::Select(int index, bool notify) {
    if (colours_.empty()) return;
    index = std::clamp(index, 0, static_cast<int>(colours_.size()) - 1);
    const bool changed = index != selected_;
    selected_ = index;
    for (std::size_t i = 0; i < ChildCount(); ++i) {
        if (Widget* ring = Child(i)->Find("Ring")) ring->SetActive(static_cast<int>(i) == selected_);
    }
    if (changed && notify) onColourChanged.Invoke(selected_);
}

void ColourPicker::Rebuild() {
    DestroyChildren();
    CollectDestroyed();
    for (std::size_t i = 0; i < colours_.size(); ++i) {
        std::unique_ptr<Widget> swatch = makeSwatch ? makeSwatch() : std::make_unique<Image>();
        swatch->SetName("Swatch" + std::to_string(i));
        if (auto* image = dynamic_cast<Image*>(swatch.get())) image->color = colours_[i];
        swatch->SetCatchesPointer(true);
        const int index = static_cast<int>(i);
        swatch->Events().click.Add(Life(), [this, index](const PointerEvent&) { Select(index); });
        Add(std::move(swatch));
    }
    Select(selected_, false);
}

}  // namespace ombrel::ui
