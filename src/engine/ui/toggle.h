#pragma once
// An on/off switch: a button whose child "Checkmark" shows while it is on. Toggles that share a
// `group` name under one parent widget behave as tabs: turning one on turns the others off.

#include "engine/ui/button.h"

namespace ombrel::ui {

class Toggle : public Button {
public:
    // The element name of this kind in layout files.
    static constexpr std::string_view kKind = "toggle";
    std::string_view Kind() const override { return kKind; }
    explicit Toggle(std::string name = {});

    bool IsOn() const { return on_; }
    // Quietly sets the state when `notify` is false (a screen restoring saved settings).
    void SetOn(bool on, bool notify = true);
    std::string group;
    CallbackList<bool> onValueChanged;

    void OnClick(const PointerEvent& e) override;

protected:
    void OnLayout() override;

private:
    bool on_ = false;
};

}  // namespace ombrel::ui
