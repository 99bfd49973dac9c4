#pragma once
// Draws a DrawList with GL: one vertex upload and one draw call per batch. The canvas is mapped
// onto the viewport whole, so a layout made for one canvas size fills any window.

#include <glm/vec2.hpp>

#include "engine/render/draw_list.h"
#include "engine/render/gl.h"
#include "engine/render/texture_atlas.h"

namespace ombrel::render {

struct Viewport {
    glm::ivec2 origin{0};  // pixels from the bottom-left of the framebuffer
    glm::ivec2 size{0};
};

class Renderer2D {
public:
    explicit Renderer2D(TextureAtlas& atlas);
    Renderer2D(const Renderer2D&) = delete;
    Renderer2D& operator=(const Renderer2D&) = delete;

    // Draws `list` over the current framebuffer; canvas point (0, 0) lands on the viewport's
    // bottom-left corner and `canvasSize` on its top-right.
    void Draw(DrawList& list, glm::vec2 canvasSize, const Viewport& viewport);
    int DrawCallsLastFrame() const { return drawCalls_; }

private:
    TextureAtlas& atlas_;
    struct Variant {
        gl::ProgramHandle program;
        GLint projection = -1;
    };
    // By outside texture, then by rounded clip.
    Variant variants_[2][2];
    gl::VertexArray vertexArray_;
    gl::Buffer vertices_;
    gl::Buffer indices_;
    int drawCalls_ = 0;
};

}  // namespace ombrel::render
