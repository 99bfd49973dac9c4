#pragma once
// The shell's scene components by the names scene files use: the launcher and its notices, the
// loading screen, the error pop-up, the no-connection overlay, the restart, the menus' hub, the
// settings and the messaging screen.

#include "engine/scene/component_types.h"

namespace ombrel::shell {

void RegisterShellComponents(engine::ComponentTypes& types);

}  // namespace ombrel::shell
