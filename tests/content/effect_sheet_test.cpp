// With a screenshot folder given, every one-shot effect a quarter of a second after it starts, each
// in its own cell over the battle's ground colour, on one contact sheet to be looked over by eye.

#include "core/enum_names.h"
#include "engine/gl_fixture.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/particle_effect.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer_2d.h"
#include "engine/render/renderer_3d.h"
#include "engine/render/scene_3d.h"
#include "engine/render/sprite_library.h"
#include "engine/render/texture_atlas.h"
#include "protocol/sound_enums.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace ombrel::content {
namespace {

// Each effect is drawn into its own render target first, and the targets are then laid out on a
// second, larger one. Nothing is asserted about the pictures, so apart from the skip the test only
// proves that each effect can be made, played and drawn.
TEST(EffectSheet, EveryOneShotEffectOnOneSheet) {
    const auto folder = testing::ScreenshotFolder();
    if (!folder) GTEST_SKIP() << "no screenshot folder given";
    render::Window& window = testing::TestWindow();
    render::TextureAtlas atlas;
    render::Renderer2D renderer2D(atlas);
    render::Renderer3D renderer3D(atlas);
    render::SpriteLibrary sprites(std::filesystem::path(OMBREL_ASSET_DIR) / "sprites", atlas);
    render::EffectLibrary effects(std::filesystem::path(OMBREL_ASSET_DIR) / "effects", sprites);
    std::vector<std::string> names;
    // The enum's names serve as the effect names handed to Make below, so a new member joins the
    // sheet without a change here. NONE stands for no effect and is left out.
    ForEachEnumMember<protocol::E_OneShotFX>([&](auto, std::string_view name) {
        if (name != "NONE") names.emplace_back(name);
    });
    constexpr int kCell = 160, kColumns = 8;
    render::Camera camera;
    camera.fieldOfView = 40;
    camera.rotation = render::Camera::FromEuler({35, 0, 0});
    // Stepping 12 units back along the camera's own forward direction keeps the point 1.2 above
    // the origin in the centre of the view, whatever rotation is set above.
    camera.position = glm::vec3(0, 1.2f, 0) - camera.Forward() * 12.0f;
    std::vector<std::unique_ptr<render::RenderTarget>> cells;
    for (const std::string& name : names) {
        render::ParticleEffect effect = effects.Make(name);
        effect.Play();
        // Five steps of 0.05 s add up to 0.25 s.
        for (int i = 0; i < 5; ++i)
            effect.Update(0.05f, glm::mat4(1));
        render::Scene3D scene;
        scene.background = render::Color::FromHex("#3A3A48");
        effect.AppendTo(scene.effects);
        cells.push_back(std::make_unique<render::RenderTarget>(glm::ivec2{kCell, kCell}));
        // glClear acts on the bound framebuffer, so the cell has to be bound before it is cleared
        // and drawn.
        cells.back()->Bind();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        renderer3D.Draw(scene, camera, {{0, 0}, {kCell, kCell}});
    }
    // Rounded up so that a part-filled row still gets its space: 17 effects give (17 + 7) / 8 = 3
    // rows.
    const int rows = (static_cast<int>(cells.size()) + kColumns - 1) / kColumns;
    const glm::ivec2 size{kColumns * kCell, rows * kCell};
    render::RenderTarget sheet(size, false);
    sheet.Bind();
    glClearColor(0.23f, 0.23f, 0.28f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    render::DrawList list;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Rows are read bottom first, so the first effect goes to the bottom row to end up on top.
        const float x = static_cast<float>(static_cast<int>(i) % kColumns * kCell);
        // With 3 rows, effect 0 gets y = 2 * 160 = 320 and effect 16 gets y = 0.
        const float y = static_cast<float>((rows - 1 - static_cast<int>(i) / kColumns) * kCell);
        list.TextureImage(cells[i]->Texture(), {x, y, kCell, kCell});
    }
    renderer2D.Draw(list, glm::vec2(size), {{0, 0}, size});
    sheet.Read().SavePng(*folder / "effects.png");
    // The sheet is destroyed at the end of the test, while the window is shared with other tests,
    // so drawing is pointed back at the window.
    render::RenderTarget::BindWindow(window.DrawableSize());
}

}  // namespace
}  // namespace ombrel::content
