#pragma once
// The battle HUD's scene components, registered by name for the battle scenes.

namespace ombrel::engine {
class ComponentTypes;
}

namespace ombrel::battleview::hud {

// Registers "GameplayGUIManager", the HUD facade whose look is "hud/Hud.xml".
void RegisterHudComponents(engine::ComponentTypes& types);

}  // namespace ombrel::battleview::hud
