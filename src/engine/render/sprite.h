#pragma once
// A sprite ready to draw: where its raster sits in the atlas, and its own size and nine-slice
// borders in the units of its source picture. Those units stay the same whatever size it was
// rasterised at, so a layout never depends on the screen's resolution.

#include <glm/vec2.hpp>

#include "engine/render/texture_atlas.h"

namespace ombrel::render {

struct SliceBorder {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    constexpr bool Empty() const { return left <= 0 && top <= 0 && right <= 0 && bottom <= 0; }
    friend constexpr bool operator==(const SliceBorder&, const SliceBorder&) = default;
};

struct Sprite {
    AtlasRegion region;
    glm::vec2 designSize{0};
    SliceBorder border;
};

}  // namespace ombrel::render
