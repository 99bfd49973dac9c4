#include <gtest/gtest.h>

#include "engine/render/interface_painter.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer_2d.h"
#include "engine/render/sprite_catalogue.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_library.h"
#include "gl_fixture.h"

namespace ombrel::render {
namespace {

// The interface's shared kit drawn by the real renderer, as a player would see it.
TEST(KitScreenshotTest, TheWidgetKitDrawsThroughTheRenderer) {
    Window& window = testing::TestWindow();
    TextureAtlas atlas;
    Renderer2D renderer(atlas);
    SpriteLibrary sprites(std::filesystem::path(OMBREL_ASSET_DIR) / "sprites", atlas);
    text::FontLibrary fonts;
    text::Typesetter typesetter(fonts);
    text::GlyphCache glyphs(fonts, atlas);
    text::FontMeasure measure(typesetter);
    SpriteCatalogue catalogue(sprites);
    ui::UiServices services;
    services.text = &measure;
    services.sprites = &catalogue;
    auto library = ui::LayoutLibrary::Create(std::filesystem::path(OMBREL_ASSET_DIR) / "ui", services);
    const ui::Layout layout = library->Load("kit_showcase.xml");
    ui::Canvas& canvas = layout.Root();
    const glm::ivec2 screen{1280, 720};
    canvas.SetScreenSize(glm::vec2(screen));
    canvas.Update(0);
    canvas.Update(0);  // effects that follow the laid-out text catch up a frame later, as on screen
    canvas.LayoutTree();

    DrawList list;
    InterfacePainter painter(list, sprites, typesetter, glyphs);
    painter.SetPixelScale(canvas.Scale());
    glyphs.SetPixelScale(canvas.Scale());
    canvas.Draw(painter);
    RenderTarget target(screen, false);
    target.Bind();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer.Draw(list, canvas.Extent(), {{0, 0}, screen});
    const Image image = target.Read();
    RenderTarget::BindWindow(window.DrawableSize());
    EXPECT_GT(list.ShapeCount(), 100u);
    EXPECT_LE(renderer.DrawCallsLastFrame(), 2);
    // Nothing is left black: the background covers the whole screen.
    EXPECT_GT(image.At(640, 360).b, 0.1f);
    if (auto folder = testing::ScreenshotFolder()) image.SavePng(*folder / "kit_showcase.png");
}

}  // namespace
}  // namespace ombrel::render
