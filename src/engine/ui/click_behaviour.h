#pragma once
// A behaviour that does something when its button is clicked: it listens from the first time its
// widget shows until it is dropped, and finds the interface's services through its canvas.

#include "core/lifetime.h"
#include "engine/ui/widget_behaviour.h"

namespace ombrel::ui {

struct UiServices;

class ClickBehaviour : public WidgetBehaviour {
protected:
    void OnEnable() override;
    virtual void Clicked() = 0;
    // The services of the canvas the widget is on, none before it is on one.
    const UiServices* Services() const;

private:
    Lifetime life_;
    bool listening_ = false;
};

}  // namespace ombrel::ui
