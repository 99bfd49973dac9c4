/*
 * Holds colliders in a flat list and answers raycasts and closest-point queries by walking it. An
 * entry keeps the inverse of its transform beside the collider, so the two must change together,
 * as they do in Add, Move and Update. Box tests use that inverse to work in the box's own space,
 * while spheres take centre and radius straight from the transform.
 */
#include "engine/render/collision_world.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <limits>

namespace ombrel::render {

namespace {

// Slab test in the box's own space; the distance found there is converted back to world units.
std::optional<RaycastHit> HitBox(const Collider& c, const glm::mat4& inverse, const Ray& ray) {
    const glm::vec3 origin = glm::vec3(inverse * glm::vec4(ray.origin, 1));
    // The w of 0 keeps translation out of the direction. It is not normalised again, so t means
    // the same along the local ray as along the world ray.
    const glm::vec3 direction = glm::vec3(inverse * glm::vec4(ray.direction, 0));
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    int axis = -1;
    float side = 0;
    for (int i = 0; i < 3; ++i) {
        const float h = c.halfExtents[i];
        // A ray parallel to this pair of faces either misses or is not limited by them; dividing
        // by its component would give useless distances.
        if (std::abs(direction[i]) < 1e-9f) {
            if (origin[i] < -h || origin[i] > h) return std::nullopt;
            continue;
        }
        float t0 = (-h - origin[i]) / direction[i];
        float t1 = (h - origin[i]) / direction[i];
        float s = -1;
        // Travelling towards negative, the ray enters by the +h face, so the distances swap and
        // the normal's sign turns to 1.
        if (t0 > t1) {
            std::swap(t0, t1);
            s = 1;
        }
        // The latest entry over the three axes is the real one, and its face gives the normal.
        // From z = -5 along +z at a half extent of 0.5, enter is 4.5, leave is 5.5 and the normal
        // points to -z.
        if (t0 > enter) {
            enter = t0;
            axis = i;
            side = s;
        }
        leave = std::min(leave, t1);
    }
    if (enter > leave || leave < 0 || axis < 0) return std::nullopt;
    // An origin inside the box has a negative enter, so the hit is at the origin itself with
    // distance 0.
    const float t = std::max(enter, 0.0f);
    glm::vec3 localNormal{0};
    localNormal[axis] = side;
    RaycastHit hit;
    hit.point = glm::vec3(c.transform * glm::vec4(origin + direction * t, 1));
    // The inverse transpose keeps the normal perpendicular to its face when the scale is uneven.
    hit.normal = glm::normalize(glm::vec3(glm::transpose(inverse) * glm::vec4(localNormal, 0)));
    hit.distance = glm::distance(ray.origin, hit.point);
    return hit;
}

std::optional<RaycastHit> HitSphere(const Collider& c, const Ray& ray) {
    const glm::vec3 centre = glm::vec3(c.transform[3]);
    const float radius = c.radius * glm::length(glm::vec3(c.transform[0]));
    const glm::vec3 toCentre = ray.origin - centre;
    const float b = glm::dot(toCentre, ray.direction);
    const float k = glm::dot(toCentre, toCentre) - radius * radius;
    // This short form of the quadratic needs a unit direction. Five units from the centre of a
    // sphere of radius 1, b is -5, k is 24 and the discriminant 1, so t is 5 - 1 = 4.
    const float discriminant = b * b - k;
    if (discriminant < 0) return std::nullopt;
    float t = -b - std::sqrt(discriminant);
    // A k of 0 or less means the origin is in the sphere or on it, which counts as a hit at 0.
    // Otherwise both roots share a sign, so a sphere behind the ray fails the next test.
    if (t < 0) t = k <= 0 ? 0 : -b + std::sqrt(discriminant);
    if (t < 0) return std::nullopt;
    RaycastHit hit;
    hit.point = ray.origin + ray.direction * t;
    hit.normal =
        glm::length(hit.point - centre) > 1e-6f ? glm::normalize(hit.point - centre) : -ray.direction;
    hit.distance = t;
    return hit;
}

}  // namespace

ColliderId CollisionWorld::Add(const Collider& collider) {
    const ColliderId id = next_++;
    entries_.push_back({id, collider, glm::inverse(collider.transform)});
    return id;
}

void CollisionWorld::Move(ColliderId id, const glm::mat4& transform) {
    for (auto& e : entries_) {
        if (e.id != id) continue;
        e.collider.transform = transform;
        e.inverse = glm::inverse(transform);
    }
}

void CollisionWorld::Update(ColliderId id, const Collider& collider) {
    for (auto& e : entries_) {
        if (e.id != id) continue;
        e.collider = collider;
        e.inverse = glm::inverse(collider.transform);
    }
}

void CollisionWorld::Remove(ColliderId id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

bool CollisionWorld::Contains(ColliderId id) const {
    return Find(id) != nullptr;
}

const CollisionWorld::Entry* CollisionWorld::Find(ColliderId id) const {
    for (const auto& e : entries_) {
        if (e.id == id) return &e;
    }
    return nullptr;
}

std::optional<RaycastHit> CollisionWorld::Raycast(const Ray& ray, float maxDistance,
                                                  uint32_t layerMask) const {
    std::optional<RaycastHit> nearest;
    for (const auto& e : entries_) {
        if ((layerMask & LayerMask(e.collider.layer)) == 0) continue;
        auto hit = e.collider.shape == ColliderShape::Box ? HitBox(e.collider, e.inverse, ray)
                                                          : HitSphere(e.collider, ray);
        if (!hit || hit->distance > maxDistance) continue;
        // On equal distances the collider added earlier wins.
        if (!nearest || hit->distance < nearest->distance) {
            hit->collider = e.id;
            nearest = hit;
        }
    }
    return nearest;
}

std::optional<glm::vec3> CollisionWorld::ClosestPoint(ColliderId id, glm::vec3 point) const {
    const Entry* e = Find(id);
    if (e == nullptr) return std::nullopt;
    const Collider& c = e->collider;
    if (c.shape == ColliderShape::Box) {
        // Clamping per local axis leaves an inside point alone and pulls others to the surface:
        // (2, 0.2, 0) with half extents of 0.5 becomes (0.5, 0.2, 0).
        const glm::vec3 local =
            glm::clamp(glm::vec3(e->inverse * glm::vec4(point, 1)), -c.halfExtents, c.halfExtents);
        return glm::vec3(c.transform * glm::vec4(local, 1));
    }
    const glm::vec3 centre = glm::vec3(c.transform[3]);
    const float radius = c.radius * glm::length(glm::vec3(c.transform[0]));
    const glm::vec3 offset = point - centre;
    const float distance = glm::length(offset);
    // Returning here also keeps a point at the very centre from dividing by a zero distance.
    if (distance <= radius) return point;
    return centre + offset / distance * radius;
}

}  // namespace ombrel::render
