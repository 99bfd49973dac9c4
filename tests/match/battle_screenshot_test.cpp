// The battle as a player sees it on a 16:9 screen: the arena, its lanes and junctions through the
// battle camera. Saved as a picture when OMBREL_SCREENSHOT_DIR is set.

#include <gtest/gtest.h>

#include "battle_game.h"
#include "engine/gl_fixture.h"
#include "engine/render/camera_view.h"
#include "engine/render/image.h"
#include "engine/render/render_target.h"
#include "engine/scene/scene_object.h"
#include "match/battle_runner.h"
#include "match/game_play_manager.h"
#include "match/match_launcher.h"

namespace ombrel::match::testing {
namespace {

TEST(BattleScreenshot, TheBoardFillsA16By9Screen) {
    render::Window& window = ombrel::testing::TestWindow();
    static_cast<void>(window);
    BattleGame game(5);
    game.Graphics().StartDrawing();
    game.Launcher().TestBattleBtnCallback();
    ASSERT_TRUE(game.RunUntil(
        [] { return GamePlayManager::Find() != nullptr && GamePlayManager::Find()->MatchRunning(); }, 8));
    game.Frames(60 * 12);

    render::RenderTarget target{{1280, 720}};
    auto* camera = game.World().Find("Main Camera")->Get<render::CameraView>();
    camera->target = &target;
    game.Graphics().DrawCameras({1280, 720});
    const render::Image image = target.Read();
    camera->target = nullptr;

    // The ground covers the screen from the middle to the corners above the hand's bar, nearest
    // the player.
    const render::Color background = *render::Color::FromHex("#1B2A55");
    auto bare = [&](int x, int y) {
        const render::Color c = image.At(x, y);
        return std::abs(c.r - background.r) + std::abs(c.g - background.g) + std::abs(c.b - background.b) <
               0.02f;
    };
    EXPECT_FALSE(bare(640, 360));
    EXPECT_FALSE(bare(60, 560));
    EXPECT_FALSE(bare(1220, 560));
    // Both bases are on screen: the own at the left, the rival's at the right.
    const glm::vec2 own = game.ScreenPointOf({-14, 0, 0});
    const glm::vec2 rival = game.ScreenPointOf({14, 0, 0});
    EXPECT_GT(own.x, 0);
    EXPECT_LT(rival.x, 1280);
    EXPECT_LT(own.x, rival.x);
    if (auto folder = ombrel::testing::ScreenshotFolder()) image.SavePng(*folder / "battle_16x9.png");
}

}  // namespace
}  // namespace ombrel::match::testing
