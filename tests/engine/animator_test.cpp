/*
 * Steps an animator through a small model at sixty frames a second and checks the pose it gives
 * after each stretch of time. Three motions are driven by a flag, a float and a trigger, and two
 * clips by Play. The fixture keeps the model beside the animator built from it, and one test
 * builds a second animator on the same model to compare rates.
 */
#include "engine/render/animator.h"

#include <gtest/gtest.h>

namespace ombrel::render {
namespace {

class AnimatorTest : public ::testing::Test {
protected:
    ModelData model = ParseModel(R"(
        <model>
          <node name="leg"/><node name="wheel"/><node name="gun"/><node name="doorA"/><node name="doorB"/>
          <motion node="leg" kind="swing" axis="x" amount="30" rate="1" while="Moving"/>
          <motion node="wheel" kind="spin" axis="x" amount="90" speed="AnimationSpeed"/>
          <motion node="gun" kind="recoil" axis="z" amount="-0.2" time="0.2" on="Attack"/>
          <clip name="Open" time="0.5"><pose node="doorA" rotate="90 0 0"/></clip>
          <clip name="Drop" time="0.5"><pose node="doorB" move="0 -1 0"/></clip>
        </model>)",
                                 "test");
    Animator animator{model};

    // Node 0 is the model's root; the named nodes follow it.
    enum Node { Leg = 1, Wheel, Gun, DoorA, DoorB };
    // Gives the size of a node's turn without its direction, so a swing to either side reads as
    // positive.
    float Angle(int node) const {
        return glm::degrees(glm::angle(animator.Pose()[static_cast<size_t>(node)].rotation));
    }
    void Run(float seconds) {
        // The small margin stops a t that rounding left just short of the end from running one
        // more frame.
        for (float t = 0; t < seconds - 1e-6f; t += 1 / 60.0f)
            animator.Update(1 / 60.0f);
    }
};

TEST_F(AnimatorTest, MotionsRunWhileTheirFlagIsSetAndFadeInsteadOfJumping) {
    Run(1);
    EXPECT_NEAR(Angle(Leg), 0, 1e-3f);
    animator.SetBool("Moving", true);
    animator.Update(1 / 60.0f);
    // One frame after the flag is set the leg has hardly moved: the swing's strength grows from
    // nothing.
    EXPECT_LT(Angle(Leg), 2);
    Run(0.25f);  // a quarter cycle at full strength: the swing is near its widest
    EXPECT_GT(Angle(Leg), 20);
    animator.SetBool("Moving", false);
    Run(0.5f);
    EXPECT_NEAR(Angle(Leg), 0, 1e-3f);
}

TEST_F(AnimatorTest, FloatParametersScaleTheRate) {
    Run(0.5f);
    const float normal = Angle(Wheel);
    // 90 degrees a second for half a second, with AnimationSpeed never set and so counting as 1.
    EXPECT_NEAR(normal, 45, 0.5f);
    Animator fast(model);
    fast.SetFloat("AnimationSpeed", 2);
    for (int i = 0; i < 30; ++i)
        fast.Update(1 / 60.0f);
    // Thirty frames are the same half second, but at double speed: 90 times 2 times 0.5.
    EXPECT_NEAR(glm::degrees(glm::angle(fast.Pose()[Wheel].rotation)), 90, 0.5f);
}

TEST_F(AnimatorTest, TriggersRecoilOnceAndAreConsumed) {
    animator.SetTrigger("Attack");
    animator.Update(1 / 60.0f);
    // The kick is near its full -0.2 on the first frame and then eases back over 0.2 s, so it is
    // partly undone after the next tenth and exactly 0 once the time is up.
    EXPECT_LT(animator.Pose()[Gun].offset.z, -0.15f);
    Run(0.1f);
    const float halfway = animator.Pose()[Gun].offset.z;
    EXPECT_GT(halfway, -0.1f);
    EXPECT_LT(halfway, 0);
    Run(0.2f);
    EXPECT_EQ(animator.Pose()[Gun].offset.z, 0);
    animator.SetTrigger("Attack");
    // Withdrawn before any update has used it, so the trigger must leave no trace.
    animator.ResetTrigger("Attack");
    animator.Update(1 / 60.0f);
    EXPECT_EQ(animator.Pose()[Gun].offset.z, 0);
}

TEST_F(AnimatorTest, ClipsOnSeparateLayersPlayTogether) {
    EXPECT_FALSE(animator.Play("Fly", 0));
    EXPECT_TRUE(animator.Play("Open", 0));
    Run(0.2f);
    EXPECT_TRUE(animator.Play("Drop", 1));
    EXPECT_TRUE(animator.IsPlaying(0));
    Run(0.6f);
    // Open has had 0.8 s and Drop 0.6 s of their half second each. Both have ended, yet the doors
    // keep their final pose.
    EXPECT_FALSE(animator.IsPlaying(0));
    EXPECT_NEAR(Angle(DoorA), 90, 0.01f);
    EXPECT_NEAR(animator.Pose()[DoorB].offset.y, -1, 1e-4f);
}

}  // namespace
}  // namespace ombrel::render
