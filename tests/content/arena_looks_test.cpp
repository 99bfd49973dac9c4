// The nine arena looks: each template builds in a world and covers the board, and, with a
// screenshot folder given, a contact sheet of all nine from the battle camera, plus one battle-sized
// frame with robots of both sides on the lanes, to judge whether own and rival read apart.

#include "core/clock.h"
#include "engine/gl_fixture.h"
#include "engine/render/camera_view.h"
#include "engine/render/draw_list.h"
#include "engine/render/graphics.h"
#include "engine/render/model_view.h"
#include "engine/render/render_components.h"
#include "engine/render/renderer_2d.h"
#include "engine/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ombrel::content {
namespace {

constexpr int kArenas = 9;

class ArenaLooks : public ::testing::Test {
protected:
    ArenaLooks() {
        render::RegisterRenderComponents(world.Types(), graphics);
        graphics.StartDrawing();
        world.CreateScene("Battle");
        // The battle camera: high over the own side's edge of the board, looking down across it.
        cameraObject.SetPosition({0, 48.91f, -49.71f});
        cameraObject.SetEulerAngles({45.71f, 0, 0});
        camera.fieldOfView = 15;
        camera.background = render::Color::FromHex("#0E1630");
    }

    engine::SceneObject& Show(int arena) {
        if (look) look->Destroy();
        look = &world.Instantiate("arenas/Arena" + std::to_string(arena) + "Look");
        return *look;
    }

    render::Window& window = testing::TestWindow();
    render::Graphics graphics{OMBREL_ASSET_DIR};
    ManualClock clock;
    ScopedClock scope{clock};
    engine::Runtime runtime{clock};
    engine::World& world = runtime.GetWorld();
    engine::SceneObject& cameraObject = world.Create("Camera");
    render::CameraView& camera = cameraObject.Add<render::CameraView>(graphics);
    engine::SceneObject* look = nullptr;
};

TEST_F(ArenaLooks, EachArenaBuildsAndCoversTheWholeView) {
    render::RenderTarget target({160, 90});
    camera.target = &target;
    for (int arena = 0; arena < kArenas; ++arena) {
        SCOPED_TRACE(arena);
        Show(arena);
        clock.AdvanceSeconds(1.0 / 60);
        runtime.Frame();
        graphics.DrawCameras(window.DrawableSize());
        const render::Image image = target.Read();
        const render::Color bg = *camera.background;
        int background = 0;
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x) {
                const render::Color c = image.At(x, y);
                background += std::abs(c.r - bg.r) + std::abs(c.g - bg.g) + std::abs(c.b - bg.b) < 0.02f;
            }
        EXPECT_LT(background, image.Width() * image.Height() / 4)
            << "the ground must fill most of the battle view";
    }
    render::RenderTarget::BindWindow(window.DrawableSize());
}

TEST_F(ArenaLooks, ContactSheetAndABattleFrame) {
    const auto folder = testing::ScreenshotFolder();
    if (!folder) GTEST_SKIP() << "no screenshot folder given";
    std::vector<std::unique_ptr<render::RenderTarget>> views;
    for (int arena = 0; arena < kArenas; ++arena) {
        views.push_back(std::make_unique<render::RenderTarget>(glm::ivec2{640, 360}));
        camera.target = views.back().get();
        Show(arena);
        clock.AdvanceSeconds(1.0 / 60);
        runtime.Frame();
        graphics.DrawCameras(window.DrawableSize());
    }
    const glm::ivec2 sheetSize{1920, 1080};
    render::RenderTarget sheet(sheetSize, false);
    sheet.Bind();
    render::DrawList list;
    for (int i = 0; i < kArenas; ++i) {
        // Rows are read bottom first, so the first arena goes to the bottom row to end up on top.
        list.TextureImage(views[static_cast<std::size_t>(i)]->Texture(),
                          {static_cast<float>(i % 3 * 640), static_cast<float>((2 - i / 3) * 360), 640, 360});
    }
    graphics.Interface()->Draw(list, sheetSize, {{0, 0}, sheetSize});
    sheet.Read().SavePng(*folder / "arena_looks.png");

    render::RenderTarget shot({1280, 720});
    camera.target = &shot;
    // Robots of both sides on the lanes of the first arena, at the size a player sees them.
    Show(0);
    const char* cards[] = {"RUSH_U",   "MAMMOTH_U",   "SHARPS_U", "HEALBOT_U",
                           "BDRONE_U", "AUTOMAGUN_U", "TITAN_U",  "WATCHER_U"};
    const render::Color own = *render::Color::FromHex("#2F9BFF");
    const render::Color rival = *render::Color::FromHex("#FF4B4B");
    for (int i = 0; i < 8; ++i) {
        for (int side = 0; side < 2; ++side) {
            engine::SceneObject& unit = world.Create("Unit", look);
            const float x = (side == 0 ? -1.0f : 1.0f) * (1.5f + static_cast<float>(i % 4) * 1.6f);
            const float z = static_cast<float>(i / 4 == 0 ? 6 : (i % 2 ? 0 : -6));
            unit.SetPosition({x, 0, z});
            unit.SetEulerAngles({0, side == 0 ? 90.0f : -90.0f, 0});
            auto& view = unit.Add<render::ModelView>(graphics, std::string("units/") + cards[i]);
            view.Instance().team = side == 0 ? own : rival;
        }
    }
    clock.AdvanceSeconds(1.0 / 60);
    runtime.Frame();
    graphics.DrawCameras(window.DrawableSize());
    shot.Read().SavePng(*folder / "arena_battle.png");
    render::RenderTarget::BindWindow(window.DrawableSize());
}

}  // namespace
}  // namespace ombrel::content
