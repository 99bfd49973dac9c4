#pragma once
// Names the rendering components for scene and template files: ModelView, CameraView,
// ParticleEffectView and ColliderView, each made with the game's Graphics.

#include "engine/render/graphics.h"
#include "engine/scene/component_types.h"

namespace ombrel::render {

void RegisterRenderComponents(engine::ComponentTypes& types, Graphics& graphics);

}  // namespace ombrel::render
