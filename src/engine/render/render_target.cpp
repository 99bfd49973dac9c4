/*
 * Puts a colour texture, with optional depth and stencil, behind a framebuffer, and copies pixels
 * from it or from the window into an Image. The GL binding is global, so a target stays current
 * after Bind until BindWindow or another bind replaces it. Read and Screenshot both choose a
 * framebuffer first and leave the copying to ReadPixels, which takes whichever one is bound.
 */
#include "engine/render/render_target.h"

#include <stdexcept>
#include <string>

namespace ombrel::render {

// Each side is at least one pixel: a request for 0 x 200 makes 1 x 200.
RenderTarget::RenderTarget(glm::ivec2 size, bool withDepth) : size_(glm::max(size, glm::ivec2(1))) {
    colour_ = gl::MakeTexture();
    glBindTexture(GL_TEXTURE_2D, colour_.Get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size_.x, size_.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Only level 0 exists, and GL's default minifying filter wants mipmaps, so without this the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    GLuint name = 0;
    glGenFramebuffers(1, &name);
    framebuffer_ = gl::Framebuffer(name);
    glBindFramebuffer(GL_FRAMEBUFFER, name);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_.Get(), 0);
    if (withDepth) {
        glGenRenderbuffers(1, &name);
        depth_ = gl::Renderbuffer(name);
        glBindRenderbuffer(GL_RENDERBUFFER, name);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size_.x, size_.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, name);
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Unbound before the check can throw, so a failure does not leave drawing aimed at this
    // framebuffer.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error("An offscreen picture of " + std::to_string(size_.x) + " x " +
                                 std::to_string(size_.y) + " pixels cannot be made on this GL.");
    }
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Get());
    glViewport(0, 0, size_.x, size_.y);
}

void RenderTarget::BindWindow(glm::ivec2 drawableSize) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableSize.x, drawableSize.y);
}

Image RenderTarget::Read() const {
    GLint previous = 0;
    // The caller's binding is put back afterwards, so a read can happen in the middle of drawing
    // elsewhere.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Get());
    Image image = ReadPixels(size_);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return image;
}

Image ReadPixels(glm::ivec2 size) {
    Image image(size.x, size.y);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels().data());
    // GL returns the bottom row first.
    image.FlipVertically();
    return image;
}

}  // namespace ombrel::render

namespace ombrel::render {
Image Screenshot(glm::ivec2 drawableSize) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    Image image = ReadPixels(drawableSize);
    auto pixels = image.Pixels();
    // Alpha is every fourth byte: 3, 7, 11 and so on.
    for (size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = 255;
    return image;
}
}  // namespace ombrel::render
