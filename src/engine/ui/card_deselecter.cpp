#include "engine/ui/card_deselecter.h"

#include "engine/ui/canvas.h"

namespace ombrel::ui {

void CardDeselecter::Pressed() {
    if (!Running()) return;
    const Canvas* canvas = Owner().OwningCanvas();
    if (canvas && canvas->services.deselectAll) canvas->services.deselectAll();
}

}  // namespace ombrel::ui
