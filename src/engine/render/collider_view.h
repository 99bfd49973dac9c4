#pragma once
// The scene component that makes its object pressable and hittable by raycasts: a box ("size",
// "center") or a sphere ("radius"), on its object's layer, following the object as it moves.

#include <optional>

#include "engine/render/collision_world.h"
#include "engine/scene/component.h"

namespace ombrel::render {

class Graphics;

class ColliderView : public engine::Component {
public:
    explicit ColliderView(Graphics& graphics) : graphics_(graphics) {}

    void Configure(const engine::Fields& fields) override;

    ColliderShape shape = ColliderShape::Box;
    glm::vec3 size{1};
    glm::vec3 center{0};
    float radius = 0.5f;

    // The point of this collider nearest to `point`, as of the last frame.
    std::optional<glm::vec3> ClosestPoint(glm::vec3 point) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    Collider Describe() const;

    Graphics& graphics_;
    std::optional<ColliderId> id_;
};

}  // namespace ombrel::render
