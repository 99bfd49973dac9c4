#include "engine/render/texture_atlas.h"

#include <algorithm>

namespace ombrel::render {

namespace {

// Each picture sits inside a border of copies of its own edge pixels, so that bilinear filtering
// at its edge never reads a neighbour.
constexpr int kPadding = 1;

void Premultiply(Image& image) {
    auto pixels = image.Pixels();
    for (size_t i = 0; i < pixels.size(); i += 4) {
        const unsigned alpha = pixels[i + 3];
        for (size_t c = 0; c < 3; ++c)
            pixels[i + c] = static_cast<uint8_t>((pixels[i + c] * alpha + 127) / 255);
    }
}

Image WithExtrudedEdges(const Image& source) {
    Image padded(source.Width() + 2 * kPadding, source.Height() + 2 * kPadding);
    for (int y = 0; y < padded.Height(); ++y) {
        const int sy = std::clamp(y - kPadding, 0, source.Height() - 1);
        for (int x = 0; x < padded.Width(); ++x) {
            const int sx = std::clamp(x - kPadding, 0, source.Width() - 1);
            std::copy_n(&source.Row(sy)[static_cast<size_t>(sx) * 4], 4,
                        &padded.Row(y)[static_cast<size_t>(x) * 4]);
        }
    }
    return padded;
}

}  // namespace

TextureAtlas::TextureAtlas(int pageSize, int maxPages)
    : pageSize_(pageSize), maxPages_(std::max(1, maxPages)) {
    white_ = *Add(Image(4, 4, colors::White));
    // Sample the middle of the patch so filtering never reaches its border.
    const float texel = 1.0f / static_cast<float>(pageSize_);
    const glm::vec2 centre = glm::vec2(white_.origin) + 2.0f;
    white_.uv = {centre.x * texel, centre.y * texel, centre.x * texel, centre.y * texel};
}

std::optional<glm::ivec2> TextureAtlas::Place(AtlasPage& page, glm::ivec2 size) {
    Shelf* best = nullptr;
    for (auto& shelf : page.shelves) {
        const bool fits = shelf.height >= size.y && shelf.usedWidth + size.x <= pageSize_;
        // Prefer the tightest shelf so tall shelves stay free for tall pictures.
        if (fits && (best == nullptr || shelf.height < best->height)) best = &shelf;
    }
    if (best == nullptr || best->height > size.y * 2) {
        if (page.usedHeight + size.y <= pageSize_ && size.x <= pageSize_) {
            page.shelves.push_back({page.usedHeight, size.y, 0});
            page.usedHeight += size.y;
            best = &page.shelves.back();
        } else if (best == nullptr) {
            return std::nullopt;
        }
    }
    const glm::ivec2 origin{best->usedWidth, best->y};
    best->usedWidth += size.x;
    return origin;
}

std::optional<AtlasRegion> TextureAtlas::Add(const Image& image) {
    if (image.Empty()) return std::nullopt;
    const glm::ivec2 padded = image.Size() + 2 * kPadding;
    if (padded.x > pageSize_ || padded.y > pageSize_) return std::nullopt;
    for (size_t layer = 0;; ++layer) {
        if (layer == pages_.size()) {
            if (static_cast<int>(pages_.size()) == maxPages_) return std::nullopt;
            pages_.push_back({Image(pageSize_, pageSize_), {}, 0, 0, 0});
        }
        AtlasPage& page = pages_[layer];
        const auto origin = Place(page, padded);
        if (!origin) continue;
        Image copy = WithExtrudedEdges(image);
        Premultiply(copy);
        page.pixels.Blit(copy, origin->x, origin->y);
        if (page.dirtyTop == page.dirtyBottom) {
            page.dirtyTop = origin->y;
            page.dirtyBottom = origin->y + padded.y;
        } else {
            page.dirtyTop = std::min(page.dirtyTop, origin->y);
            page.dirtyBottom = std::max(page.dirtyBottom, origin->y + padded.y);
        }
        AtlasRegion region;
        region.layer = static_cast<int>(layer);
        region.origin = *origin + kPadding;
        region.size = image.Size();
        const float texel = 1.0f / static_cast<float>(pageSize_);
        region.uv = {region.origin.x * texel, region.origin.y * texel,
                     (region.origin.x + region.size.x) * texel, (region.origin.y + region.size.y) * texel};
        return region;
    }
}

GLuint TextureAtlas::GpuTexture() {
    Upload();
    return texture_.Get();
}

void TextureAtlas::Upload() {
    const int layers = PageCount();
    if (!texture_ || gpuLayers_ != layers) {
        texture_ = gl::MakeTexture();
        glBindTexture(GL_TEXTURE_2D_ARRAY, texture_.Get());
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, pageSize_, pageSize_, layers, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
        gpuLayers_ = layers;
        for (auto& page : pages_) {
            page.dirtyTop = 0;
            page.dirtyBottom = std::max(page.usedHeight, 1);
        }
    }
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture_.Get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    for (size_t layer = 0; layer < pages_.size(); ++layer) {
        AtlasPage& page = pages_[layer];
        if (page.dirtyTop == page.dirtyBottom) continue;
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, page.dirtyTop, static_cast<GLint>(layer), pageSize_,
                        page.dirtyBottom - page.dirtyTop, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                        page.pixels.Row(page.dirtyTop).data());
        page.dirtyTop = page.dirtyBottom = 0;
    }
}

}  // namespace ombrel::render
