/*
 * Checks how size and slice borders are read from the opening tag of an SVG, and how the library
 * turns sprite files into regions of a texture atlas. The fixture pairs a fresh atlas with the
 * sprite folder of the real assets, so these tests depend on pictures such as icons/star and
 * ui/panel. Get takes a scale and GetSized a wanted pixel size; both return a sprite whose region
 * says where its pixels lie in the atlas.
 */
#include "engine/render/sprite_library.h"

#include <gtest/gtest.h>

#include <fstream>

#include "gl_fixture.h"

namespace ombrel::render {
namespace {

TEST(SvgInfoTest, ReadsSizeAndSliceBorders) {
    struct Case {
        const char* document;
        glm::vec2 size;
        SliceBorder border;
    };
    // A single slice value applies to all four sides. Width and height win over the viewBox, so
    // the third case is 60 by 40 and not 30 by 20. In the last, stroke-width must not be taken for
    // width.
    const Case cases[] = {
        {R"(<svg width="96" height="48px">)", {96, 48}, {}},
        {R"(<?xml version="1.0"?><svg xmlns="x" viewBox="0 0 30 20" data-slice="4">)",
         {30, 20},
         {4, 4, 4, 4}},
        {R"(<svg viewBox='0,0,30,20' data-slice="1 2 3 4" width="60" height="40">)", {60, 40}, {1, 2, 3, 4}},
        {R"(<svg stroke-width="3" viewBox="0 0 10 10">)", {10, 10}, {}},
    };
    for (const auto& c : cases) {
        const SvgInfo info = ReadSvgInfo(c.document, "test");
        EXPECT_EQ(info.size, c.size) << c.document;
        EXPECT_EQ(info.border, c.border) << c.document;
    }
}

TEST(SvgInfoTest, RejectsDocumentsWithoutSizeOrWithBadBorders) {
    // The three fail for different reasons: no svg element, no size, and two slice values where
    // the valid cases have one or four.
    for (const char* document :
         {"<html>", R"(<svg data-slice="4">)", R"(<svg width="10" height="10" data-slice="1 2">)"}) {
        EXPECT_THROW(ReadSvgInfo(document, "broken"), ImageError) << document;
    }
}

class SpriteLibraryTest : public ::testing::Test {
protected:
    // The atlas is declared first because the library is built on it, and so it is also destroyed
    // last.
    TextureAtlas atlas{1024, 4};
    SpriteLibrary sprites{std::filesystem::path(OMBREL_ASSET_DIR) / "sprites", atlas};
};

TEST_F(SpriteLibraryTest, MissingOrEscapingNamesAreErrorsThatNameTheFile) {
    try {
        sprites.Get("ui/no_such_sprite", 1);
        // Reached only if Get did not throw.
        FAIL();
    } catch (const ImageError& error) {
        EXPECT_NE(std::string(error.what()).find("no_such_sprite.svg"), std::string::npos) << error.what();
    }
    // This path leads back to ui/panel, which exists, so the refusal is about leaving the folder
    // and not about a missing file.
    EXPECT_THROW(sprites.Get("../sprites/ui/panel", 1), ImageError);
    EXPECT_THROW(sprites.Get("/etc/passwd", 1), ImageError);
    EXPECT_FALSE(sprites.Exists("ui/no_such_sprite"));
    EXPECT_TRUE(sprites.Exists("ui/panel"));
}

TEST_F(SpriteLibraryTest, RastersAtSteppedSizesThatNearbyRequestsShare) {
    const Sprite& small = sprites.GetSized("icons/star", {60, 60});
    const Sprite& near = sprites.GetSized("icons/star", {63, 63});
    const Sprite& large = sprites.GetSized("icons/star", {200, 200});
    // Equal addresses mean one shared raster. The earlier references are still used after the
    // large request, so adding a sprite must not move the others.
    EXPECT_EQ(&small, &near);
    // The shared raster has to cover the larger request of 63 pixels, but may exceed it only by a
    // bounded step.
    EXPECT_GE(small.region.size.x, 63);
    EXPECT_LE(small.region.size.x, 76);
    EXPECT_GE(large.region.size.x, 200);
    EXPECT_EQ(large.designSize, glm::vec2(64, 64));
    // The star's middle is gold and opaque; its corner is empty.
    const Image& page = atlas.Page(large.region.layer);
    const glm::ivec2 centre = large.region.origin + large.region.size / 2;
    EXPECT_GT(page.At(centre.x, centre.y).a, 0.99f);
    EXPECT_GT(page.At(centre.x, centre.y).r, 0.9f);
    EXPECT_EQ(page.At(large.region.origin.x + 1, large.region.origin.y + 1).a, 0);
}

TEST_F(SpriteLibraryTest, NineSliceBordersComeFromThePicture) {
    const Sprite& panel = sprites.Get("ui/panel", 0.5f);
    EXPECT_EQ(panel.border, (SliceBorder{36, 36, 36, 36}));
    EXPECT_EQ(panel.designSize, glm::vec2(96, 96));
    // Half of 96 is 48, and stepping may round that up as far as 58. The border and design size
    // above keep the units of the picture and are not halved.
    EXPECT_LE(panel.region.size.x, 58);
}

}  // namespace
}  // namespace ombrel::render
