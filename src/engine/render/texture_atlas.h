#pragma once
// Pages of small pictures (sprites and glyphs) packed side by side, so that a whole interface
// draws from one GPU texture array in one or a few draw calls. Pictures are added on the CPU at
// any time; the pages reach the GPU when the renderer next asks for the texture.
//
// Pages hold premultiplied alpha, so that filtering between a coloured edge and a transparent
// neighbour never darkens the edge.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <vector>

#include "engine/render/gl.h"
#include "engine/render/image.h"

namespace ombrel::render {

struct AtlasRegion {
    int layer = 0;
    glm::ivec2 origin{0};  // pixels, from the page's top-left
    glm::ivec2 size{0};
    // Texture coordinates of the left, top, right and bottom edges.
    glm::vec4 uv{0};
};

class TextureAtlas {
public:
    explicit TextureAtlas(int pageSize = 1024, int maxPages = 16);
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    // Packs a copy of `image` (straight alpha) and returns where it went; nothing when the picture
    // is larger than a page or every page is full.
    std::optional<AtlasRegion> Add(const Image& image);
    // A small opaque white patch for untextured shapes, so they batch with everything else.
    const AtlasRegion& White() const { return white_; }

    int PageSize() const { return pageSize_; }
    int PageCount() const { return static_cast<int>(pages_.size()); }
    const Image& Page(int layer) const { return pages_[static_cast<size_t>(layer)].pixels; }

    // The GL texture array holding every page; uploads what changed since the last call. Needs
    // a current GL context.
    GLuint GpuTexture();

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int usedWidth = 0;
    };
    struct AtlasPage {
        Image pixels;
        std::vector<Shelf> shelves;
        int usedHeight = 0;
        int dirtyTop = 0;
        int dirtyBottom = 0;  // exclusive; equal to dirtyTop when clean
    };

    std::optional<glm::ivec2> Place(AtlasPage& page, glm::ivec2 size);
    void Upload();

    int pageSize_;
    int maxPages_;
    std::vector<AtlasPage> pages_;
    AtlasRegion white_;
    gl::Texture texture_;
    int gpuLayers_ = 0;
};

}  // namespace ombrel::render
