/*
 * Subscribes to the owning label's link event on the first enable that finds a label, then
 * forwards links only while running with an opener available.
 */
#include "engine/ui/open_hyperlinks.h"

#include "engine/ui/canvas.h"
#include "engine/ui/label.h"

namespace ombrel::ui {

void OpenHyperlinks::OnEnable() {
    auto* label = dynamic_cast<Label*>(&Owner());
    if (listening_ || !label) return;
    listening_ = true;
    label->onLink.Add(life_, [this, label](const std::string& link) {
        const Canvas* canvas = label->OwningCanvas();
        if (Running() && canvas && canvas->services.openLink) canvas->services.openLink(link);
    });
}

}  // namespace ombrel::ui
