#pragma once
// The frame's light effects: particles, trails, beams and the blob shadows under units, as
// textured quads from the atlas. They all draw in one call; an additive piece adds its light and
// a blended one covers, both through premultiplied alpha.
//
// Camera-facing shapes are expanded on the GPU: a billboard turns its face to the camera, a strip
// (beam, trail, streak) turns about its own length.

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <span>
#include <vector>

#include "engine/render/color.h"
#include "engine/render/texture_atlas.h"

namespace ombrel::render {

struct EffectVertex {
    glm::vec3 position{0};
    glm::vec3 tangent{0};  // along a strip; zero for billboards and flat pieces
    glm::vec2 offset{0};   // billboards: camera right and up; strips: across, signed
    glm::vec2 uv{0};
    float layer = 0;
    uint32_t color = 0;  // premultiplied; alpha 0 for additive light
};

enum class Blend { Additive, Alpha };

struct StripPoint {
    glm::vec3 position{0};
    float width = 0;
    Color color;
};

class EffectList {
public:
    void Clear();

    void Billboard(glm::vec3 centre, glm::vec2 size, float radians, const AtlasRegion& region, Color color,
                   Blend blend);
    // A strip through `points`, facing the camera, with the texture running along it.
    void Strip(std::span<const StripPoint> points, const AtlasRegion& region, Blend blend);
    // A flat picture on the horizontal plane at `centre`, `radius` from its middle to its sides.
    void Ground(glm::vec3 centre, float radius, float radians, const AtlasRegion& region, Color color,
                Blend blend);
    // The same, `halfSize.x` from its middle to its sides along x and `halfSize.y` along z.
    void Ground(glm::vec3 centre, glm::vec2 halfSize, float radians, const AtlasRegion& region, Color color,
                Blend blend);

    // Adds every piece of another list.
    void Append(const EffectList& other);

    std::span<const EffectVertex> Vertices() const { return vertices_; }
    std::span<const uint32_t> Indices() const { return indices_; }
    size_t PieceCount() const { return pieces_; }

private:
    static uint32_t Premultiplied(Color color, Blend blend);
    void Quad(const EffectVertex (&corners)[4]);

    std::vector<EffectVertex> vertices_;
    std::vector<uint32_t> indices_;
    size_t pieces_ = 0;
};

}  // namespace ombrel::render
