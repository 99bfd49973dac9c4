#pragma once
// Axis-aligned rectangles in canvas units. Canvas space has its origin at the bottom-left corner
// and y pointing up, the way pointer positions arrive.

#include <glm/common.hpp>
#include <glm/vec2.hpp>

#include <algorithm>

namespace ombrel::ui {

struct Rect {
    glm::vec2 min{0.0f, 0.0f};
    glm::vec2 max{0.0f, 0.0f};

    static Rect FromSize(glm::vec2 origin, glm::vec2 size) { return {origin, origin + size}; }

    glm::vec2 Size() const { return max - min; }
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    // A point at fractions (0..1) of the rectangle, as anchors and pivots name them.
    glm::vec2 At(glm::vec2 fraction) const { return min + fraction * Size(); }

    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool Empty() const { return max.x <= min.x || max.y <= min.y; }

    Rect Intersect(const Rect& other) const {
        Rect r{glm::max(min, other.min), glm::min(max, other.max)};
        if (r.max.x < r.min.x) r.max.x = r.min.x;
        if (r.max.y < r.min.y) r.max.y = r.min.y;
        return r;
    }

    bool operator==(const Rect&) const = default;
};

}  // namespace ombrel::ui
