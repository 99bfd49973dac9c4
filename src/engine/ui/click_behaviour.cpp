#include "engine/ui/click_behaviour.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"

namespace ombrel::ui {

void ClickBehaviour::OnEnable() {
    if (listening_) return;
    auto* button = dynamic_cast<Button*>(&Owner());
    if (!button) return;
    listening_ = true;
    button->onClick.Add(life_, [this] {
        if (Running()) Clicked();
    });
}

const UiServices* ClickBehaviour::Services() const {
    const Canvas* canvas = Owner().OwningCanvas();
    return canvas ? &canvas->services : nullptr;
}

}  // namespace ombrel::ui
