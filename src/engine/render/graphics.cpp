/*
 * Keeps the registered views as bare pointers and draws the cameras from them. For each camera it
 * refills one shared scene with the models, particles and frame pieces its layer mask shows, then
 * hands that to the 3D renderer. A view must be removed before it is destroyed. Registration and
 * raycasts work without renderers.
 */
#include "engine/render/graphics.h"

#include <algorithm>

#include "engine/render/camera_view.h"
#include "engine/render/collider_view.h"
#include "engine/render/model_view.h"
#include "engine/render/particle_effect_view.h"
#include "engine/scene/scene_object.h"

namespace ombrel::render {

namespace {

template <class T>
void Erase(std::vector<T*>& list, T* item) {
    std::erase(list, item);
}

// A layer outside 0..31 has no bit in the mask, so no camera shows it.
bool Shows(uint32_t mask, int layer) {
    return layer >= 0 && layer < 32 && (mask & LayerMask(layer)) != 0;
}

// Effect sprites are small and soft; one raster size serves them all.
constexpr float kEffectSpritePixels = 64;

}  // namespace

// Members are built in the order they are declared: the atlas must come before the sprites that
// use it, and the sprites before the effects.
Graphics::Graphics(const std::filesystem::path& assets)
    : sprites_(assets / "sprites", atlas_),
      models_(assets / "models"),
      effects_(assets / "effects", sprites_) {}

Graphics::~Graphics() = default;

void Graphics::StartDrawing() {
    // Drawing() looks at the 3D renderer, which is made last, so a call that threw halfway can be
    // repeated.
    if (Drawing()) return;
    renderer2D_ = std::make_unique<Renderer2D>(atlas_);
    renderer3D_ = std::make_unique<Renderer3D>(atlas_);
}

const AtlasRegion& Graphics::EffectSprite(std::string_view name) {
    return sprites_.GetSized(name, glm::vec2(kEffectSpritePixels)).region;
}

// Duplicates are not checked: a view added twice is listed twice, and Remove drops both entries.
void Graphics::Add(ModelView& view) {
    modelViews_.push_back(&view);
}
void Graphics::Remove(ModelView& view) {
    Erase(modelViews_, &view);
}
void Graphics::Add(CameraView& camera) {
    cameras_.push_back(&camera);
}
void Graphics::Remove(CameraView& camera) {
    Erase(cameras_, &camera);
}
void Graphics::Add(ParticleEffectView& effect) {
    particleViews_.push_back(&effect);
}
void Graphics::Remove(ParticleEffectView& effect) {
    Erase(particleViews_, &effect);
}
void Graphics::Add(ColliderView& collider, ColliderId id) {
    colliders_[id] = &collider;
}

void Graphics::Remove(ColliderId id) {
    colliders_.erase(id);
    collisions_.Remove(id);
}

std::optional<SceneHit> Graphics::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask) const {
    const auto hit = collisions_.Raycast(ray, maxDistance, layerMask);
    if (!hit) return std::nullopt;
    const auto owner = colliders_.find(hit->collider);
    // A hit on a collider without a registered view is still returned, with a null object.
    return SceneHit{owner != colliders_.end() ? &owner->second->Object() : nullptr, *hit};
}

void Graphics::DrawCameras(glm::ivec2 drawableSize) {
    stats_ = {};
    if (Drawing()) {
        // Sorts a copy, so the list keeps registration order; the stable sort then keeps that
        // order among cameras of equal depth.
        std::vector<CameraView*> order = cameras_;
        std::stable_sort(order.begin(), order.end(),
                         [](const CameraView* a, const CameraView* b) { return a->depth < b->depth; });
        for (CameraView* camera : order)
            DrawCamera(*camera, drawableSize);
        // The last camera may have left its own target bound.
        RenderTarget::BindWindow(drawableSize);
    }
    // Runs without renderers too, or the pieces would pile up in a headless game.
    DropFrameEffects();
}

void Graphics::DropFrameEffects() {
    // Empties the lists but keeps the map entries, so references from FrameEffects stay valid.
    for (auto& [layer, list] : frameEffects_)
        list.Clear();
}

void Graphics::DrawCamera(CameraView& camera, glm::ivec2 drawableSize) {
    scene_.Clear();
    scene_.background = camera.background;
    for (ModelView* view : modelViews_) {
        if (!view->HasModel() || !Shows(camera.layerMask, view->Object().Layer())) continue;
        // Must come before Instance() is read; views this camera does not show are skipped.
        view->CatchUp();
        scene_.Add(view->Instance());
    }
    for (const ParticleEffectView* effect : particleViews_) {
        if (Shows(camera.layerMask, effect->Layer())) effect->AppendTo(scene_.effects);
    }
    for (const auto& [layer, list] : frameEffects_) {
        if (!Shows(camera.layerMask, layer)) continue;
        // The frame's own pieces join the camera's effect list as they are.
        scene_.effects.Append(list);
    }
    Viewport viewport;
    if (camera.target != nullptr) {
        camera.target->Bind();
        viewport = {{0, 0}, camera.target->Size()};
    } else {
        RenderTarget::BindWindow(drawableSize);
        const glm::vec2 size(drawableSize);
        // The camera's viewport is a fraction of the window, and the conversion drops the
        // remainder: 0.5 of 1281 pixels is 640.
        viewport = {glm::ivec2(camera.viewport.Min() * size), glm::ivec2(camera.viewport.Size() * size)};
    }
    renderer3D_->Draw(scene_, camera.Lens(), viewport);
    // Added up over the cameras, since DrawCameras resets the totals once per frame.
    stats_.drawCalls += renderer3D_->Stats().drawCalls;
    stats_.triangles += renderer3D_->Stats().triangles;
}

}  // namespace ombrel::render
