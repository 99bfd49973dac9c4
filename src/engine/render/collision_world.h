#pragma once
// The client's colliders, for what the player presses and where a drag lands: raycasts against
// boxes and spheres filtered by layer, and the closest point of a collider to a point. It knows
// nothing of the battle's own physics, which runs in the simulation.

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

#include "engine/render/camera.h"

namespace ombrel::render {

enum class ColliderShape { Box, Sphere };

struct Collider {
    ColliderShape shape = ColliderShape::Box;
    glm::mat4 transform{1};       // places the shape's centre; may turn and scale it
    glm::vec3 halfExtents{0.5f};  // box
    float radius = 0.5f;          // sphere, before the transform's scale
    int layer = 0;                // 0 to 31
};

using ColliderId = uint32_t;

struct RaycastHit {
    ColliderId collider = 0;
    glm::vec3 point{0};
    glm::vec3 normal{0};
    float distance = 0;
};

inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
constexpr uint32_t LayerMask(int layer) {
    return 1u << layer;
}

class CollisionWorld {
public:
    ColliderId Add(const Collider& collider);
    void Move(ColliderId id, const glm::mat4& transform);
    // Replaces the whole description (shape, size, layer) of a collider, keeping its id.
    void Update(ColliderId id, const Collider& collider);
    void Remove(ColliderId id);
    bool Contains(ColliderId id) const;

    // The nearest hit within `maxDistance` on a collider whose layer is in `layerMask`.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance,
                                      uint32_t layerMask = kAllLayers) const;
    // The point of the collider nearest to `point`: the point itself when it is inside.
    std::optional<glm::vec3> ClosestPoint(ColliderId id, glm::vec3 point) const;

private:
    struct Entry {
        ColliderId id;
        Collider collider;
        glm::mat4 inverse;
    };
    const Entry* Find(ColliderId id) const;

    std::vector<Entry> entries_;
    ColliderId next_ = 1;
};

}  // namespace ombrel::render
