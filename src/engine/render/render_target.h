#pragma once
// An offscreen picture to draw into: a card portrait rendered once, or the 3D stage shown inside
// an interface panel. Its colour texture can be drawn by the 2D draw list like any image.

#include <glm/vec2.hpp>

#include "engine/render/draw_list.h"
#include "engine/render/gl.h"
#include "engine/render/image.h"

namespace ombrel::render {

class RenderTarget {
public:
    // Throws std::runtime_error when the driver cannot make a framebuffer of this size.
    explicit RenderTarget(glm::ivec2 size, bool withDepth = true);

    glm::ivec2 Size() const { return size_; }
    TextureRef Texture() const { return {colour_.Get()}; }
    GLuint Framebuffer() const { return framebuffer_.Get(); }

    // Makes this the framebuffer that drawing goes to, with the viewport covering it.
    void Bind() const;
    // Back to the window's framebuffer.
    static void BindWindow(glm::ivec2 drawableSize);

    // Reads the picture back, top row first.
    Image Read() const;

private:
    glm::ivec2 size_;
    gl::Texture colour_;
    gl::Renderbuffer depth_;
    gl::Framebuffer framebuffer_;
};

// Reads the current framebuffer's pixels in `size` from the bottom-left, top row first; this is
// how screenshots are taken.
Image ReadPixels(glm::ivec2 size);

}  // namespace ombrel::render

namespace ombrel::render {
// The window's picture as a player sees it (alpha forced opaque), for saving as a PNG.
Image Screenshot(glm::ivec2 drawableSize);
}  // namespace ombrel::render
