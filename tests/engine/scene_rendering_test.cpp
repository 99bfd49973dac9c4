/*
 * Draws small scenes off screen and judges them by the pixels, and checks colliders and the
 * registration of rendering components by name. The fixture puts one camera in a world and points
 * it at a 96 by 64 render target. A test changes objects, runs frames so that the views pick up
 * the change, then calls DrawCameras and measures the picture with Covered. Raycasts follow the
 * same order, with a frame between the change and the query.
 */
#include <gtest/gtest.h>

#include "engine/render/camera_view.h"
#include "engine/render/collider_view.h"
#include "engine/render/graphics.h"
#include "engine/render/model_view.h"
#include "engine/render/particle_effect_view.h"
#include "engine/render/render_components.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "engine_test_support.h"
#include "gl_fixture.h"

namespace ombrel::render {
namespace {

// Members are built in the order they are declared, and later ones use earlier ones: the camera
// needs its object and graphics, and the object needs the world that runtime provides. Destruction
// runs backwards, so runtime goes before the graphics its components were given.
class SceneRenderingTest : public ::testing::Test {
protected:
    SceneRenderingTest() {
        graphics.StartDrawing();
        world.CreateScene("Stage");
        cameraObject.SetPosition({0, 3, -8});
        cameraObject.SetEulerAngles({20, 0, 0});
        camera.fieldOfView = 35;
        camera.background = Color::FromHex("#1B2A55");
        camera.target = &target;
    }

    // Share of pixels not of the background colour.
    double Covered() {
        const Image image = target.Read();
        // The background is dereferenced unchecked, so a test that clears it must not call this.
        const Color bg = *camera.background;
        int covered = 0;
        for (int y = 0; y < image.Height(); ++y) {
            for (int x = 0; x < image.Width(); ++x) {
                const Color c = image.At(x, y);
                // The comparison applies to the whole sum and adds 1 or 0. The threshold keeps
                // slight rounding in the picture from counting as coverage.
                covered += std::abs(c.r - bg.r) + std::abs(c.g - bg.g) + std::abs(c.b - bg.b) > 0.05f;
            }
        }
        return static_cast<double>(covered) / (image.Width() * image.Height());
    }

    Window& window = testing::TestWindow();
    Graphics graphics{OMBREL_ASSET_DIR};
    engine::testing::VirtualRuntime runtime;
    engine::World& world = runtime.GetWorld();
    RenderTarget target{{96, 64}};
    engine::SceneObject& cameraObject = world.Create("Camera");
    CameraView& camera = cameraObject.Add<CameraView>(graphics);
};

TEST_F(SceneRenderingTest, ModelViewsFollowTheirObjectsAndTheCamerasLayers) {
    engine::SceneObject& unit = world.Create("Unit");
    ModelView& view = unit.Add<ModelView>(graphics, "robots/tank");
    view.GetAnimator().SetBool("Moving", true);
    runtime.Frames(2);
    graphics.DrawCameras(window.DrawableSize());
    const double shown = Covered();
    // 2 percent of 96 * 64 = 6144 pixels means that at least 123 must differ from the background.
    EXPECT_GT(shown, 0.02);
    EXPECT_EQ(graphics.Stats().drawCalls, 2);  // the tank and the shadows

    unit.SetLayer(5);  // a layer the camera does not show
    // The complement shows every layer but 5.
    camera.layerMask = ~LayerMask(5);
    runtime.Frames(1);
    graphics.DrawCameras(window.DrawableSize());
    EXPECT_EQ(Covered(), 0);

    // Back on a layer the camera shows, so only being inactive can keep the unit out of the
    // picture.
    unit.SetLayer(0);
    unit.SetActive(false);
    runtime.Frames(1);
    graphics.DrawCameras(window.DrawableSize());
    EXPECT_EQ(Covered(), 0);

    unit.SetActive(true);
    unit.SetPosition({40, 0, 0});  // well out of sight
    runtime.Frames(1);
    graphics.DrawCameras(window.DrawableSize());
    EXPECT_EQ(Covered(), 0);
    // The lookup can come back empty, so the test stops here rather than dereference nothing
    // below.
    ASSERT_TRUE(view.Node("muzzle"));
    // Nodes have to follow the object even while it is out of view: the unit stands at x = 40, so
    // its muzzle must be near there.
    EXPECT_GT(view.NodePosition(*view.Node("muzzle")).x, 39);
}

TEST_F(SceneRenderingTest, EffectsPlayOnEnableAndEndByThemselves) {
    engine::SceneObject& blast = world.Create("Blast");
    blast.SetPosition({0, 1, 0});
    ParticleEffectView& effect = blast.Add<ParticleEffectView>(graphics, "FX_BlueDeadExplosion");
    runtime.Frames(3);
    EXPECT_TRUE(effect.IsPlaying());
    graphics.DrawCameras(window.DrawableSize());
    EXPECT_GT(Covered(), 0.02);
    runtime.Play(3);
    EXPECT_FALSE(effect.IsPlaying());
    effect.Restart();
    runtime.Frames(1);
    EXPECT_TRUE(effect.IsPlaying());
}

TEST_F(SceneRenderingTest, RaycastsFindTheObjectsOfColliders) {
    engine::SceneObject& button = world.Create("TurretButton");
    button.SetPosition({2, 0, 0});
    button.SetLayer(9);
    ColliderView& collider = button.Add<ColliderView>(graphics);
    collider.size = {1, 1, 1};
    runtime.Frames(1);
    const Ray down{{2, 10, 0}, {0, -1, 0}};
    const auto hit = graphics.Raycast(down, 100, LayerMask(9));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &button);
    // A box of height 1 centred on y = 0 has its top face at 0.5, where the downward ray enters.
    EXPECT_NEAR(hit->hit.point.y, 0.5f, 1e-4f);
    EXPECT_FALSE(graphics.Raycast(down, 100, LayerMask(3)));
    button.SetPosition({-2, 0, 0});
    runtime.Frames(1);
    // The ray still points down at x = 2, but the box has moved to x = -2.
    EXPECT_FALSE(graphics.Raycast(down, 100));
    EXPECT_EQ(collider.ClosestPoint({-2, 5, 0}), glm::vec3(-2, 0.5f, 0));
    button.Destroy();
    runtime.Frames(1);
    // This ray is aimed at the button's last position, so only its removal explains the miss.
    EXPECT_FALSE(graphics.Raycast({{-2, 10, 0}, {0, -1, 0}}, 100));
}

TEST_F(SceneRenderingTest, ScenesNameTheRenderingComponents) {
    engine::ComponentTypes types;
    RegisterRenderComponents(types, graphics);
    for (const char* name : {"ModelView", "CameraView", "ParticleEffectView", "ColliderView"}) {
        EXPECT_TRUE(types.Has(name)) << name;
    }
    auto made = types.Make("ModelView");
    // The model name leads to no model, and the error has to surface in Configure, not later when
    // drawing.
    engine::Fields bad("scenes/Arena0.xml", 12, {{"model", "robots/none"}});
    EXPECT_THROW(made->Configure(bad), std::exception);
}

}  // namespace
}  // namespace ombrel::render
