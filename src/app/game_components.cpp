#include "app/game_components.h"

#include "engine/render/render_components.h"
#include "meta/progression/progression_components.h"
#include "shell/shell_components.h"
#include "social/social_components.h"

namespace ombrel::app {

void RegisterGameComponents(engine::ComponentTypes& types, render::Graphics& graphics) {
    render::RegisterRenderComponents(types, graphics);
    shell::RegisterShellComponents(types);
    social::RegisterSocialComponents(types);
    progression::RegisterProgressionComponents(types);
}

}  // namespace ombrel::app
