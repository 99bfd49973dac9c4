/*
 * Ties each component type name to a factory that builds the matching view on the heap around one
 * shared Graphics.
 */
#include "engine/render/render_components.h"

#include "engine/render/camera_view.h"
#include "engine/render/collider_view.h"
#include "engine/render/model_view.h"
#include "engine/render/particle_effect_view.h"

namespace ombrel::render {

void RegisterRenderComponents(engine::ComponentTypes& types, Graphics& graphics) {
    // The factories hold this pointer, not a copy, so the Graphics must outlive them all.
    Graphics* g = &graphics;
    types.Register("ModelView", [g] { return std::make_unique<ModelView>(*g); });
    types.Register("CameraView", [g] { return std::make_unique<CameraView>(*g); });
    types.Register("ParticleEffectView", [g] { return std::make_unique<ParticleEffectView>(*g); });
    types.Register("ColliderView", [g] { return std::make_unique<ColliderView>(*g); });
}

}  // namespace ombrel::render
