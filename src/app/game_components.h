#pragma once
// Every folder's scene components, registered by the names scene files use.

#include "engine/scene/component_types.h"

namespace ombrel::render {
class Graphics;
}
namespace ombrel::cards {
class CardPortraits;
}

namespace ombrel::app {

void RegisterGameComponents(engine::ComponentTypes& types, render::Graphics& graphics,
                            cards::CardPortraits& portraits);

}  // namespace ombrel::app
