#pragma once
// The scene components of the progression menus (season pass, events, seasons, arenas, quests,
// supplies, horde and medals), registered by name for scene files. Each screen carries a "layout"
// field naming its layout under assets/ui/progression.

namespace ombrel::engine {
class ComponentTypes;
}

namespace ombrel::progression {

void RegisterProgressionComponents(engine::ComponentTypes& types);

}  // namespace ombrel::progression
