/*
 * Turns effect shapes into quads in one vertex array and one index array. Billboard, Strip and
 * Ground each pack their colours, work out four corners and pass them to Quad; only Quad and
 * Append add to the arrays, and both keep indices relative to the list's own first vertex. Clear
 * empties the arrays and the piece count together.
 */
#include "engine/render/effect_list.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace ombrel::render {

void EffectList::Clear() {
    vertices_.clear();
    indices_.clear();
    pieces_ = 0;
}

// Additive light gets alpha 0, so premultiplied blending keeps the whole background and adds the
// colour. Half-transparent red (1, 0, 0, 0.5) becomes (0.5, 0, 0, 0.5) for Alpha and (0.5, 0, 0,
// 0) for Additive.
uint32_t EffectList::Premultiplied(Color c, Blend blend) {
    const float a = std::clamp(c.a, 0.0f, 1.0f);
    return Color{c.r * a, c.g * a, c.b * a, blend == Blend::Additive ? 0.0f : a}.ToRgba8();
}

// The corners must run around the outline: the triangles 0-1-2 and 0-2-3 share the diagonal from 0
// to 2.
void EffectList::Quad(const EffectVertex (&corners)[4]) {
    const auto first = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), std::begin(corners), std::end(corners));
    indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    ++pieces_;
}

void EffectList::Append(const EffectList& other) {
    // Taken before the insert, since the other list's indices count from its own start: with 8
    // vertices here, its index 2 becomes 10.
    const auto offset = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), other.vertices_.begin(), other.vertices_.end());
    for (uint32_t index : other.indices_)
        indices_.push_back(index + offset);
    pieces_ += other.pieces_;
}

void EffectList::Billboard(glm::vec3 centre, glm::vec2 size, float radians, const AtlasRegion& region,
                           Color color, Blend blend) {
    const uint32_t packed = Premultiplied(color, blend);
    // Zero means all four bytes are zero, so the piece would change nothing. Black with some alpha
    // still passes under Alpha, because it darkens.
    if (packed == 0) return;
    const glm::vec2 half = size / 2.0f;
    const float c = std::cos(radians), s = std::sin(radians);
    // Turns the offset anticlockwise in the camera's right and up axes; all four vertices keep
    // `centre` as their position.
    auto corner = [&](glm::vec2 k) { return glm::vec2(k.x * c - k.y * s, k.x * s + k.y * c); };
    const glm::vec4& uv = region.uv;
    const auto layer = static_cast<float>(region.layer);
    Quad({{centre, {}, corner({-half.x, -half.y}), {uv.x, uv.w}, layer, packed},
          {centre, {}, corner({half.x, -half.y}), {uv.z, uv.w}, layer, packed},
          {centre, {}, corner({half.x, half.y}), {uv.z, uv.y}, layer, packed},
          {centre, {}, corner({-half.x, half.y}), {uv.x, uv.y}, layer, packed}});
}

void EffectList::Strip(std::span<const StripPoint> points, const AtlasRegion& region, Blend blend) {
    if (points.size() < 2) return;
    const glm::vec4& uv = region.uv;
    const auto layer = static_cast<float>(region.layer);
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const StripPoint& a = points[i];
        const StripPoint& b = points[i + 1];
        const glm::vec3 along = b.position - a.position;
        // A segment shorter than about 0.00001 units has no usable direction. The texture is
        // spread by point index, not by length, so skipping one does not shift the others: with 5
        // points, segment 1 always covers 1/4 to 2/4.
        if (glm::dot(along, along) < 1e-10f) continue;
        const float u0 = uv.x + (uv.z - uv.x) * static_cast<float>(i) / static_cast<float>(points.size() - 1);
        const float u1 =
            uv.x + (uv.z - uv.x) * static_cast<float>(i + 1) / static_cast<float>(points.size() - 1);
        const uint32_t ca = Premultiplied(a.color, blend), cb = Premultiplied(b.color, blend);
        Quad({{a.position, along, {-a.width / 2, 0}, {u0, uv.w}, layer, ca},
              {b.position, along, {-b.width / 2, 0}, {u1, uv.w}, layer, cb},
              {b.position, along, {b.width / 2, 0}, {u1, uv.y}, layer, cb},
              {a.position, along, {a.width / 2, 0}, {u0, uv.y}, layer, ca}});
    }
}

void EffectList::Ground(glm::vec3 centre, float radius, float radians, const AtlasRegion& region, Color color,
                        Blend blend) {
    Ground(centre, glm::vec2(radius), radians, region, color, blend);
}

void EffectList::Ground(glm::vec3 centre, glm::vec2 halfSize, float radians, const AtlasRegion& region,
                        Color color, Blend blend) {
    const uint32_t packed = Premultiplied(color, blend);
    if (packed == 0) return;
    const float c = std::cos(radians), s = std::sin(radians);
    // The picture's half axes on the horizontal plane. At angle 0 they lie along +x and +z; a
    // quarter turn takes them to -z and +x. The corners built from them are final positions, so
    // tangent and offset stay zero.
    const glm::vec3 x = glm::vec3(c, 0, -s) * halfSize.x, z = glm::vec3(s, 0, c) * halfSize.y;
    const glm::vec4& uv = region.uv;
    const auto layer = static_cast<float>(region.layer);
    Quad({{centre - x - z, {}, {}, {uv.x, uv.w}, layer, packed},
          {centre - x + z, {}, {}, {uv.x, uv.y}, layer, packed},
          {centre + x + z, {}, {}, {uv.z, uv.y}, layer, packed},
          {centre + x - z, {}, {}, {uv.z, uv.w}, layer, packed}});
}

}  // namespace ombrel::render
