#include "engine/render/draw_list.h"

#include <gtest/gtest.h>

#include <glm/gtx/matrix_transform_2d.hpp>

namespace ombrel::render {
namespace {

// A sprite covering the atlas texels (0, 0)-(1, 1) exactly, so uvs read as fractions.
Sprite UnitSprite(glm::vec2 designSize = {100, 100}, SliceBorder border = {}) {
    Sprite sprite;
    sprite.region.layer = 2;
    sprite.region.uv = {0, 0, 1, 1};
    sprite.designSize = designSize;
    sprite.border = border;
    return sprite;
}

glm::vec2 Min(std::span<const Vertex2D> v) {
    glm::vec2 m{1e9f};
    for (const auto& x : v)
        m = glm::min(m, x.position);
    return m;
}

glm::vec2 Max(std::span<const Vertex2D> v) {
    glm::vec2 m{-1e9f};
    for (const auto& x : v)
        m = glm::max(m, x.position);
    return m;
}

float Area(DrawList& list) {
    const auto v = list.Vertices();
    const auto idx = list.Indices();
    float area = 0;
    for (size_t i = 0; i < idx.size(); i += 3) {
        const glm::vec2 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

TEST(DrawListTest, SortOrderDecidesDrawingOrderAndTextureChangesCutBatches) {
    DrawList list;
    list.SetSortOrder(5);
    list.FillRect({0, 0, 10, 10}, colors::White);  // drawn last
    list.SetSortOrder(1);
    list.FillRect({20, 0, 10, 10}, colors::White);
    list.TextureImage(TextureRef{7}, {40, 0, 10, 10});
    list.FillRect({60, 0, 10, 10}, colors::White);

    const auto batches = list.Batches();
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[0].texture, TextureRef{});
    EXPECT_EQ(batches[1].texture, TextureRef{7});
    // The order-1 rectangle after the texture and the order-5 one share the atlas and merge.
    EXPECT_EQ(batches[2].texture, TextureRef{});
    EXPECT_EQ(batches[2].indexCount, 12u);
    const auto idx = list.Indices();
    const auto v = list.Vertices();
    EXPECT_EQ(v[idx[0]].position.x, 20);
    EXPECT_LT(idx.back(), 4u);  // the order-5 rectangle was added first
}

TEST(DrawListTest, ClipTintGreyAndGroupAlphaTravelInTheVertices) {
    DrawList list;
    list.PushClip({0, 0, 50, 50});
    list.PushAlpha(0.5f);
    list.PushAlpha(0.5f);
    list.Image(UnitSprite(), {10, 10, 20, 20}, {.tint = Color{1, 0, 0, 1}, .grey = 1});
    list.PopAlpha();
    list.PopAlpha();
    list.FillRect({100, 100, 10, 10}, colors::White);  // outside the clip: dropped
    list.PopClip();
    list.FillRect({100, 100, 10, 10}, colors::White);

    EXPECT_EQ(list.ShapeCount(), 2u);
    const Vertex2D& first = list.Vertices()[0];
    EXPECT_EQ(first.clip, glm::vec4(0, 0, 50, 50));
    EXPECT_EQ(first.color, (Color{1, 0, 0, 0.25f}.ToRgba8()));
    EXPECT_EQ(first.effect.x, 1);
    EXPECT_EQ(first.layer, 2);
    EXPECT_EQ(list.Vertices()[4].layer, DrawList::kUntexturedLayer);
    EXPECT_GT(list.Vertices()[4].clip.z, 1e6f);
}

TEST(DrawListTest, NestedClipsIntersectAndFollowTransforms) {
    DrawList list;
    list.PushTransform(glm::translate(glm::mat3(1), glm::vec2(100, 0)));
    list.PushClip({0, 0, 50, 50});
    list.PushClip({25, 25, 100, 100});
    EXPECT_EQ(list.Clip(), (Rect{125, 25, 25, 25}));
    list.FillRect({30, 30, 10, 10}, colors::White);
    EXPECT_EQ(Min(list.Vertices()), glm::vec2(130, 30));
    list.FillRect({0, 0, 10, 10}, colors::White);  // outside both clips
    EXPECT_EQ(list.ShapeCount(), 1u);
}

TEST(DrawListTest, ARoundedClipRidesInsideTheRectangleClipsAndScalesWithTheTransform) {
    DrawList list;
    list.PushTransform(glm::scale(glm::mat3(1), glm::vec2(2, 2)));
    list.PushClip({0, 0, 40, 40});
    list.PushClip({10, 10, 100, 20}, 8);  // scaled: 16, and no more than half the height (20)
    list.FillRect({0, 0, 40, 40}, colors::White);
    list.PushClip({20, 0, 5, 40});  // a plain clip inside keeps the rounding in force
    list.FillRect({0, 0, 40, 40}, colors::White);
    list.PopClip();
    list.PopClip();
    list.FillRect({0, 0, 40, 40}, colors::White);

    const auto v = list.Vertices();
    ASSERT_EQ(v.size(), 12u);
    EXPECT_EQ(v[0].clip, glm::vec4(20, 20, 80, 60)) << "the rectangles still meet";
    EXPECT_EQ(v[0].roundClip, glm::vec4(20, 20, 220, 60));
    EXPECT_EQ(v[0].cornerRadius, 16);
    EXPECT_EQ(v[4].clip, glm::vec4(40, 20, 50, 60));
    EXPECT_EQ(v[4].cornerRadius, 16);
    EXPECT_EQ(v[8].cornerRadius, 0) << "popped, the rounding goes with its clip";

    list.Clear();
    list.PushClip({0, 0, 100, 10}, 30);
    list.FillRect({0, 0, 10, 10}, colors::White);
    EXPECT_EQ(list.Vertices()[0].cornerRadius, 5) << "a pill: the radius is half the height";
}

TEST(DrawListTest, NineSliceKeepsCornersAndShrinksThemWhenTooSmall) {
    struct Case {
        Rect rect;
        float corner;  // expected width of the bottom-left piece
        size_t pieces;
    };
    // Too narrow for both borders: the corners shrink and the middle column vanishes.
    const Case cases[] = {{{0, 0, 300, 120}, 20, 9}, {{0, 0, 30, 100}, 15, 6}};
    for (const auto& c : cases) {
        DrawList list;
        list.NineSlice(UnitSprite({100, 100}, {20, 20, 20, 20}), c.rect);
        const auto v = list.Vertices();
        ASSERT_EQ(v.size(), c.pieces * 4);
        // The first piece is the bottom-left corner; its uv spans the border's share of the picture.
        EXPECT_FLOAT_EQ(v[1].position.x - v[0].position.x, c.corner);
        EXPECT_FLOAT_EQ(v[1].uv.x, 0.2f);
        EXPECT_EQ(Max(v), c.rect.Max());
    }
}

TEST(DrawListTest, FilledImagesCoverTheirShare) {
    struct Case {
        Fill fill;
        float area;
    };
    const Case cases[] = {
        {{FillMethod::Horizontal, 0.25f, FillOrigin::Left}, 2500},
        {{FillMethod::Vertical, 0.5f, FillOrigin::Top}, 5000},
        {{FillMethod::Radial, 0.25f, FillOrigin::Top, true}, 2500},
        {{FillMethod::Radial, 0.6f, FillOrigin::Bottom, false},
         5000 + 25 * 50 * 0.72654f},  // half, then 36 degrees
        {{FillMethod::Radial, 0.125f, FillOrigin::Right, true}, 1250},
        {{FillMethod::Radial, 0, FillOrigin::Right, true}, 0},
    };
    for (const auto& c : cases) {
        DrawList list;
        list.FilledImage(UnitSprite(), {0, 0, 100, 100}, c.fill);
        EXPECT_NEAR(Area(list), c.area, 1) << static_cast<int>(c.fill.method) << " " << c.fill.amount;
    }
}

TEST(DrawListTest, RadialFillClockwiseFromTopCoversTheRightHalfFirst) {
    DrawList list;
    list.FilledImage(UnitSprite(), {0, 0, 100, 100}, {FillMethod::Radial, 0.5f, FillOrigin::Top, true});
    EXPECT_GE(Min(list.Vertices()).x, 50 - 1e-3f);
    const auto& v = list.Vertices();
    // The uv follows the position: right half of the rectangle shows the right half of the picture.
    for (const auto& x : v)
        EXPECT_NEAR(x.uv.x, x.position.x / 100, 1e-5f);
    for (const auto& x : v)
        EXPECT_NEAR(x.uv.y, 1 - x.position.y / 100, 1e-5f);
}

TEST(DrawListTest, HorizontalFillFromTheRightShowsThePictureRightEdge) {
    DrawList list;
    list.FilledImage(UnitSprite(), {0, 0, 200, 10}, {FillMethod::Horizontal, 0.25f, FillOrigin::Right});
    EXPECT_EQ(Min(list.Vertices()).x, 150);
    EXPECT_FLOAT_EQ(list.Vertices()[0].uv.x, 0.75f);
}

TEST(DrawListTest, ABarOfASlicedPictureKeepsItsEndsAtEveryLength) {
    // A 48 x 24 pill with 12-unit round ends, filled a quarter of a 400 x 40 bar, then from the right.
    const Sprite pill = UnitSprite({48, 24}, {12, 12, 12, 12});
    for (const auto origin : {FillOrigin::Left, FillOrigin::Right}) {
        DrawList list;
        list.FilledImage(pill, {0, 0, 400, 40}, {FillMethod::Horizontal, 0.25f, origin});
        const auto v = list.Vertices();
        ASSERT_EQ(v.size(), 9u * 4) << "drawn as nine slices";
        const float left = origin == FillOrigin::Left ? 0.0f : 300.0f;
        EXPECT_EQ(Min(v), glm::vec2(left, 0));
        EXPECT_EQ(Max(v), glm::vec2(left + 100, 40));
        // The end keeps its own width instead of a quarter of the bar's.
        EXPECT_FLOAT_EQ(v[1].position.x - v[0].position.x, 12);
        EXPECT_FLOAT_EQ(v[1].uv.x, 0.25f);
    }
}

}  // namespace
}  // namespace ombrel::render
