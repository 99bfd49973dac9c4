/*
 * Renders each sample robot into a portrait and judges the picture by its pixels: backdrop in a
 * corner, enough model in the middle. When a screenshot folder is set, the portraits are also laid
 * side by side on one sheet for a person to look at.
 */
#include "engine/render/portrait.h"

#include <gtest/gtest.h>

#include "gl_fixture.h"

namespace ombrel::render {
namespace {

TEST(PortraitTest, TheModelFillsThePictureOverItsBackdrop) {
    // Comes first because the atlas and the renderers need a GL context.
    Window& window = testing::TestWindow();
    TextureAtlas atlas;
    Renderer3D renderer3D(atlas);
    Renderer2D renderer2D(atlas);
    ModelLibrary models(std::filesystem::path(OMBREL_ASSET_DIR) / "models");
    const PortraitStyle style;
    // Keeps the targets alive past the loop, since the sheet draws from their textures.
    std::vector<std::unique_ptr<RenderTarget>> portraits;
    for (const char* name : {"robots/runner", "robots/sniper", "robots/tank"}) {
        auto portrait = RenderPortrait(renderer3D, renderer2D, models.Get(name), {160, 200}, style);
        const Image image = portrait->Read();
        // The corners show the backdrop; the model covers much of the middle.
        const Color corner = image.At(2, 2);
        EXPECT_NEAR(corner.b, style.backdropTop.b, 0.03f) << name;
        int covered = 0;
        for (int y = 50; y < 150; ++y) {
            for (int x = 40; x < 120; ++x) {
                const Color c = image.At(x, y);
                // The backdrop blends from top to bottom over the 200 rows, so row 100 expects the
                // colour halfway between.
                const float t = static_cast<float>(y) / 200;
                const float bb = style.backdropTop.b + (style.backdropBottom.b - style.backdropTop.b) * t;
                // A pixel counts as model if its blue is off the backdrop's or if red and blue are
                // nearly equal, as in greys.
                covered += std::abs(c.b - bb) > 0.08f || std::abs(c.r - c.b) < 0.1f;
            }
        }
        // The window examined is 80 by 100, or 8000 pixels; a fifth of it is 1600.
        EXPECT_GT(covered, 8000 / 5) << name;
        portraits.push_back(std::move(portrait));
    }
    if (auto folder = testing::ScreenshotFolder()) {
        RenderTarget sheet({520, 220}, false);
        sheet.Bind();
        glClearColor(0.05f, 0.09f, 0.19f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        DrawList list;
        for (size_t i = 0; i < portraits.size(); ++i) {
            // Pictures of 160 with gaps of 10 start at x = 10, 180 and 350 and fill the sheet's
            // width of 520.
            list.TextureImage(portraits[i]->Texture(), {10 + 170.0f * static_cast<float>(i), 10, 160, 200});
        }
        renderer2D.Draw(list, {520, 220}, {{0, 0}, {520, 220}});
        sheet.Read().SavePng(*folder / "portraits.png");
    }
    RenderTarget::BindWindow(window.DrawableSize());
}

}  // namespace
}  // namespace ombrel::render
