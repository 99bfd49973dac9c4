/*
 * Binds the component name to its class, so that battle scenes can ask for the HUD by name.
 */
#include "battleview/hud/hud_components.h"

#include "battleview/hud/gameplay_gui_manager.h"
#include "engine/scene/component_types.h"

namespace ombrel::battleview::hud {

void RegisterHudComponents(engine::ComponentTypes& types) {
    types.Register<GameplayGUIManager>("GameplayGUIManager");
}

}  // namespace ombrel::battleview::hud
