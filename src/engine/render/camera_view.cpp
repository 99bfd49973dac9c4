/*
 * Reads a camera's settings from scene fields and answers view questions with a Camera built from
 * the object's current pose on each call, so no cached lens can go stale when the object moves.
 * Both conversions share one aspect ratio, taken from the render target or else from the window
 * share. Enabling registers the component with Graphics, and disabling takes it out again.
 */
#include "engine/render/camera_view.h"

#include "engine/render/graphics.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"

namespace ombrel::render {

void CameraView::Configure(const engine::Fields& fields) {
    fieldOfView = fields.Float("fieldOfView", fieldOfView);
    if (fieldOfView <= 1 || fieldOfView >= 179) fields.Fail("fieldOfView must lie between 1 and 179 degrees");
    nearPlane = fields.Float("near", nearPlane);
    farPlane = fields.Float("far", farPlane);
    if (nearPlane <= 0 || farPlane <= nearPlane) fields.Fail("near must be above 0 and below far");
    depth = fields.Int("depth", depth);
    if (fields.Has("layers")) layerMask = static_cast<uint32_t>(fields.Int("layers"));
    if (fields.Has("background")) {
        const glm::vec4 c = fields.Colour("background");
        background = Color{c.r, c.g, c.b, c.a};
    }
    const glm::vec4 v = fields.Vec4("viewport", {0, 0, 1, 1});
    viewport = {v.x, v.y, v.z, v.w};
}

Camera CameraView::Lens() const {
    return {Object().Position(), Object().Rotation(), fieldOfView, nearPlane, farPlane};
}

float CameraView::Aspect(glm::ivec2 drawableSize) const {
    const glm::vec2 size =
        target != nullptr ? glm::vec2(target->Size()) : glm::vec2(drawableSize) * viewport.Size();
    // A drawable of zero height gives 1 instead of a division by zero.
    return size.y > 0 ? size.x / size.y : 1;
}

glm::vec3 CameraView::WorldToViewport(glm::vec3 world, glm::ivec2 drawableSize) const {
    return Lens().WorldToViewport(world, Aspect(drawableSize));
}

Ray CameraView::ScreenRay(glm::vec2 pixel, glm::ivec2 drawableSize) const {
    const glm::vec2 size = glm::vec2(drawableSize);
    // With a viewport covering the right half of a window 1000 pixels wide, pixel x 750 gives
    // (0.75 - 0.5) / 0.5 = 0.5, the middle.
    const glm::vec2 inViewport = (pixel / size - viewport.Min()) / viewport.Size();
    return Lens().ViewportRay(inViewport, Aspect(drawableSize));
}

void CameraView::OnEnable() {
    graphics_.Add(*this);
    registered_ = true;
}

void CameraView::OnDisable() {
    if (registered_) graphics_.Remove(*this);
    registered_ = false;
}

}  // namespace ombrel::render
