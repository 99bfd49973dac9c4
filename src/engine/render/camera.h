#pragma once
// A perspective camera in the game's world: left-handed, y up, x right, z forward. Its rotation
// is an ordinary quaternion, so a positive pitch (about x) looks down and a positive yaw (about y)
// turns right. The field of view is vertical, in degrees.

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

namespace ombrel::render {

struct Ray {
    glm::vec3 origin{0};
    glm::vec3 direction{0, 0, 1};  // unit length
};

struct Camera {
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    float fieldOfView = 60;
    float nearPlane = 0.3f;
    float farPlane = 500;

    // Pitch, yaw and roll in degrees, applied roll first, then pitch, then yaw.
    static glm::quat FromEuler(glm::vec3 degrees);

    glm::vec3 Forward() const { return rotation * glm::vec3(0, 0, 1); }
    glm::vec3 Up() const { return rotation * glm::vec3(0, 1, 0); }
    glm::mat4 View() const;
    glm::mat4 Projection(float aspect) const;

    // A world point as a viewport point: x and y from 0 at the bottom-left to 1 at the top-right,
    // z its distance in front of the camera (negative behind it).
    glm::vec3 WorldToViewport(glm::vec3 world, float aspect) const;
    // The ray from the camera through a viewport point (0..1, bottom-left origin).
    Ray ViewportRay(glm::vec2 viewport, float aspect) const;
};

}  // namespace ombrel::render
