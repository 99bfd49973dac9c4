/*
 * Runs tweens on widgets in a virtual runtime with fixed frame times and checks the values they
 * reach. Each tween is given a component as its owner and a widget as its target, and the two can
 * end separately. The widgets live in a canvas outside the world, so runtime frames move the
 * tweens but do not free destroyed widgets.
 */
#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine_test_support.h"

namespace ombrel::engine {
namespace {

struct Screen : Component {};

TEST(WidgetTween, PopUpOpeningFadesPunchesAndFills) {
    testing::VirtualRuntime runtime;
    World& world = runtime.GetWorld();
    Screen& screen = world.Create("Settings").Add<Screen>();
    ui::Canvas canvas;
    ui::Widget& backdrop = canvas.Add<ui::Widget>("Background");
    ui::Widget& panel = canvas.Add<ui::Widget>("Panel");
    ui::Image& bar = canvas.Add<ui::Image>("Bar");
    backdrop.alpha = 0;
    bar.fillAmount = 0;
    Tweens& tweens = world.Tweening();
    tweens.Fade(screen, backdrop, 0.85f, 0.15f);
    float widest = 1;
    tweens.PunchScale(screen, panel, glm::vec2(0.12f), 0.15f).OnUpdate([&] {
        widest = std::max(widest, panel.rect.scale.x);
    });
    tweens.Fill(screen, bar, 0.5f, 0.3f).SetEase(Ease::Linear);
    tweens.Rotate(screen, panel, {0, 0, 540}, 0.3f);
    EXPECT_TRUE(tweens.IsTweening(&panel));
    // Three frames make 0.15 s: the fade is complete, and the linear fill is halfway through its
    // 0.3 s, at 0.25 of 0.5.
    runtime.Frames(3, 0.05f);
    EXPECT_NEAR(backdrop.alpha, 0.85f, 1e-5f);
    EXPECT_NEAR(bar.fillAmount, 0.25f, 1e-4f);
    runtime.Frames(4, 0.05f);
    EXPECT_GT(widest, 1.08f);
    EXPECT_EQ(panel.rect.scale, glm::vec2(1));
    EXPECT_NEAR(bar.fillAmount, 0.5f, 1e-5f);
    // The angle keeps its full turns and is not wrapped to 180.
    EXPECT_NEAR(panel.rect.rotation.z, 540, 1e-3f);
}

TEST(WidgetTween, AWidgetDestroyedMidTweenEndsItWhileItsScreenLivesOn) {
    testing::VirtualRuntime runtime;
    World& world = runtime.GetWorld();
    Screen& screen = world.Create("Chat").Add<Screen>();
    ui::Canvas canvas;
    ui::Widget& row = canvas.Add<ui::Widget>("Row");
    int completed = 0;
    world.Tweening().Move(screen, row, {0, 300}, 1).OnComplete([&] { ++completed; });
    runtime.Frames(3, 0.1f);
    row.Destroy();
    canvas.EndFrame();  // the row is freed here
    // Two more seconds run well past the tween's end at 1 s, so a tween still alive would have
    // completed by now.
    runtime.Frames(20, 0.1f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(world.Tweening().Count(), 0u);
}

}  // namespace
}  // namespace ombrel::engine
