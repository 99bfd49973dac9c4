/*
 * Checks rays and closest-point queries against a few boxes and spheres whose answers can be
 * worked out by hand. Add hands out the id that later moves, removes or queries a collider, and a
 * ray reports the nearest hit among the layers in its mask. The cases also cover a ray that starts
 * inside a box, a scaled sphere and an id that names nothing.
 */
#include "engine/render/collision_world.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace ombrel::render {
namespace {

TEST(CollisionWorldTest, RaysHitTheNearestColliderOnTheAskedLayers) {
    CollisionWorld world;
    Collider ground;
    // Half a unit down with a half height of 0.5 puts the top face at y = 0.
    ground.transform = glm::translate(glm::mat4(1), glm::vec3(0, -0.5f, 0));
    ground.halfExtents = {20, 0.5f, 10};
    ground.layer = 8;
    const ColliderId groundId = world.Add(ground);
    Collider button;
    button.shape = ColliderShape::Sphere;
    button.transform = glm::translate(glm::mat4(1), glm::vec3(3, 1, 0));
    button.radius = 1;
    button.layer = 5;
    const ColliderId buttonId = world.Add(button);

    // Falls from y = 10 through the ball, whose top is at y = 2, onto the ground at 0: distances 8
    // and 10.
    const Ray down{{3, 10, 0}, {0, -1, 0}};
    struct Case {
        uint32_t mask;
        float maxDistance;
        std::optional<ColliderId> expected;
        float distance;
    };
    const Case cases[] = {
        {kAllLayers, 100, buttonId, 8},
        {LayerMask(8), 100, groundId, 10},
        {LayerMask(8), 9, std::nullopt, 0},
        {LayerMask(2), 100, std::nullopt, 0},
    };
    for (const auto& c : cases) {
        const auto hit = world.Raycast(down, c.maxDistance, c.mask);
        ASSERT_EQ(hit.has_value(), c.expected.has_value()) << c.mask;
        // An expected miss leaves no hit to look into.
        if (!hit) continue;
        EXPECT_EQ(hit->collider, *c.expected);
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
        // Both surfaces are met from straight above, so each normal points up.
        EXPECT_NEAR(hit->normal.y, 1, 1e-4f);
    }
    world.Remove(buttonId);
    // With the ball gone, the same ray over all layers falls through to the ground.
    EXPECT_EQ(world.Raycast(down, 100)->collider, groundId);
}

TEST(CollisionWorldTest, TurnedBoxesAndRaysFromInside) {
    CollisionWorld world;
    Collider box;
    box.transform = glm::rotate(glm::translate(glm::mat4(1), glm::vec3(0, 0, 10)), glm::radians(45.0f),
                                glm::vec3(0, 1, 0));
    box.halfExtents = glm::vec3(1);
    const ColliderId id = world.Add(box);
    const auto hit = world.Raycast({{0, 0, 0}, {0, 0, 1}}, 100);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 10 - std::sqrt(2.0f), 1e-4f);  // meets the turned box at its corner
    const auto inside = world.Raycast({{0, 0, 10}, {1, 0, 0}}, 100);
    ASSERT_TRUE(inside);
    // A ray that begins inside a box hits it at once, at distance 0, rather than at the far wall.
    EXPECT_NEAR(inside->distance, 0, 1e-5f);
    // The new transform replaces the old one, turn included, and puts the box 50 units to the side
    // of the ray.
    world.Move(id, glm::translate(glm::mat4(1), glm::vec3(50, 0, 0)));
    EXPECT_FALSE(world.Raycast({{0, 0, 0}, {0, 0, 1}}, 100));
}

TEST(CollisionWorldTest, ClosestPointsOnBoxesAndSpheres) {
    CollisionWorld world;
    Collider box;
    box.halfExtents = {2, 1, 1};
    const ColliderId boxId = world.Add(box);
    Collider ball;
    ball.shape = ColliderShape::Sphere;
    // The scale of 2 applies to the radius too, so the ball reaches 2 units from its centre in the
    // world.
    ball.transform = glm::scale(glm::translate(glm::mat4(1), glm::vec3(10, 0, 0)), glm::vec3(2));
    ball.radius = 1;
    const ColliderId ballId = world.Add(ball);
    // Each axis is clamped to the box by itself: 5 becomes 2, 3 becomes 1 and 0 stays.
    EXPECT_EQ(world.ClosestPoint(boxId, {5, 3, 0}), glm::vec3(2, 1, 0));
    // A point already inside the box is its own closest point.
    EXPECT_EQ(world.ClosestPoint(boxId, {0.5f, 0, 0}), glm::vec3(0.5f, 0, 0));
    EXPECT_EQ(world.ClosestPoint(ballId, {10, 6, 0}), glm::vec3(10, 2, 0));
    // An id that belongs to no collider gives an empty result instead of failing.
    EXPECT_FALSE(world.ClosestPoint(99, {0, 0, 0}));
}

}  // namespace
}  // namespace ombrel::render
