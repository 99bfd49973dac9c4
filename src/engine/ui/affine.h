#pragma once
// A 2D affine map (linear part plus translation), enough for widgets that move, scale and turn.

#include "engine/ui/rect.h"

#include <glm/vec2.hpp>

#include <array>
#include <cmath>
#include <optional>

namespace ombrel::ui {

struct Affine {
    glm::vec2 x{1.0f, 0.0f};
    glm::vec2 y{0.0f, 1.0f};
    glm::vec2 t{0.0f, 0.0f};

    glm::vec2 Apply(glm::vec2 p) const { return x * p.x + y * p.y + t; }
    glm::vec2 ApplyVector(glm::vec2 v) const { return x * v.x + y * v.y; }

    Affine operator*(const Affine& inner) const {
        return {ApplyVector(inner.x), ApplyVector(inner.y), Apply(inner.t)};
    }

    // None when the map squashes to a line (a widget scaled to zero), which nothing can hit.
    std::optional<Affine> Inverse() const {
        const float det = x.x * y.y - y.x * x.y;
        if (std::abs(det) < 1e-9f) return std::nullopt;
        const glm::vec2 ix{y.y / det, -x.y / det};
        const glm::vec2 iy{-y.x / det, x.x / det};
        return Affine{ix, iy, -(ix * t.x + iy * t.y)};
    }

    // The four corners of a rectangle, lower-left first, counter-clockwise.
    std::array<glm::vec2, 4> Corners(const Rect& r) const {
        return {Apply(r.min), Apply({r.max.x, r.min.y}), Apply(r.max), Apply({r.min.x, r.max.y})};
    }

    Rect Bounds(const Rect& r) const {
        const auto c = Corners(r);
        Rect b{c[0], c[0]};
        for (const auto& p : c) {
            b.min = glm::min(b.min, p);
            b.max = glm::max(b.max, p);
        }
        return b;
    }

    static Affine Translate(glm::vec2 d) { return {{1, 0}, {0, 1}, d}; }
    // Scale and turn about a pivot point.
    static Affine About(glm::vec2 pivot, glm::vec2 scale, float degrees) {
        const float r = degrees * 3.14159265358979f / 180.0f;
        const float c = std::cos(r), s = std::sin(r);
        const Affine linear{{c * scale.x, s * scale.x}, {-s * scale.y, c * scale.y}, {0, 0}};
        return Translate(pivot) * linear * Translate(-pivot);
    }
};

}  // namespace ombrel::ui
