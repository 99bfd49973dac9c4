#include "social/social_components.h"

#include "engine/scene/component_types.h"

namespace ombrel::social {

void RegisterSocialComponents(engine::ComponentTypes& types) {
    // Squads.
    (void)types;
    // Friends and leaderboards.
}

}  // namespace ombrel::social
