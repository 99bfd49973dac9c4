#include "engine/render/renderer_3d.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/render_target.h"
#include "gl_fixture.h"

namespace ombrel::render {
namespace {

class Renderer3DTest : public ::testing::Test {
protected:
    Image Draw(Scene3D& scene, const Camera& camera, glm::ivec2 size) {
        RenderTarget target(size);
        target.Bind();
        renderer.Draw(scene, camera, {{0, 0}, size});
        Image image = target.Read();
        RenderTarget::BindWindow(window.DrawableSize());
        return image;
    }

    static Camera LookingAt(glm::vec3 target, float distance, float pitch, float yaw, float fov = 30) {
        Camera camera;
        camera.rotation = Camera::FromEuler({pitch, yaw, 0});
        camera.position = target - camera.Forward() * distance;
        camera.fieldOfView = fov;
        return camera;
    }

    Window& window = testing::TestWindow();
    TextureAtlas atlas;
    Renderer3D renderer{atlas};
    ModelLibrary models{std::filesystem::path(OMBREL_ASSET_DIR) / "models"};
};

TEST_F(Renderer3DTest, SampleRobotsLitInTheirTeamColours) {
    const char* names[] = {"robots/runner", "robots/sniper", "robots/tank"};
    std::vector<std::unique_ptr<ModelInstance>> robots;
    Scene3D scene;
    scene.background = Color::FromHex("#5E7A4C");
    for (int i = 0; i < 3; ++i) {
        auto robot = std::make_unique<ModelInstance>(models.Get(names[i]));
        robot->world = glm::translate(glm::mat4(1), glm::vec3(-2.2f + 2.2f * i, 0, 0)) *
                       glm::rotate(glm::mat4(1), glm::radians(150.0f), glm::vec3(0, 1, 0));
        robot->team = i == 1 ? Color::FromHex("#FF4B4B").value() : Color::FromHex("#2F9BFF").value();
        robot->GetAnimator().SetBool("Moving", true);
        robot->Update(0.3f);
        scene.Add(*robot);
        robots.push_back(std::move(robot));
    }
    const Camera camera = LookingAt({0, 0.6f, 0}, 11, 30, 0);
    const Image image = Draw(scene, camera, {640, 360});
    if (auto folder = testing::ScreenshotFolder()) image.SavePng(*folder / "robots.png");
    EXPECT_EQ(renderer.Stats().drawCalls, 3 + 1);
}

// Counts pixels whose colour leans strongly to one channel.
struct Tally {
    int red = 0, blue = 0, background = 0;
};

Tally Count(const Image& image, Color background) {
    Tally t;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const Color c = image.At(x, y);
            t.red += c.r > 0.6f && c.g < 0.4f && c.b < 0.4f;
            t.blue += c.b > 0.95f && c.b - c.r > 0.2f;
            t.background += std::abs(c.r - background.r) < 0.02f && std::abs(c.g - background.g) < 0.02f &&
                            std::abs(c.b - background.b) < 0.02f;
        }
    }
    return t;
}

TEST_F(Renderer3DTest, TeamTrimHitFlashAndFadeComeFromTheInstance) {
    const Color grass = Color::FromHex("#5E7A4C").value();
    ModelInstance tank(models.Get("robots/tank"));
    tank.world = glm::rotate(glm::mat4(1), glm::radians(150.0f), glm::vec3(0, 1, 0));
    tank.team = Color::FromHex("#FF4B4B").value();
    tank.Update(0);
    Scene3D scene;
    scene.background = grass;
    scene.Add(tank);
    const Camera camera = LookingAt({0, 0.4f, 0}, 6, 35, 0);

    const Image opaque = Draw(scene, camera, {160, 120});
    const Tally red = Count(opaque, grass);
    EXPECT_GT(red.red, 40);
    EXPECT_EQ(red.blue, 0);

    tank.GetMaterial().SetColor("_Hitcolor", {0.9f, 0.9f, 200, 1});  // the own side's hit flash
    const Tally flash = Count(Draw(scene, camera, {160, 120}), grass);
    EXPECT_GT(flash.blue, red.red * 3);

    tank.GetMaterial().SetColor("_Hitcolor", colors::White);
    tank.GetMaterial().SetColor("_Color", colors::White.WithAlpha(0.5f));
    const Image faded = Draw(scene, camera, {160, 120});
    EXPECT_LT(Count(faded, grass).red, red.red / 4);  // half the trim's red over green
    auto distance = [&](Color c) { return std::abs(c.r - grass.r) + std::abs(c.g - grass.g) + std::abs(c.b - grass.b); };
    EXPECT_LT(distance(faded.At(80, 60)), distance(opaque.At(80, 60)) * 0.7f);
}

}  // namespace
}  // namespace ombrel::render
