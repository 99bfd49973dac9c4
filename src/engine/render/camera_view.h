#pragma once
// The scene component that looks at the world: vertical field of view, clip planes, the layers it
// shows and where it draws (a part of the window, or a render target for a 3D stage inside a
// panel). Its pose is its object's. Pointer positions map to rays with origin at the bottom-left.

#include <optional>

#include "engine/render/camera.h"
#include "engine/render/collision_world.h"
#include "engine/render/color.h"
#include "engine/render/render_target.h"
#include "engine/scene/component.h"

namespace ombrel::render {

class Graphics;

class CameraView : public engine::Component {
public:
    explicit CameraView(Graphics& graphics) : graphics_(graphics) {}

    void Configure(const engine::Fields& fields) override;

    float fieldOfView = 60;
    float nearPlane = 0.3f;
    float farPlane = 500;
    int depth = 0;                    // lower draws first
    uint32_t layerMask = kAllLayers;  // the layers of the objects it shows
    std::optional<Color> background;  // clears what it draws into when set
    Rect viewport{0, 0, 1, 1};        // share of the window it fills
    RenderTarget* target = nullptr;   // draws there instead of the window when set

    // The camera as of now: its object's pose with this component's lens.
    Camera Lens() const;
    float Aspect(glm::ivec2 drawableSize) const;
    glm::vec3 WorldToViewport(glm::vec3 world, glm::ivec2 drawableSize) const;
    // The ray through a pointer position in pixels (origin bottom-left).
    Ray ScreenRay(glm::vec2 pixel, glm::ivec2 drawableSize) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Graphics& graphics_;
    bool registered_ = false;
};

}  // namespace ombrel::render
