// The glyphs a growing title leaves in the shared atlas.

#include "engine/text/glyph_cache.h"

#include <gtest/gtest.h>

#include "engine/render/draw_list.h"
#include "engine/render/texture_atlas.h"
#include "engine/text/text_painter.h"
#include "engine/text/typesetter.h"

namespace ombrel::text {
namespace {

// A banner that grows in from nothing over a second and a half passes through every size on the
// way; the atlas keeps a few sizes of each letter (one for every pixel size took six pages), and the
// full-size banner is drawn from letters at least as large as it shows them, never blown up.
TEST(GlyphCache, ABannerGrowingInFromNothingKeepsAFewSizesOfEachLetter) {
    FontLibrary fonts;
    Typesetter typesetter(fonts);
    render::TextureAtlas atlas;
    GlyphCache glyphs(fonts, atlas);
    const TextStyle style{Face::Title, 150};
    const TextLayout layout = typesetter.Layout("VICTORY", style);
    for (int frame = 1; frame <= 90; ++frame) {
        render::DrawList list;
        glyphs.SetPixelScale(static_cast<float>(frame) / 90.0f);
        PaintText(list, glyphs, layout, {0, 0}, style, {.outlineWidth = 6});
    }
    EXPECT_LE(atlas.PageCount(), 2);
    for (const PlacedGlyph& g : layout.glyphs) {
        const int exact = static_cast<int>(g.size);
        bool sharp = false;
        for (int pixels = exact; pixels <= exact * 6 / 5 && !sharp; ++pixels)
            sharp = glyphs.Cached(g.font, g.codepoint, pixels);
        EXPECT_TRUE(sharp) << "a letter of the full-size banner";
    }
}

}  // namespace
}  // namespace ombrel::text
