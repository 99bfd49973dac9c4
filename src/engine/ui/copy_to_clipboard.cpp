#include "engine/ui/copy_to_clipboard.h"

#include "engine/ui/label.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/services.h"

namespace ombrel::ui {
namespace {

const Label* FirstLabel(const Widget& widget) {
    for (const auto& child : widget.Children()) {
        if (const auto* label = dynamic_cast<const Label*>(child.get())) return label;
        if (const Label* deeper = FirstLabel(*child)) return deeper;
    }
    return nullptr;
}

// What the player reads: the markup of the game's own texts stays behind.
std::string Shown(const Label& label) {
    if (label.Literal()) return label.Text();
    std::string shown;
    for (const TextSpan& span : ParseRichText(label.Text()))
        shown += span.text;
    return shown;
}

}  // namespace

void CopyToClipboard::Clicked() {
    const UiServices* services = Services();
    const Label* label = FirstLabel(Owner());
    if (!services || !services->clipboard || !label) return;
    services->clipboard->SetText(Shown(*label));
    if (services->copied) services->copied();
}

}  // namespace ombrel::ui
