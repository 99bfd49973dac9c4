/*
 * Pins down the camera's sign conventions and checks that its two projections undo each other.
 * Viewport points run from 0 to 1 with the centre at 0.5, x growing to the right and y upwards,
 * and the third component is the depth in front of the camera. Code that aims the camera or picks
 * with rays relies on these signs.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

namespace ombrel::render {
namespace {

TEST(CameraTest, PositivePitchLooksDownAndPositiveYawTurnsRight) {
    // Looking 35 degrees down gives a y of -sin 35, about -0.57.
    EXPECT_LT(Camera{.rotation = Camera::FromEuler({35, 0, 0})}.Forward().y, -0.5f);
    EXPECT_GT(Camera{.rotation = Camera::FromEuler({0, 30, 0})}.Forward().x, 0.4f);
    // The battle pose: from (0, 48.91, -49.71) at pitch 45.71 the camera aims near (0, 0, -2).
    Camera battle{.position = {0, 48.91f, -49.71f}, .rotation = Camera::FromEuler({45.71f, 0, 0})};
    const glm::vec3 f = battle.Forward();
    // How far along the view the ground plane y = 0 is met.
    const float t = -battle.position.y / f.y;
    EXPECT_NEAR(battle.position.z + f.z * t, -2, 0.1f);
}

TEST(CameraTest, WorldToViewportAndViewportRaysAgree) {
    Camera camera{.position = {1, 10, -10}, .rotation = Camera::FromEuler({40, 15, 0}), .fieldOfView = 25};
    const float aspect = 16.0f / 9.0f;
    const glm::vec3 centre = camera.WorldToViewport(camera.position + camera.Forward() * 7.0f, aspect);
    EXPECT_NEAR(centre.x, 0.5f, 1e-4f);
    EXPECT_NEAR(centre.y, 0.5f, 1e-4f);
    // Depth is measured along the view in world units, so 7 units ahead reads as 7.
    EXPECT_NEAR(centre.z, 7, 1e-4f);
    struct Case {
        glm::vec2 viewport;
    };
    for (const Case& c : {Case{{0, 0}}, Case{{1, 1}}, Case{{0.25f, 0.8f}}}) {
        const Ray ray = camera.ViewportRay(c.viewport, aspect);
        // The distance of 12 is arbitrary: every point along the ray must fall on the viewport
        // point it was cast through.
        const glm::vec3 back = camera.WorldToViewport(ray.origin + ray.direction * 12.0f, aspect);
        EXPECT_NEAR(back.x, c.viewport.x, 1e-4f);
        EXPECT_NEAR(back.y, c.viewport.y, 1e-4f);
    }
    // To the camera's right and above shows right and up; behind it has negative depth.
    const glm::vec3 right = camera.rotation * glm::vec3(1, 0, 0);
    EXPECT_GT(camera.WorldToViewport(camera.position + camera.Forward() * 5.0f + right, aspect).x, 0.5f);
    EXPECT_GT(camera.WorldToViewport(camera.position + camera.Forward() * 5.0f + camera.Up(), aspect).y,
              0.5f);
    EXPECT_LT(camera.WorldToViewport(camera.position - camera.Forward(), aspect).z, 0);
}

}  // namespace
}  // namespace ombrel::render
