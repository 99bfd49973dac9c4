// Every picture under sprites/ reads and rasterises; with a screenshot folder given, all of them go
// on one contact sheet over the menus' navy, to be looked over by eye.

#include "engine/gl_fixture.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer_2d.h"
#include "engine/render/sprite_library.h"
#include "engine/render/texture_atlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace ombrel::content {
namespace {

namespace fs = std::filesystem;

// Names are paths relative to the sprite folder, without the extension and with forward slashes on
// every platform: chests/gold_open.svg becomes chests/gold_open.
std::vector<std::string> SpriteNames() {
    const fs::path root = fs::path(OMBREL_ASSET_DIR) / "sprites";
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".svg") continue;
        const fs::path relative = fs::relative(entry.path(), root);
        names.push_back((relative.parent_path() / relative.stem()).generic_string());
    }
    // Directory iteration has no fixed order; sorting keeps each picture's place on the sheet the
    // same from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

// The pictures are looked up and requested at their shown size on every run. The screenshot folder
// only decides whether the finished list is drawn and saved.
TEST(SpriteSheet, EveryPictureRasterisesAndGoesOnTheSheet) {
    render::Window& window = testing::TestWindow();
    render::TextureAtlas atlas;
    render::Renderer2D renderer(atlas);
    render::SpriteLibrary sprites(fs::path(OMBREL_ASSET_DIR) / "sprites", atlas);
    const std::vector<std::string> names = SpriteNames();
    // Without this a wrong or empty folder would pass, as the loop below would have nothing to
    // check.
    ASSERT_GT(names.size(), 100u);
    constexpr int kColumns = 16, kCell = 112, kPad = 8;
    const int rows = (static_cast<int>(names.size()) + kColumns - 1) / kColumns;
    const glm::ivec2 size{kColumns * kCell, rows * kCell};
    render::DrawList list;
    list.FillRect({0, 0, static_cast<float>(size.x), static_cast<float>(size.y)},
                  *render::Color::FromHex("#1B2A55"));
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        const render::SvgInfo& info = sprites.Info(names[i]);
        // Both sides must be positive before the fit below divides by the larger one. ASSERT ends
        // the whole test at the first picture that breaks this.
        ASSERT_GT(info.size.x, 0);
        ASSERT_GT(info.size.y, 0);
        // Fit the picture's own shape inside its cell.
        const float fit = static_cast<float>(kCell - 2 * kPad) / std::max(info.size.x, info.size.y);
        // A 200 by 100 picture gets fit = 96 / 200 = 0.48 and is shown at 96 by 48.
        const glm::vec2 shown = info.size * fit;
        // Half of the space left over goes on each side: the 96 by 48 picture sits 8 in from the
        // left of its 112 cell and 32 from its top or bottom edge.
        const float x = static_cast<float>(static_cast<int>(i) % kColumns * kCell) + (kCell - shown.x) / 2;
        const float y = static_cast<float>(static_cast<int>(i) / kColumns * kCell) + (kCell - shown.y) / 2;
        list.Image(sprites.GetSized(names[i], shown), {x, y, shown.x, shown.y});
    }
    if (const auto folder = testing::ScreenshotFolder()) {
        render::RenderTarget sheet(size, false);
        sheet.Bind();
        renderer.Draw(list, glm::vec2(size), {{0, 0}, size});
        sheet.Read().SavePng(*folder / "sprites.png");
        render::RenderTarget::BindWindow(window.DrawableSize());
    }
}

}  // namespace
}  // namespace ombrel::content
