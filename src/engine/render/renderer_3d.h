#pragma once
// Draws a Scene3D from a camera into the current framebuffer (the window or a render target):
// lit models first, each instance in one call whatever its animation, then the blob shadows and
// the effects in one call each. Made for a software rasteriser: no per-pixel shadows, no post
// effects, few state changes.

#include "engine/render/camera.h"
#include "engine/render/gl.h"
#include "engine/render/renderer_2d.h"
#include "engine/render/scene_3d.h"
#include "engine/render/texture_atlas.h"

namespace ombrel::render {

struct RenderStats {
    int drawCalls = 0;
    size_t triangles = 0;
};

class Renderer3D {
public:
    explicit Renderer3D(TextureAtlas& atlas);
    Renderer3D(const Renderer3D&) = delete;
    Renderer3D& operator=(const Renderer3D&) = delete;

    void Draw(const Scene3D& scene, const Camera& camera, const Viewport& viewport);
    const RenderStats& Stats() const { return stats_; }
    // A soft round spot in the atlas: blob shadows and the default particle.
    const AtlasRegion& SoftDisc() const { return softDisc_; }

private:
    struct LitUniforms {
        GLint viewProjection, model, nodes, color, hitColor, team, texOffset, keyDirection, keyColor,
            fillDirection, fillColor, sky, ground, cameraPosition, shield, hits, unlit;
    };
    struct EffectUniforms {
        GLint viewProjection, cameraPosition, cameraRight, cameraUp;
    };

    void Upload(const Model& model);
    void DrawModel(const Model& model, const glm::mat4& world, std::span<const glm::mat4> nodes,
                   const Material* material, Color team);
    void DrawEffects(const EffectList& list);

    TextureAtlas& atlas_;
    gl::ProgramHandle lit_;
    gl::ProgramHandle effects_;
    LitUniforms litUniforms_{};
    EffectUniforms effectUniforms_{};
    gl::VertexArray effectArray_;
    gl::Buffer effectVertices_;
    gl::Buffer effectIndices_;
    AtlasRegion softDisc_;
    EffectList shadows_;
    RenderStats stats_;
};

}  // namespace ombrel::render
