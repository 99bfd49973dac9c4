/*
 * Draws small scenes into an off-screen target and judges the renderer by the pixels read back and
 * by its draw call count. A test poses model instances, adds them to a Scene3D, and passes that
 * with a camera to the fixture's Draw; Count or single pixel probes then turn the image into
 * numbers. Expectations are mostly ratios against a first, plain picture or against the source
 * colour, so small changes in lighting do not break them. The scene refers to its instances
 * instead of owning them, so they must outlive the draw, and a material changed between two draws
 * shows in the second.
 */
#include "engine/render/renderer_3d.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/beam.h"
#include "engine/render/particle_effect.h"
#include "engine/render/render_target.h"
#include "engine/render/trail.h"
#include "gl_fixture.h"

namespace ombrel::render {
namespace {

class Renderer3DTest : public ::testing::Test {
protected:
    // Reads the pixels while the target is still bound, and only then hands drawing back to the
    // window, so the next test does not inherit a target that has been destroyed.
    Image Draw(Scene3D& scene, const Camera& camera, glm::ivec2 size) {
        RenderTarget target(size);
        target.Bind();
        renderer.Draw(scene, camera, {{0, 0}, size});
        Image image = target.Read();
        RenderTarget::BindWindow(window.DrawableSize());
        return image;
    }

    // Backs the camera away from the target along its own view direction, so the target always
    // lands in the middle of the image. The rotation has to be set before the position, because
    // Forward() depends on it. With zero pitch and yaw and a distance of 8, the camera stands at z
    // = -8 and looks towards +z. Angles are in degrees.
    static Camera LookingAt(glm::vec3 target, float distance, float pitch, float yaw, float fov = 30) {
        Camera camera;
        camera.rotation = Camera::FromEuler({pitch, yaw, 0});
        camera.position = target - camera.Forward() * distance;
        camera.fieldOfView = fov;
        return camera;
    }

    // Members are built in the order they are declared: the window comes first, and the atlas must
    // stay above the renderer that is constructed from it.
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
        // The matrix on the right applies first: the robot turns on its own spot and is then moved
        // to x = -2.2, 0 or 2.2. Swapped, the turn would swing it around the scene's origin.
        robot->world = glm::translate(glm::mat4(1), glm::vec3(-2.2f + 2.2f * i, 0, 0)) *
                       glm::rotate(glm::mat4(1), glm::radians(150.0f), glm::vec3(0, 1, 0));
        robot->team = i == 1 ? Color::FromHex("#FF4B4B").value() : Color::FromHex("#2F9BFF").value();
        robot->GetAnimator().SetBool("Moving", true);
        // Advances the animation after "Moving" is set, so the picture catches the robots in
        // mid-stride.
        robot->Update(0.3f);
        scene.Add(*robot);
        // Moving the pointer leaves the instance at the same address, so what the scene refers to
        // stays valid until the draw.
        robots.push_back(std::move(robot));
    }
    const Camera camera = LookingAt({0, 0.6f, 0}, 11, 30, 0);
    const Image image = Draw(scene, camera, {640, 360});
    if (auto folder = testing::ScreenshotFolder()) image.SavePng(*folder / "robots.png");
    // One call for each robot, and one shared by all their shadows.
    EXPECT_EQ(renderer.Stats().drawCalls, 3 + 1);
}

// Counts pixels whose colour leans strongly to one channel.
struct Tally {
    int red = 0, blue = 0, background = 0;
};

// Adds each comparison as 0 or 1, and a pixel may match none of them. The team red #FF4B4B is
// about (1, 0.29, 0.29) and passes the red test. Blue asks for a nearly full channel well ahead of
// red, so white, where the two are equal, does not count. The background tolerance of 0.02 is
// about five steps of an 8-bit channel.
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
    // No time passes, but every instance in these tests gets at least one Update before it is
    // drawn.
    tank.Update(0);
    Scene3D scene;
    scene.background = grass;
    scene.Add(tank);
    const Camera camera = LookingAt({0, 0.4f, 0}, 6, 35, 0);

    const Image opaque = Draw(scene, camera, {160, 120});
    const Tally red = Count(opaque, grass);
    // A floor for the baseline: the checks below are ratios to this count and would say little if
    // hardly any trim were visible.
    EXPECT_GT(red.red, 40);
    EXPECT_EQ(red.blue, 0);

    tank.GetMaterial().SetColor("_Hitcolor", {0.9f, 0.9f, 200, 1});  // the own side's hit flash
    const Tally flash = Count(Draw(scene, camera, {160, 120}), grass);
    // The flash covers the whole body and not just the trim, hence far more blue pixels than there
    // were red ones.
    EXPECT_GT(flash.blue, red.red * 3);

    // Takes the blue flash off again, so that the next picture differs from the first one only by
    // the fade.
    tank.GetMaterial().SetColor("_Hitcolor", colors::White);
    tank.GetMaterial().SetColor("_Color", colors::White.WithAlpha(0.5f));
    const Image faded = Draw(scene, camera, {160, 120});
    EXPECT_LT(Count(faded, grass).red, red.red / 4);  // half the trim's red over green
    auto distance = [&](Color c) {
        return std::abs(c.r - grass.r) + std::abs(c.g - grass.g) + std::abs(c.b - grass.b);
    };
    // Pixel (80, 60) is the middle of the image, where the camera aims at the tank. Half opacity
    // should roughly halve the distance to the grass: from 0.6 down to about 0.3, with 0.42 as the
    // limit.
    EXPECT_LT(distance(faded.At(80, 60)), distance(opaque.At(80, 60)) * 0.7f);
}

// A board seen from the battle camera under the default light: each flat face keeps its own hue,
// comes out a little brighter but not washed out, and two pale colours that a designer set apart
// (a lane and its border) stay apart in every channel.
TEST_F(Renderer3DTest, PaleGroundsKeepTheirColoursUnderTheLight) {
    struct Case {
        const char* what;
        const char* darker;
        const char* paler;
    };
    // The darker colour must be lower than the paler one in every channel, or the contrast check
    // below loses its meaning, and none of its channels may be zero, because the gain divides by
    // them.
    const Case cases[] = {
        {"sand lane and its border", "#B8A47E", "#E8D8B0"},
        {"ice ground and its lane border", "#647C98", "#C0D4E6"},
        {"citadel ground and its lane border", "#72768C", "#B0BAD8"},
        {"dune ground and its lane", "#B88A48", "#EAD6A8"},
    };
    const Camera camera = LookingAt({0, 0, 0}, 12, 55, 0, 20);
    for (const Case& c : cases) {
        const Color darker = Color::FromHex(c.darker).value();
        const Color paler = Color::FromHex(c.paler).value();
        // The boxes span x = -2.75 to -0.25 and 0.25 to 2.75, with their top faces at y = 0, the
        // height the camera aims at. The case's text is part of the model's name, so each board
        // gets an entry of its own in the library.
        const Model& board = models.Add(std::string("test/") + c.what, ParseModel(std::string(R"(
            <model shadow="0">
              <box size="2.5 0.1 2.5" at="-1.5 -0.05 0" color=")") + c.darker + R"("/>
              <box size="2.5 0.1 2.5" at="1.5 -0.05 0" color=")" + c.paler + R"("/>
            </model>)",
                                                                                  c.what));
        ModelInstance instance(board);
        instance.Update(0);
        Scene3D scene;
        scene.background = colors::Black;
        scene.Add(instance);
        const Image image = Draw(scene, camera, {160, 90});
        // A quarter and three quarters of the way across the middle row, which fall well inside
        // the left and the right box and clear of the gap between them.
        const Color seenDarker = image.At(40, 45), seenPaler = image.At(120, 45);
        const float albedo[2][3] = {{darker.r, darker.g, darker.b}, {paler.r, paler.g, paler.b}};
        const float seen[2][3] = {{seenDarker.r, seenDarker.g, seenDarker.b},
                                  {seenPaler.r, seenPaler.g, seenPaler.b}};
        for (int channel = 0; channel < 3; ++channel) {
            // How much the light lifts a channel. The sand lane's red is 184/255, or 0.72, so it
            // has to come out between about 0.69 and 0.94.
            const float gain = seen[0][channel] / albedo[0][channel];
            EXPECT_GT(gain, 0.95f) << c.what << ", channel " << channel;
            EXPECT_LT(gain, 1.3f) << c.what << ", channel " << channel;
            // At least 40 percent of the designed difference must survive. Sand red differs by
            // 48/255, or 0.19, so 0.075 has to remain; two faces that both clipped to full would
            // differ by 0 and fail.
            EXPECT_GT(seen[1][channel] - seen[0][channel], 0.4f * (albedo[1][channel] - albedo[0][channel]))
                << c.what << ", channel " << channel << ": the paler face must not wash out";
        }
        // A neutral light: the darker face's channels are lifted alike, so its hue stays its own.
        const float redGain = seen[0][0] / albedo[0][0], blueGain = seen[0][2] / albedo[0][2];
        // Gains of 1.10 in red and 1.15 in blue give 1.045 and pass; 1.00 and 1.10 would be a
        // visible shift towards blue and fail.
        EXPECT_NEAR(blueGain / redGain, 1.0f, 0.08f) << c.what;
    }
}

TEST_F(Renderer3DTest, ShieldsAddLightBrightestWhereTheyWereHit) {
    const Model& bubble =
        models.Add("test/bubble", ParseModel(R"(<model><sphere size="3" segments="24"/></model>)", "bubble"));
    ModelInstance shield(bubble);
    // Replaces the whole material, so colours and vectors have to be set after this line.
    shield.GetMaterial() = Material(Shader::Shield);
    shield.GetMaterial().SetColor("_Color", {0.2f, 0.6f, 1, 1});
    shield.Update(0);
    Scene3D scene;
    scene.background = colors::Black;
    scene.Add(shield);
    const Camera camera = LookingAt({0, 0, 0}, 8, 0, 0);
    const Image calm = Draw(scene, camera, {120, 120});
    EXPECT_EQ(renderer.Stats().drawCalls, 1);  // and no shadow
    // Light only: the rim glows more than the middle, and nothing is darker than the background.
    EXPECT_GT(calm.At(60, 60).b, 0.05f);
    // The sphere's outline lies about 43 pixels from the centre at this distance and field of
    // view, so 21 pixels up is half way to the rim.
    EXPECT_GT(calm.At(60, 60 - 21).b, calm.At(60, 60).b);
    // The point lies on the sphere's surface, at radius 1.5, straight in front of the camera at z
    // = -8, so the glow should appear in the middle of the image.
    shield.GetMaterial().SetVector("_Hit2", {0, 0, -1.5f, 1});  // struck on the side facing the camera
    const Image struck = Draw(scene, camera, {120, 120});
    EXPECT_GT(struck.At(60, 60).b, calm.At(60, 60).b + 0.3f);
    // The corner is outside the sphere and has to stay black even during a hit.
    EXPECT_NEAR(struck.At(5, 5).b, 0, 0.01f);
}

// A small fight for a person to judge: both sides, an explosion, a spawn, a laser and a shell.
TEST_F(Renderer3DTest, BattleSampleDrawsInFewCalls) {
    // The sprites go into the fixture's atlas, the same one the renderer was built with.
    SpriteLibrary sprites(std::filesystem::path(OMBREL_ASSET_DIR) / "sprites", atlas);
    EffectLibrary effects(std::filesystem::path(OMBREL_ASSET_DIR) / "effects", sprites);
    // The layers are stacked in small steps so that no two top faces share a height: the ground
    // ends at y = -0.2, the lanes at -0.18 and the glowing tile at -0.17. Equal heights would
    // flicker against each other.
    const Model& ground = models.Add("test/ground", ParseModel(R"(
        <model>
          <box size="24 0.4 14" at="0 -0.4 0" color="#6F8F4F"/>
          <box size="24 0.02 2.2" at="0 -0.19 3" color="#B9A77A"/>
          <box size="24 0.02 2.2" at="0 -0.19 -3" color="#B9A77A"/>
          <box size="1.2 0.02 1.2" at="0 -0.18 3" rotate="0 45 0" glow="#FFD76A"/>
        </model>)",
                                                               "ground"));
    Scene3D scene;
    scene.background = Color::FromHex("#1B2A55");
    scene.Add(StaticDraw{&ground});
    struct Placed {
        const char* model;
        glm::vec3 at;
        float yaw;
        bool own;
    };
    // The order matters: the laser below starts from robots[1], the own side's sniper. Yaws near
    // 90 face +x and those near -90 face -x, so the two sides look at each other.
    const Placed placed[] = {
        {"robots/tank", {-4, 0, -3}, 90, true},      {"robots/sniper", {-6.5f, 0, 3}, 80, true},
        {"robots/runner", {-2, 0, 3.4f}, 100, true}, {"robots/runner", {3, 0, -3}, -90, false},
        {"robots/sniper", {5, 0, 3}, -100, false},   {"robots/tank", {7, 0, -2.6f}, -80, false}};
    std::vector<std::unique_ptr<ModelInstance>> robots;
    for (const auto& p : placed) {
        auto robot = std::make_unique<ModelInstance>(models.Get(p.model));
        robot->world =
            glm::rotate(glm::translate(glm::mat4(1), p.at), glm::radians(p.yaw), glm::vec3(0, 1, 0));
        robot->team = Color::FromHex(p.own ? "#2F9BFF" : "#FF4B4B").value();
        robot->GetAnimator().SetBool("Moving", true);
        robot->Update(0.2f);
        scene.Add(*robot);
        robots.push_back(std::move(robot));
    }
    ParticleEffect blast = effects.Make("FX_BlueDeadExplosion");
    ParticleEffect spawn = effects.Make("FX_BlueSpawn");
    const glm::mat4 blastAt = glm::translate(glm::mat4(1), glm::vec3(1, 0.8f, -3));
    const glm::mat4 spawnAt = glm::translate(glm::mat4(1), glm::vec3(-9, 0.2f, -2));
    blast.Play();
    spawn.Play();
    // Four steps of 1/30 s, about 0.13 s in all, so the picture shows both effects already under
    // way.
    for (int i = 0; i < 4; ++i) {
        blast.Update(1 / 30.0f, blastAt);
        spawn.Update(1 / 30.0f, spawnAt);
    }
    blast.AppendTo(scene.effects);
    spawn.AppendTo(scene.effects);
    Beam laser;
    // Column 3 of the node's world matrix is its position. The sniper model must have a "muzzle"
    // node, since the index is dereferenced without a check.
    laser.start = glm::vec3(robots[1]->NodeWorld(*robots[1]->GetModel().data.NodeIndex("muzzle"))[3]);
    // The place of the enemy sniper, raised to body height.
    laser.end = glm::vec3(5, 1.2f, 3);
    laser.color = Color::FromHex("#5FD2FF").value();
    laser.sprite = sprites.GetSized("fx/glow", {64, 64}).region;
    laser.AppendTo(scene.effects);
    Trail shell;
    shell.sprite = laser.sprite;
    shell.color = Color::FromHex("#FFC25A").value();
    // Thirteen points from the enemy tank's side towards the middle: x runs from 6 to 0, while the
    // height rises from 1 to about 4 half way and drops to about 1.4.
    for (int i = 0; i <= 12; ++i) {
        const float t = static_cast<float>(i) / 12;
        shell.Update(0.02f, {6 - 6 * t, 1 + 3 * std::sin(t * 3.0f), -2.6f + 0.5f * t});
    }
    shell.AppendTo(scene.effects);

    const Camera camera = LookingAt({0, 0, 0}, 26, 45.71f, 0, 32);
    const Image image = Draw(scene, camera, {960, 540});
    if (auto folder = testing::ScreenshotFolder()) image.SavePng(*folder / "battle_sample.png");
    // The ground, six robots, their shadows and every effect: eight calls in all.
    EXPECT_EQ(renderer.Stats().drawCalls, 1 + 6 + 1 + 1);
}

}  // namespace
}  // namespace ombrel::render
