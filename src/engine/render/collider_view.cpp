/*
 * Keeps one collision entry in step with a scene object: enabling adds it and keeps its id, late
 * updates replace its description, and disabling hands the id back to Graphics. The id is empty
 * outside that span, so queries and updates test it first.
 */
#include "engine/render/collider_view.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/graphics.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"

namespace ombrel::render {

void ColliderView::Configure(const engine::Fields& fields) {
    if (fields.Has("radius")) {
        shape = ColliderShape::Sphere;
        radius = fields.Float("radius");
        if (radius <= 0) fields.Fail("radius must be above 0");
    }
    size = fields.Vec3("size", size);
    center = fields.Vec3("center", center);
    if (size.x <= 0 || size.y <= 0 || size.z <= 0) fields.Fail("size must be above 0 on every axis");
}

Collider ColliderView::Describe() const {
    Collider c;
    c.shape = shape;
    // The offset applies in the object's own space, before its rotation and scale: a center of (0,
    // 1, 0) under a scale of 2 lands 2 units along the object's up axis.
    c.transform = glm::translate(Object().WorldMatrix(), center);
    c.halfExtents = size / 2.0f;
    c.radius = radius;
    c.layer = Object().Layer();
    return c;
}

std::optional<glm::vec3> ColliderView::ClosestPoint(glm::vec3 point) const {
    if (!id_) return std::nullopt;
    return graphics_.Collisions().ClosestPoint(*id_, point);
}

void ColliderView::OnEnable() {
    id_ = graphics_.Collisions().Add(Describe());
    graphics_.Add(*this, *id_);
}

void ColliderView::OnDisable() {
    if (!id_) return;
    graphics_.Remove(*id_);
    id_.reset();
}

void ColliderView::OnLateUpdate() {
    if (!id_) return;
    // Described afresh, so a change of layer or size takes effect as well as a move.
    graphics_.Collisions().Update(*id_, Describe());
}

}  // namespace ombrel::render
