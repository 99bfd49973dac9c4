/*
 * Passes a non-empty URL to the interface's link opener on a click, if one is set.
 */
#include "engine/ui/open_url_button.h"

#include "engine/ui/services.h"

namespace ombrel::ui {

void OpenURLButton::Clicked() {
    const UiServices* services = Services();
    if (services && services->openLink && !URL.empty()) services->openLink(URL);
}

}  // namespace ombrel::ui
