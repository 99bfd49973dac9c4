/*
 * Draws lists of shapes, sprites, text and textures through the real 2D renderer and checks the
 * pixels read back, along with the number of draw calls. Most tests go through the fixture's Draw,
 * which renders into an offscreen target and returns the picture. Canvas coordinates count up from
 * the bottom while image rows count down from the top, so probes convert between the two. The draw
 * call counts guard the batching: what shares the atlas should go out in one call.
 */
#include "engine/render/renderer_2d.h"

#include <gtest/gtest.h>

#include "engine/render/render_target.h"
#include "engine/render/sprite_library.h"
#include "engine/text/text_painter.h"
#include "gl_fixture.h"

namespace ombrel::render {
namespace {

// The members are built in the order written: the window, whose context the rest needs, then the
// atlas, then the renderer and sprites that refer to it. They go in reverse, so the atlas outlives
// its users.
class Renderer2DTest : public ::testing::Test {
protected:
    // Renders the list into a target of the given size and returns the pixels. A canvas of zero
    // stands for one canvas unit per pixel; otherwise the canvas is stretched over the whole
    // target.
    Image Draw(DrawList& list, glm::ivec2 size, Color clear = Color::Rgb8(0x0E, 0x16, 0x30),
               glm::vec2 canvas = {}) {
        RenderTarget target(size, false);
        target.Bind();
        glClearColor(clear.r, clear.g, clear.b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        renderer.Draw(list, canvas == glm::vec2(0) ? glm::vec2(size) : canvas, {{0, 0}, size});
        Image image = target.Read();
        // The window is bound again before the target goes out of scope, so no later drawing aims
        // at a target that is gone.
        RenderTarget::BindWindow(window.DrawableSize());
        return image;
    }

    Window& window = testing::TestWindow();
    TextureAtlas atlas;
    Renderer2D renderer{atlas};
    SpriteLibrary sprites{std::filesystem::path(OMBREL_ASSET_DIR) / "sprites", atlas};
};

// Compares colour only, not alpha. The tolerance of 0.02 is about five steps of an 8-bit channel,
// enough for rounding and blending.
void ExpectNear(Color actual, Color expected, const char* where) {
    EXPECT_NEAR(actual.r, expected.r, 0.02f) << where;
    EXPECT_NEAR(actual.g, expected.g, 0.02f) << where;
    EXPECT_NEAR(actual.b, expected.b, 0.02f) << where;
}

TEST_F(Renderer2DTest, DrawsShapesWithClipAlphaGreyAndAdditiveLight) {
    DrawList list;
    list.FillRect({0, 0, 50, 50}, Color{1, 0, 0, 1});
    list.PushClip({60, 0, 20, 100});
    list.FillRect({50, 0, 50, 50}, Color{0, 1, 0, 1});  // only x 60..80 shows
    list.PopClip();
    list.PushAlpha(0.5f);
    // Covers canvas y 60 to 100, which is image rows 0 to 39; the probe at row 20 lies in its
    // middle.
    list.FillRect({0, 60, 50, 40}, colors::White);
    list.PopAlpha();
    list.FillRect({60, 60, 40, 40}, Color{0, 0, 1, 1});
    const Image image = Draw(list, {100, 100}, colors::Black);
    // Rows are from the top: canvas y 25 is image row 74.
    ExpectNear(image.At(25, 74), {1, 0, 0, 1}, "red");
    ExpectNear(image.At(55, 74), colors::Black, "clipped away");
    ExpectNear(image.At(70, 74), {0, 1, 0, 1}, "inside the clip");
    ExpectNear(image.At(25, 20), {0.5f, 0.5f, 0.5f, 1}, "half alpha over black");
    ExpectNear(image.At(70, 20), {0, 0, 1, 1}, "later shape covers");
    // Plain clips and alpha do not split the batch, so all four shapes go out together.
    EXPECT_EQ(renderer.DrawCallsLastFrame(), 1);
}

TEST_F(Renderer2DTest, ARoundedClipCutsTheCornersAndKeepsTheStraightEdges) {
    DrawList list;
    // The clip covers x 10 to 90 and y 10 to 50. The point (12, 12) is about 25 from the nearest
    // corner's centre at (30, 30), beyond the radius of 20, and so it is cut away. The point (11,
    // 30) is 19 from that centre and stays.
    list.PushClip({10, 10, 80, 40}, 20);
    list.FillRect({0, 0, 100, 60}, colors::White);
    list.PopClip();
    const Image image = Draw(list, {100, 60}, colors::Black);
    // Rows are from the top: canvas y is image row 59 - y.
    ExpectNear(image.At(12, 59 - 12), colors::Black, "the rounded-off corner");
    ExpectNear(image.At(87, 59 - 47), colors::Black, "the opposite corner");
    ExpectNear(image.At(50, 59 - 11), colors::White, "along the bottom edge");
    ExpectNear(image.At(11, 59 - 30), colors::White, "along the left edge, between the corners");
    ExpectNear(image.At(5, 59 - 30), colors::Black, "outside the rectangle");
    // On the curve itself the edge is blended rather than stepped.
    int blended = 0;
    // Along this row the curve crosses near x = 20, well inside the stretch examined.
    for (int x = 10; x < 30; ++x) {
        const float r = image.At(x, 59 - 12).r;
        if (r > 0.1f && r < 0.9f) ++blended;
    }
    // With a hard edge each pixel would be black or white and the count would stay 0.
    EXPECT_GE(blended, 1);
}

// Shapes under a rounded clip and pictures from outside the atlas draw with shaders of their own;
// what lies between keeps its order and its look.
TEST_F(Renderer2DTest, RoundedClipsAndOutsideTexturesDrawInTheirOwnBatchesInOrder) {
    // A target's texture is not part of the atlas, so it stands in for any outside picture. Plain
    // green makes it easy to tell from the other shapes.
    RenderTarget stage({8, 8}, false);
    stage.Bind();
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    RenderTarget::BindWindow(window.DrawableSize());

    DrawList list;
    list.FillRect({0, 0, 100, 100}, Color{1, 0, 0, 1});
    list.PushClip({0, 0, 100, 40}, 20);
    list.FillRect({0, 0, 100, 40}, colors::White);
    list.PopClip();
    list.FillRect({40, 0, 20, 100}, Color{0, 0, 1, 1});  // over the rounded one
    // Combines both special cases, a rounded clip and an outside texture, in one shape.
    list.PushClip({0, 60, 100, 40}, 20);
    list.TextureImage(stage.Texture(), {0, 60, 100, 40});
    list.PopClip();
    const Image image = Draw(list, {100, 100}, colors::Black);
    // Rows are from the top: canvas y is image row 99 - y.
    ExpectNear(image.At(2, 99 - 2), {1, 0, 0, 1}, "the rounded-off corner shows the red below");
    ExpectNear(image.At(20, 99 - 20), colors::White, "inside the rounded clip");
    ExpectNear(image.At(50, 99 - 20), {0, 0, 1, 1}, "the later plain shape covers it");
    ExpectNear(image.At(20, 99 - 50), {1, 0, 0, 1}, "between the clips");
    ExpectNear(image.At(20, 99 - 80), {0, 1, 0, 1}, "the outside texture");
    ExpectNear(image.At(97, 99 - 97), {1, 0, 0, 1}, "the outside texture's rounded-off corner");
    // The red square, the rounded white, the blue strip and the clipped texture. The strip cannot
    // join the red square's batch, because it has to cover the white drawn between them.
    EXPECT_EQ(renderer.DrawCallsLastFrame(), 4);
}

TEST_F(Renderer2DTest, SpritesTintGreyAndShareTheAtlasBatchWithText) {
    text::FontLibrary fonts;
    text::Typesetter typesetter(fonts);
    text::GlyphCache glyphs(fonts, atlas);
    DrawList list;
    const Sprite& disc = sprites.GetSized("ui/disc", {64, 64});
    // The same sprite and tint twice, the second time with full grey, so any difference between
    // the two discs comes from the grey alone.
    list.Image(disc, {0, 0, 64, 64}, {.tint = Color::FromHex("#FFB527").value()});
    list.Image(disc, {64, 0, 64, 64}, {.tint = Color::FromHex("#FFB527").value(), .grey = 1});
    const text::TextStyle style{text::Face::Title, 40};
    const auto layout = typesetter.Layout("OK", style);
    // Text is placed by its top edge: from canvas y 128 the letters run downwards, into the upper
    // half of the picture.
    text::PaintText(list, glyphs, layout, {0, 128}, style, {.outlineWidth = 3});
    const Image image = Draw(list, {128, 128});
    // The discs fill canvas y 0 to 64, image rows 64 to 127, so row 96 passes through their
    // middle.
    const Color amber = image.At(32, 96);
    EXPECT_GT(amber.r, 0.75f);
    EXPECT_LT(amber.b, amber.r / 3);
    const Color grey = image.At(96, 96);
    EXPECT_NEAR(grey.r, grey.g, 0.02f);
    EXPECT_NEAR(grey.g, grey.b, 0.02f);
    // The letters are white inside a dark outline, on the upper half.
    int white = 0, dark = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 128; ++x) {
            const Color c = image.At(x, y);
            white += c.r > 0.95f && c.b > 0.95f;
            // The clear colour has a blue of about 0.19, so the limit of 0.03 counts the outline
            // and not the background.
            dark += c.r < 0.03f && c.g < 0.03f && c.b < 0.03f;
        }
    }
    EXPECT_GT(white, 150);
    EXPECT_GT(dark, 150);
    // Glyphs and sprites live in one atlas, which is what lets text and pictures share a call.
    EXPECT_EQ(renderer.DrawCallsLastFrame(), 1);
}

TEST_F(Renderer2DTest, RenderTargetsShowInsidePanels) {
    RenderTarget portrait({32, 32});
    portrait.Bind();
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    DrawList list;
    list.FillRect({0, 0, 64, 64}, Color{1, 0, 0, 1});
    list.TextureImage(portrait.Texture(), {16, 16, 32, 32});
    const Image image = Draw(list, {64, 64});
    ExpectNear(image.At(32, 32), {0, 1, 0, 1}, "portrait");
    ExpectNear(image.At(4, 4), {1, 0, 0, 1}, "panel");
    // One call for the panel and one for the portrait, whose texture lies outside the atlas.
    EXPECT_EQ(renderer.DrawCallsLastFrame(), 2);
}

// A picture read back, from an offscreen target or from the window, lists its top row first: a
// band drawn at the top of the canvas is in the first rows of the image, whatever the height.
TEST_F(Renderer2DTest, PicturesReadBackTopRowFirst) {
    // Draws into whatever target is bound at the time, so the same bands serve the offscreen
    // targets and the window.
    auto drawBands = [&](glm::ivec2 size) {
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        DrawList list;
        const glm::vec2 canvas(size);
        list.FillRect({0, canvas.y - 2, canvas.x, 2}, Color{1, 0, 0, 1});  // the top two rows
        list.FillRect({0, 0, 3, 1}, Color{0, 1, 0, 1});                    // the bottom-left corner
        renderer.Draw(list, canvas, {{0, 0}, size});
    };
    auto expectBands = [&](const Image& image, const char* what) {
        const int bottom = image.Height() - 1;
        ExpectNear(image.At(image.Width() / 2, 0), {1, 0, 0, 1}, what);
        ExpectNear(image.At(image.Width() / 2, 1), {1, 0, 0, 1}, what);
        // Row 2 is already background. Together with rows 0 and 1 it catches a picture that is
        // shifted by a row as well as one that is upside down.
        ExpectNear(image.At(image.Width() / 2, 2), {0, 0, 1, 1}, what);
        // The green patch is three wide and one high, so x = 1 lies inside it and x = 5 beside it.
        ExpectNear(image.At(1, bottom), {0, 1, 0, 1}, what);
        ExpectNear(image.At(5, bottom), {0, 0, 1, 1}, what);
    };
    // Two sizes of different shape, so that the flip is tested against the actual height and not
    // one fixed number.
    for (const glm::ivec2 size : {glm::ivec2{16, 9}, glm::ivec2{33, 17}}) {
        RenderTarget target(size);
        target.Bind();
        drawBands(size);
        expectBands(target.Read(), "offscreen target");
    }
    const glm::ivec2 drawable = window.DrawableSize();
    RenderTarget::BindWindow(drawable);
    drawBands(drawable);
    const Image shot = Screenshot(drawable);
    // Stops here on a mismatch, because the probes that follow take their positions from the
    // image's own size.
    ASSERT_EQ(shot.Size(), drawable);
    expectBands(shot, "window");
    EXPECT_EQ(shot.At(0, 0).a, 1.0f) << "a screenshot is opaque";
}

}  // namespace
}  // namespace ombrel::render

namespace ombrel::render {
namespace {

// A small screen of the kind the menus are made of, for a person to judge by its screenshot.
TEST_F(Renderer2DTest, InterfaceSampleDrawsInOneBatch) {
    text::FontLibrary fonts;
    text::Typesetter typesetter(fonts);
    text::GlyphCache glyphs(fonts, atlas);
    const glm::ivec2 screen{960, 540};
    // 960 pixels show 1920 canvas units, so the scale is 0.5.
    const float scale = screen.x / 1920.0f;
    // Glyphs are prepared for the size at which they reach the screen; a 96 unit title covers 48
    // pixels. The sprites below are requested with the same scale.
    glyphs.SetPixelScale(scale);
    DrawList list;
    list.FillRect({0, 0, 1920, 1080},
                  CornerColors{Color::FromHex("#0E1630").value(), Color::FromHex("#0E1630").value(),
                               Color::FromHex("#1B2A55").value(), Color::FromHex("#1B2A55").value()});
    list.NineSlice(sprites.Get("ui/panel", scale), {360, 140, 1200, 800}, {}, 1.0f);
    const text::TextStyle title{text::Face::Title, 96};
    const auto heading =
        typesetter.Layout("DAILY SUPPLIES", title, {.maxWidth = 1200, .align = text::Align::Center});
    text::PaintText(
        list, glyphs, heading, {360, 900}, title,
        {.outlineWidth = 6, .outlineColor = Color::FromHex("#0A1024").value(), .shadowOffset = {0, -6}});
    const text::TextStyle body{text::Face::Body, 40, Color::FromHex("#C9D6FF").value()};
    // Fit takes a box instead of a width: 1000 by 120, which leaves 100 units at either side of
    // the 1200 wide panel. The sentence mixes Latin accents, Polish, Cyrillic and Chinese so that
    // several scripts pass through one layout.
    const auto blurb = typesetter.Fit(
        std::vector<text::TextSpan>{
            {"Come back every day for gold, cores and cards. Á é ñ ç ü — Żółć, Привет, 你好!", body, 0}},
        {1000, 120}, {.align = text::Align::Center});
    text::PaintText(list, glyphs, blurb, {460, 760}, body);
    const char* names[] = {"icons/star", "icons/star", "icons/star"};
    for (int i = 0; i < 3; ++i) {
        // The icons stand at x = 720, 880 and 1040. Each is requested at 60 pixels, the size of
        // 120 units on this screen, and the last is drawn grey.
        list.Image(sprites.GetSized(names[i], glm::vec2(120 * scale)), {720.0f + i * 160, 470, 120, 120},
                   {.grey = i == 2 ? 1.0f : 0.0f});
    }
    list.NineSlice(sprites.Get("ui/pill", scale), {560, 380, 800, 48},
                   {.tint = Color::FromHex("#0A1024").value()});
    // A bar's fill is its nine-slice under a clip, so the rounded end keeps its shape.
    list.PushClip({564, 384, 792 * 0.65f, 40});
    list.NineSlice(sprites.Get("ui/pill", scale), {564, 384, 792, 40},
                   {.tint = Color::FromHex("#2FE0FF").value()});
    list.PopClip();
    list.FilledImage(sprites.GetSized("ui/disc", glm::vec2(96 * scale)), {1400, 790, 96, 96},
                     {FillMethod::Radial, 0.7f, FillOrigin::Top, true},
                     {.tint = Color::FromHex("#FFB527").value()});
    const Rect button{760, 180, 400, 150};
    list.NineSlice(sprites.Get("ui/button", scale), button, {.tint = Color::FromHex("#FFB527").value()});
    const text::TextStyle label{text::Face::Title, 64};
    // A box of 340 by 90 leaves 30 units on each side of the 400 by 150 button, which is where the
    // offsets of the text below come from.
    const auto claim = typesetter.Fit(std::vector<text::TextSpan>{{"CLAIM", label, 0}}, {340, 90},
                                      {.align = text::Align::Center});
    text::PaintText(list, glyphs, claim, {790, button.Top() - 30}, label,
                    {.outlineWidth = 4, .outlineColor = Color::FromHex("#7A3D00").value()});

    const Image image = Draw(list, screen, colors::Black, {1920, 1080});
    // Gradient, nine-slices, text, a plain clip and a radial fill all have to fit in one call; a
    // part that needed its own texture or shader would show up here.
    EXPECT_EQ(renderer.DrawCallsLastFrame(), 1);
    if (auto folder = testing::ScreenshotFolder()) image.SavePng(*folder / "interface_sample.png");
}

}  // namespace
}  // namespace ombrel::render
