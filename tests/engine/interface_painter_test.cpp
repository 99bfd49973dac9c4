/*
 * Draws interface text and images into an off-screen target and checks the pixels read back. A
 * test gives a text layout or an ImageDraw to the painter, which records it in the draw list; Draw
 * then renders that list and returns the picture. Sprites, glyphs and the renderer share one
 * atlas, and the same typesetter serves the measure and the painter, so that text is drawn at the
 * size it was laid out for.
 */
#include "engine/render/interface_painter.h"

#include <gtest/gtest.h>

#include "engine/render/render_target.h"
#include "engine/render/renderer_2d.h"
#include "engine/render/sprite_catalogue.h"
#include "engine/ui/letter_colours.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_layout.h"
#include "gl_fixture.h"

namespace ombrel::render {
namespace {

class InterfacePainterTest : public ::testing::Test {
protected:
    Image Draw(glm::ivec2 size) {
        RenderTarget target(size, false);
        target.Bind();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // The view and the viewport both have the size of the target, so one interface unit is one
        // pixel and the tests can compare layout numbers with pixel positions.
        renderer.Draw(list, glm::vec2(size), {{0, 0}, size});
        Image image = target.Read();
        // The window is bound again before the target is destroyed at the end of this method.
        RenderTarget::BindWindow(window.DrawableSize());
        return image;
    }

    // The members are built in this order and refer to earlier ones: the window comes first for
    // its GL context, the painter last because it takes the list, the sprites, the typesetter and
    // the glyphs.
    Window& window = testing::TestWindow();
    TextureAtlas atlas;
    Renderer2D renderer{atlas};
    SpriteLibrary sprites{std::filesystem::path(OMBREL_ASSET_DIR) / "sprites", atlas};
    text::FontLibrary fonts;
    text::Typesetter typesetter{fonts};
    text::GlyphCache glyphs{fonts, atlas};
    text::FontMeasure measure{typesetter};
    DrawList list;
    InterfacePainter painter{list, sprites, typesetter, glyphs};
};

// The share of pixels in a band of rows (from the top) brighter than the background.
double Ink(const Image& image, int fromRow, int toRow) {
    // Testing red alone is enough for white text on black. The band must hold at least one row,
    // since its height is a divisor.
    int lit = 0;
    for (int y = fromRow; y < toRow; ++y) {
        for (int x = 0; x < image.Width(); ++x)
            lit += image.At(x, y).r > 0.5f;
    }
    return static_cast<double>(lit) / (image.Width() * (toRow - fromRow));
}

TEST_F(InterfacePainterTest, MeasuredTextIsDrawnInsideItsLineBoxes) {
    EXPECT_TRUE(measure.HasFont("title"));
    EXPECT_FALSE(measure.HasFont("comic"));
    EXPECT_NEAR(measure.Width("text", 40, "Deck Deck"),
                typesetter.Measure("Deck Deck", {text::Face::Body, 40}).x, 1e-3f);

    ui::TextStyle style;
    style.font = "title";
    style.size = 40;
    style.align = {0, 1};
    const auto spans = ui::ParseRichText("HELLO\nWORLD");
    const ui::Rect box{{0, 0}, {200, 100}};
    const ui::TextLayout layout = ui::LayOutText(spans, style, box, measure);
    ASSERT_EQ(layout.runs.size(), 2u);
    painter.Text({ui::Affine{}, &layout, {1, 1, 1, 1}});
    const Image image = Draw({200, 100});
    // Both lines are inked inside their own line boxes; nothing spills under the second one.
    const auto& first = layout.runs[0];
    // Image rows count down from the top while the layout counts y upwards, so the line's top at
    // origin.y falls on row 100 - origin.y.
    const int firstTop = static_cast<int>(100 - first.origin.y);
    const int firstBottom = static_cast<int>(firstTop + first.height);
    EXPECT_GT(Ink(image, firstTop, firstBottom), 0.05);
    EXPECT_GT(Ink(image, firstBottom, static_cast<int>(firstBottom + layout.runs[1].height)), 0.05);
    // Two rows below the second box are left unchecked, which allows for the truncation to whole
    // rows; after them not one bright pixel is accepted.
    EXPECT_EQ(Ink(image, static_cast<int>(firstBottom + layout.runs[1].height) + 2, 100), 0);
}

TEST_F(InterfacePainterTest, LetterColoursPaintSingleLettersAcrossRuns) {
    ui::TextStyle style;
    style.font = "title";
    style.size = 60;
    style.align = {0, 0.5f};
    // Two runs, so letter indices must carry on from the first into the second.
    const auto spans = ui::ParseRichText("HH<color=#FFFFFF>HH</color>");
    const ui::TextLayout layout = ui::LayOutText(spans, style, ui::Rect{{0, 0}, {240, 100}}, measure);
    ASSERT_EQ(layout.runs.size(), 2u);
    // Letters 1 and 3 red, the others as their runs say.
    const ui::LetterColours letters = [](int letter, float, float, glm::vec4& l, glm::vec4& r) {
        // Returning false leaves a letter in its run's colour. For the others both colours are set
        // alike, so the whole letter is one flat red.
        if (letter % 2 == 0) return false;
        l = r = {1, 0, 0, 1};
        return true;
    };
    // The colours belong to this layout and must be set before Text paints it. They can be taken
    // off before Draw, because Text has already put them into the list.
    ui::SetLetterColours(layout, letters);
    painter.Text({ui::Affine{}, &layout, {1, 1, 1, 1}});
    ui::SetLetterColours(layout, {});
    const Image image = Draw({240, 100});
    std::vector<int> redColumns, whiteColumns;
    // Going through x in the outer loop keeps both lists in rising order, so front() is the
    // leftmost column.
    for (int x = 0; x < image.Width(); ++x) {
        for (int y = 0; y < image.Height(); ++y) {
            const auto p = image.At(x, y);
            if (p.r > 0.8f && p.g < 0.2f) redColumns.push_back(x);
            if (p.r > 0.8f && p.g > 0.8f) whiteColumns.push_back(x);
        }
    }
    ASSERT_FALSE(redColumns.empty());
    ASSERT_FALSE(whiteColumns.empty());
    // The first run is two equal letters, so half its width is one letter. With letters 30 wide,
    // column 40 would give 40 / 30, cut to letter 1.
    const float letterWidth = layout.runs[0].width / 2;
    // Red ink lies in the second and fourth letters' columns only.
    for (int x : redColumns) {
        const int letter = static_cast<int>(static_cast<float>(x) / letterWidth);
        EXPECT_TRUE(letter == 1 || letter == 3) << "red at column " << x;
    }
    EXPECT_LT(whiteColumns.front(), static_cast<int>(letterWidth));
}

TEST_F(InterfacePainterTest, ImagesFollowTheirTransformAndMissingSpritesDrawNothing) {
    const SpriteCatalogue catalogue(sprites);
    const auto panel = catalogue.Find("ui/panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->border, glm::vec4(36));
    EXPECT_FALSE(catalogue.Find("ui/none"));

    // No sprite is named for the first image, which still has to fill its rectangle with its
    // colour.
    ui::ImageDraw draw;
    draw.transform = ui::Affine::Translate({50, 0});
    draw.rect = {{0, 0}, {50, 50}};
    draw.color = {1, 0, 0, 1};
    painter.Image(draw);
    draw.sprite = "ui/none";
    // Back at the origin, the missing sprite would cover the left half in the same red if anything
    // were drawn for it.
    draw.transform = {};
    painter.Image(draw);
    const Image image = Draw({100, 50});
    // The samples are the middles of the two squares: 50 + 25 = 75 for the moved one, 25 for the
    // other.
    EXPECT_GT(image.At(75, 25).r, 0.9f);
    EXPECT_LT(image.At(25, 25).r, 0.1f);
}

}  // namespace
}  // namespace ombrel::render
