/*
 * Checks that the atlas packs pictures without overlap over a limited number of pages, and that it
 * stores them premultiplied with a repeated edge. Add returns a region, or nothing when the
 * picture has no room, and the tests read the stored pixels back through Page. The first
 * constructor argument is the side of a page in pixels, the second the number of pages allowed.
 */
#include "engine/render/texture_atlas.h"

#include <gtest/gtest.h>

namespace ombrel::render {
namespace {

bool Overlap(const AtlasRegion& a, const AtlasRegion& b) {
    if (a.layer != b.layer) return false;
    // Regions carry a one-pixel border of their own edge, which must not be shared either.
    const glm::ivec2 aMin = a.origin - 1, aMax = a.origin + a.size + 1;
    const glm::ivec2 bMin = b.origin - 1, bMax = b.origin + b.size + 1;
    // Touching boxes do not count as overlapping. A region at x = 1 with width 10 grows to 0..12,
    // so a neighbour may start at 13, whose border begins at 12.
    return aMin.x < bMax.x && bMin.x < aMax.x && aMin.y < bMax.y && bMin.y < aMax.y;
}

TEST(TextureAtlasTest, PacksWithoutOverlapAcrossPagesUntilFull) {
    TextureAtlas atlas(128, 2);
    std::vector<AtlasRegion> regions{atlas.White()};
    for (int i = 0;; ++i) {
        // 7 and 30 share no factor, so the widths run through all values from 10 to 39 in mixed
        // order, with heights from 35 down to 21.
        const int side = 10 + (i * 7) % 30;
        const auto region = atlas.Add(Image(side, 40 - side / 2, colors::White));
        if (!region) break;
        regions.push_back(*region);
        // Ends the loop if Add never reports a full atlas.
        ASSERT_LT(i, 1000);
    }
    EXPECT_EQ(atlas.PageCount(), 2);
    EXPECT_GT(regions.size(), 20u);
    for (size_t i = 0; i < regions.size(); ++i) {
        for (size_t j = i + 1; j < regions.size(); ++j)
            EXPECT_FALSE(Overlap(regions[i], regions[j])) << i << " " << j;
    }
    // 200 pixels cannot fit on a page 128 wide, however empty it is.
    EXPECT_FALSE(atlas.Add(Image(200, 10)).has_value());
}

TEST(TextureAtlasTest, StoresPremultipliedPixelsWithExtrudedEdges) {
    TextureAtlas atlas(64, 1);
    Image picture(2, 1);
    picture.Set(0, 0, Color{1, 0, 0, 0.5f});
    picture.Set(1, 0, Color{0, 1, 0, 1});
    const auto region = atlas.Add(picture);
    ASSERT_TRUE(region);
    const Image& page = atlas.Page(0);
    const Color inside = page.At(region->origin.x, region->origin.y);
    EXPECT_NEAR(inside.r, 0.5f, 0.01f);
    EXPECT_NEAR(inside.a, 0.5f, 0.01f);
    EXPECT_EQ(page.At(region->origin.x - 1, region->origin.y), inside);
    // The picture is 2 by 1, so this is the diagonal corner of the border, which repeats the
    // right-hand pixel.
    EXPECT_EQ(page.At(region->origin.x + 2, region->origin.y - 1),
              page.At(region->origin.x + 1, region->origin.y));
    EXPECT_FLOAT_EQ(region->uv.x, region->origin.x / 64.0f);
    EXPECT_FLOAT_EQ(region->uv.w, (region->origin.y + 1) / 64.0f);
}

}  // namespace
}  // namespace ombrel::render
