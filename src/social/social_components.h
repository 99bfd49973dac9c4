#pragma once
// The scene components of the social page and its pop-ups, registered by name for scene files.
// The page is one frame with three tabs (squad, friends, leaderboards); each tab's screens are
// registered here with a "layout" field naming their layout under assets/ui/social.

namespace ombrel::engine {
class ComponentTypes;
}

namespace ombrel::social {

void RegisterSocialComponents(engine::ComponentTypes& types);

}  // namespace ombrel::social
