#pragma once
// An axis-aligned rectangle in canvas units, y up: (x, y) is the bottom-left corner.

#include <algorithm>
#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace ombrel::render {

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr float Left() const { return x; }
    constexpr float Right() const { return x + width; }
    constexpr float Bottom() const { return y; }
    constexpr float Top() const { return y + height; }
    constexpr glm::vec2 Min() const { return {x, y}; }
    constexpr glm::vec2 Max() const { return {x + width, y + height}; }
    constexpr glm::vec2 Size() const { return {width, height}; }
    constexpr glm::vec2 Center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool Empty() const { return width <= 0 || height <= 0; }
    constexpr bool Contains(glm::vec2 p) const {
        return p.x >= x && p.x < Right() && p.y >= y && p.y < Top();
    }

    static constexpr Rect FromMinMax(glm::vec2 min, glm::vec2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }
    // The overlap of two rectangles; empty (zero size) when they do not meet.
    constexpr Rect Intersect(const Rect& o) const {
        const float left = std::max(x, o.x);
        const float bottom = std::max(y, o.y);
        const float right = std::min(Right(), o.Right());
        const float top = std::min(Top(), o.Top());
        return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
    }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace ombrel::render
