#pragma once
// Names the match client's scene components for the battle scenes and the start scene.

#include "engine/scene/component_types.h"

namespace ombrel::match {

void RegisterMatchComponents(engine::ComponentTypes& types);

}  // namespace ombrel::match
