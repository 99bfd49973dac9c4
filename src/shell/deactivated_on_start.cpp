/*
 * Reads a list of names from the object's fields and, when MyAwake is called, switches off what
 * each one names, trying scene objects before widgets.
 */
#include "shell/deactivated_on_start.h"

#include "core/log.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_library.h"
#include "engine/ui/screen.h"

#include <sstream>

namespace ombrel::shell {

void DeactivatedOnStart::Configure(const engine::Fields& fields) {
    // Names are split at white space, so one containing a space would count as two.
    std::istringstream names(fields.Text("deactivatedGameobjects"));
    for (std::string name; names >> name;)
        deactivatedGameobjects_.push_back(name);
}

void DeactivatedOnStart::MyAwake() {
    for (const std::string& name : deactivatedGameobjects_) {
        if (engine::SceneObject* object = Object().FindDescendant(name)) {
            object->SetActive(false);
            continue;
        }
        ui::Screen* screen = Object().Get<ui::Screen>();
        // Without a screen on this object the lookup is skipped and the name goes to the warning.
        if (ui::Widget* widget = screen ? screen->GetLayout().Root().Find(name) : nullptr) {
            widget->SetActive(false);
            continue;
        }
        log::Warning("Nothing named " + name + " to hide when the menus start");
    }
}

}  // namespace ombrel::shell
