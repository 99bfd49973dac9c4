#pragma once
// Names the battle view's components for scene and template files: the entity-view updater and
// the event handlers, the unit, turret and trigger views with their canvases and weapons, the
// spells, drop pods and effects, the camera, the bases and the board's orientation, the small
// animators and the unit viewer. The game installs BattleContext::Current() beside this.

#include "engine/scene/component_types.h"

namespace ombrel::battleview {

void RegisterBattleViewComponents(engine::ComponentTypes& types);

}  // namespace ombrel::battleview
