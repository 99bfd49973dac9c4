/*
 * Builds the camera's left-handed matrices and converts between world points and viewport
 * positions, where (0, 0) to (1, 1) spans the view.
 */
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

namespace ombrel::render {

glm::quat Camera::FromEuler(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    // Applied right to left: z first, then x, then y.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::mat4 Camera::View() const {
    return glm::lookAtLH(position, position + Forward(), Up());
}

glm::mat4 Camera::Projection(float aspect) const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearPlane, farPlane);
}

glm::vec3 Camera::WorldToViewport(glm::vec3 world, float aspect) const {
    const glm::vec4 clip = Projection(aspect) * View() * glm::vec4(world, 1);
    const float depth = glm::dot(world - position, Forward());
    // A point level with the camera has w near 0; returning the centre avoids the division.
    if (std::abs(clip.w) < 1e-6f) return {0.5f, 0.5f, depth};
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, depth};
}

Ray Camera::ViewportRay(glm::vec2 viewport, float aspect) const {
    const float tanHalf = std::tan(glm::radians(fieldOfView) / 2);
    const glm::vec2 ndc = viewport * 2.0f - 1.0f;
    // Undoes the projection at distance 1: viewport (0.5, 0.5) gives (0, 0, 1), straight ahead
    // before rotation.
    const glm::vec3 local{ndc.x * tanHalf * aspect, ndc.y * tanHalf, 1};
    return {position, glm::normalize(rotation * local)};
}

}  // namespace ombrel::render
