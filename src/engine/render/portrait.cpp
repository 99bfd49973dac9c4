/*
 * Renders a model over a vertical colour gradient into a new render target. The gradient is drawn
 * first in 2D, then the turned model in 3D, with the camera set back by the size of the model's
 * bounds.
 */
#include "engine/render/portrait.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace ombrel::render {

namespace {

// The field of view is narrow, so the toy proportions are not stretched at the edges.
constexpr float kFieldOfView = 24;

}  // namespace

// The caller owns the result. Both sides of the size must be above zero, and no earlier target is
// bound again here.
std::unique_ptr<RenderTarget> RenderPortrait(Renderer3D& renderer3D, Renderer2D& renderer2D,
                                             const Model& model, glm::ivec2 size,
                                             const PortraitStyle& style) {
    auto target = std::make_unique<RenderTarget>(size);
    target->Bind();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    DrawList backdrop;
    const glm::vec2 canvas(size);
    backdrop.FillRect({0, 0, canvas.x, canvas.y}, CornerColors{style.backdropBottom, style.backdropBottom,
                                                               style.backdropTop, style.backdropTop});
    renderer2D.Draw(backdrop, canvas, {{0, 0}, size});

    ModelInstance instance(model);
    instance.team = style.team;
    instance.world = glm::rotate(glm::mat4(1), glm::radians(style.yaw), glm::vec3(0, 1, 0));
    instance.Update(0);
    const glm::vec3 centre = (model.data.boundsMin + model.data.boundsMax) / 2.0f;
    // The floor keeps the camera off the centre when the bounds are empty.
    const float radius = std::max(0.1f, glm::length(model.data.boundsMax - model.data.boundsMin) / 2);
    const float aspect = canvas.x / canvas.y;
    // Far enough that the bounding sphere fits both the height and the width of the picture.
    const float halfAngle = glm::radians(kFieldOfView) / 2 * std::min(1.0f, aspect);
    Camera camera;
    camera.fieldOfView = kFieldOfView;
    camera.rotation = Camera::FromEuler({style.pitch, 0, 0});
    // For radius 1 a square picture gives 1 / sin(12°) * 1.05, about 5.05; one half as wide as
    // high uses 6° and about 10.05.
    camera.position = centre - camera.Forward() * (radius / std::sin(halfAngle) * 1.05f);
    Scene3D scene;
    scene.Add(instance);
    // Clears whatever depth the backdrop left, so it cannot hide the model.
    glClear(GL_DEPTH_BUFFER_BIT);
    renderer3D.Draw(scene, camera, {{0, 0}, size});
    return target;
}

}  // namespace ombrel::render
