#pragma once
// The rendering side of a running game: the shared atlas and the libraries of sprites, models and
// effects, the client colliders, and the renderers once a window exists. The scene components
// (model views, cameras, effects, colliders) register here while they are enabled, and each
// camera draws what its layers show.
//
// Without a window it stays headless: models, effects and colliders still load and update, so the
// journey driver plays at full speed, and nothing is drawn.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/collision_world.h"
#include "engine/render/model_library.h"
#include "engine/render/particle_effect.h"
#include "engine/render/renderer_2d.h"
#include "engine/render/renderer_3d.h"
#include "engine/render/sprite_library.h"
#include "engine/render/texture_atlas.h"

namespace ombrel::engine {
class SceneObject;
}

namespace ombrel::render {

class CameraView;
class ColliderView;
class ModelView;
class ParticleEffectView;

struct SceneHit {
    engine::SceneObject* object = nullptr;
    RaycastHit hit;
};

class Graphics {
public:
    // `assets` holds sprites/, models/ and effects/.
    explicit Graphics(const std::filesystem::path& assets);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // Makes the renderers; needs the window's GL context to be current.
    void StartDrawing();
    bool Drawing() const { return renderer3D_ != nullptr; }

    TextureAtlas& Atlas() { return atlas_; }
    SpriteLibrary& Sprites() { return sprites_; }
    ModelLibrary& Models() { return models_; }
    EffectLibrary& Effects() { return effects_; }
    CollisionWorld& Collisions() { return collisions_; }
    Renderer2D* Interface() { return renderer2D_.get(); }
    Renderer3D* Scenes() { return renderer3D_.get(); }

    // Pieces drawn this frame only (beams, trails, markers), by the layer that shows them.
    EffectList& FrameEffects(int layer = 0) { return frameEffects_[layer]; }
    // A sprite for the effects that views draw themselves.
    const AtlasRegion& EffectSprite(std::string_view name);

    // The nearest collider hit, with the scene object it belongs to.
    std::optional<SceneHit> Raycast(const Ray& ray, float maxDistance, uint32_t layerMask = kAllLayers) const;

    // Draws every enabled camera, lowest depth first, into its target or its part of the window;
    // then forgets this frame's pieces.
    void DrawCameras(glm::ivec2 drawableSize);
    // Forgets this frame's pieces without drawing them, so that a frame that was not drawn leaves
    // none to the next one that is.
    void DropFrameEffects();
    const RenderStats& Stats() const { return stats_; }

    void Add(ModelView& view);
    void Remove(ModelView& view);
    void Add(CameraView& camera);
    void Remove(CameraView& camera);
    void Add(ParticleEffectView& effect);
    void Remove(ParticleEffectView& effect);
    void Add(ColliderView& collider, ColliderId id);
    void Remove(ColliderId id);

private:
    void DrawCamera(CameraView& camera, glm::ivec2 drawableSize);

    TextureAtlas atlas_;
    SpriteLibrary sprites_;
    ModelLibrary models_;
    EffectLibrary effects_;
    CollisionWorld collisions_;
    std::unique_ptr<Renderer2D> renderer2D_;
    std::unique_ptr<Renderer3D> renderer3D_;
    std::vector<ModelView*> modelViews_;
    std::vector<CameraView*> cameras_;
    std::vector<ParticleEffectView*> particleViews_;
    std::map<ColliderId, ColliderView*> colliders_;
    std::map<int, EffectList> frameEffects_;
    Scene3D scene_;
    RenderStats stats_;
};

}  // namespace ombrel::render
