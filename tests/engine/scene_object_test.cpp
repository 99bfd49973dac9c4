/*
 * Checks how an object's local position, rotation and scale combine with its parent's, and how the
 * parent and sibling links behave. Each test builds a fresh World, creates objects in it and reads
 * the results back from them, so no state passes between tests. Poses are compared within a small
 * tolerance because the transforms run in floating point.
 */
#include "engine/scene/scene_object.h"

#include <gtest/gtest.h>

#include "engine/scene/world.h"

namespace ombrel::engine {
namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(SceneObject, AxesAreLeftHandedWithPositivePitchLookingDown) {
    World world;
    SceneObject& camera = world.Create("Camera");
    camera.SetLocalEulerAngles({0, 90, 0});
    ExpectNear(camera.Forward(), {1, 0, 0});  // yaw turns forward from z toward x
    camera.SetLocalEulerAngles({30, 0, 0});
    EXPECT_LT(camera.Forward().y, 0);
    ExpectNear(camera.Right(), {1, 0, 0});
}

TEST(SceneObject, EulerAnglesReadBackFromAnyRotation) {
    World world;
    SceneObject& object = world.Create("A");
    const glm::vec3 cases[] = {{10, 20, 30}, {-45, 170, 5}, {0, 270, 0}, {80, 0, -10}};
    for (glm::vec3 angles : cases) {
        object.SetLocalEulerAngles(angles);
        const glm::quat rotation = object.LocalRotation();
        object.SetLocalRotation(rotation);
        SceneObject& check = world.Create("B");
        check.SetLocalEulerAngles(object.LocalEulerAngles());
        // The rotations are compared, not the angles, because different Euler angles can describe
        // one rotation. q and -q are the same rotation too, hence the absolute value of the dot
        // product.
        EXPECT_NEAR(std::abs(glm::dot(check.LocalRotation(), rotation)), 1.0f, 1e-4f)
            << angles.x << " " << angles.y;
    }
}

TEST(SceneObject, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
    World world;
    SceneObject& bar = world.Create("Bar");
    bar.SetLocalPosition({100, 20, 0});
    bar.SetLocalScale({2, 2, 2});
    SceneObject& drag = world.Create("DragParent");
    drag.SetLocalPosition({-50, 0, 0});
    drag.SetLocalEulerAngles({0, 0, 90});
    SceneObject& card = world.Create("Card", &bar);
    card.SetLocalPosition({10, 0, 0});
    const glm::vec3 before = card.Position();
    // The parent's scale stretches the local offset: 100 + 2 * 10 = 120.
    ExpectNear(before, {120, 20, 0});

    // drag is both moved and turned, so keeping the world pose forces new local values on the
    // card.
    card.SetParent(&drag);
    ExpectNear(card.Position(), before);
    ExpectNear(card.LossyScale(), {2, 2, 2});
    EXPECT_EQ(card.Parent(), &drag);

    const glm::vec3 local = card.LocalPosition();
    // With false the local values are kept, and the world pose changes to fit the new parent.
    card.SetParent(&bar, false);
    ExpectNear(card.LocalPosition(), local);
    ExpectNear(card.Position(), bar.TransformPoint(local));
    EXPECT_EQ(card.Parent(), &bar);
}

TEST(SceneObject, RefusesToBecomeItsOwnAncestor) {
    World world;
    SceneObject& a = world.Create("A");
    SceneObject& b = world.Create("B", &a);
    // Accepting this would close a loop between a and b, so the call must leave both links as they
    // were.
    a.SetParent(&b);
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_EQ(b.Parent(), &a);
}

TEST(SceneObject, SiblingOrderCanBeChanged) {
    World world;
    SceneObject& list = world.Create("List");
    SceneObject& first = world.Create("First", &list);
    world.Create("Second", &list);
    SceneObject& third = world.Create("Third", &list);
    // The order goes from First, Second, Third to Third, First, Second, and after the next line to
    // Third, Second, First.
    third.SetAsFirstSibling();
    first.SetAsLastSibling();
    EXPECT_EQ(list.Child(0).Name(), "Third");
    EXPECT_EQ(list.Child(1).Name(), "Second");
    EXPECT_EQ(list.Child(2).Name(), "First");
    EXPECT_EQ(first.SiblingIndex(), 2u);
}

TEST(SceneObject, LookAtPointsForwardAtTheTarget) {
    World world;
    SceneObject& torso = world.Create("Torso");
    torso.SetLocalPosition({1, 2, 3});
    torso.LookAt({1, 2, 10});
    ExpectNear(torso.Forward(), {0, 0, 1});
    // The offset to the target is (-5, 0, 0), which normalises to (-1, 0, 0).
    torso.LookAt({-4, 2, 3});
    ExpectNear(torso.Forward(), {-1, 0, 0});
    ExpectNear(torso.Up(), {0, 1, 0});
}

}  // namespace
}  // namespace ombrel::engine
