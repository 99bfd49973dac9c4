/*
 * Keeps a switch's state in step with its group: a click flips a lone toggle, while a grouped one
 * can only be clicked on.
 */
#include "engine/ui/toggle.h"

namespace ombrel::ui {

Toggle::Toggle(std::string name) : Button(std::move(name)) {}

void Toggle::SetOn(bool on, bool notify) {
    if (on && !group.empty() && Parent()) {
        // The others turn off and report it before this one's state changes, so listeners hear off
        // before on.
        for (const auto& sibling : Parent()->Children()) {
            auto* other = dynamic_cast<Toggle*>(sibling.get());
            if (other && other != this && other->group == group && other->on_) other->SetOn(false, notify);
        }
    }
    if (on_ == on) return;
    on_ = on;
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::OnClick(const PointerEvent& e) {
    if (!EffectiveInteractable()) return;
    Button::OnClick(e);
    // A tab that is already chosen stays chosen.
    SetOn(group.empty() ? !on_ : true);
}

void Toggle::OnLayout() {
    if (Widget* mark = Find("Checkmark")) mark->SetActive(on_);
}

}  // namespace ombrel::ui
