#include "meta/progression/progression_components.h"

#include "engine/scene/component_types.h"

namespace ombrel::progression {

void RegisterProgressionComponents(engine::ComponentTypes& types) {
    // One line per screen, kept in the order the screens are added.
    (void)types;
}

}  // namespace ombrel::progression
