#include "engine/text/glyph_cache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <glm/common.hpp>
#include <memory>

#include "core/log.h"

namespace ombrel::text {

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

struct Ink {
    render::Image image;
    glm::ivec2 topLeft{0};  // of the cropped picture within the rendered surface
};

// Renders one glyph in white and crops it to its ink, so the atlas holds no empty margins.
std::optional<Ink> RenderInk(TTF_Font* font, char32_t c) {
    std::unique_ptr<SDL_Surface, SurfaceDeleter> rendered(
        TTF_RenderGlyph32_Blended(font, c, SDL_Color{255, 255, 255, 255}));
    if (!rendered) return std::nullopt;
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(
        SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!surface) return std::nullopt;
    const auto* pixels = static_cast<const uint8_t*>(surface->pixels);
    glm::ivec2 min{surface->w, surface->h};
    glm::ivec2 max{-1, -1};
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            if (pixels[y * surface->pitch + x * 4 + 3] == 0) continue;
            min = glm::min(min, glm::ivec2{x, y});
            max = glm::max(max, glm::ivec2{x, y});
        }
    }
    if (max.x < 0) return std::nullopt;
    Ink ink{render::Image(max.x - min.x + 1, max.y - min.y + 1), min};
    for (int y = 0; y < ink.image.Height(); ++y) {
        std::copy_n(pixels + (y + min.y) * surface->pitch + min.x * 4, ink.image.Stride(),
                    ink.image.Row(y).data());
    }
    return ink;
}

}  // namespace

const CachedGlyph& GlyphCache::Get(FontId font, char32_t c, int pixels, int outlinePixels) {
    const auto key = std::make_tuple(font, c, pixels, outlinePixels);
    if (auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;
    return glyphs_.emplace(key, Rasterise(font, c, pixels, outlinePixels)).first->second;
}

CachedGlyph GlyphCache::Rasterise(FontId font, char32_t c, int pixels, int outlinePixels) {
    CachedGlyph glyph;
    TTF_Font* plainFont = fonts_.Open(font, pixels);
    const auto plain = RenderInk(plainFont, c);
    if (!plain) return glyph;
    // The ink is placed by the glyph's own box: its left edge and top from the pen and baseline.
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    TTF_GlyphMetrics32(plainFont, c, &minX, &maxX, &minY, &maxY, &advance);
    const glm::vec2 plainOffset{static_cast<float>(minX), static_cast<float>(maxY)};
    const render::Image* image = &plain->image;
    glm::vec2 offset = plainOffset;
    std::optional<Ink> outlined;
    if (outlinePixels > 0) {
        outlined = RenderInk(fonts_.Open(font, pixels, outlinePixels), c);
        if (!outlined) return glyph;
        // An outline grows the ink evenly on every side: centre it on the plain glyph.
        const glm::vec2 grow = glm::vec2(outlined->image.Size() - plain->image.Size()) / 2.0f;
        offset = plainOffset + glm::vec2{-grow.x, grow.y};
        image = &outlined->image;
    }
    const auto region = atlas_.Add(*image);
    if (!region) {
        log::Warning("The glyph atlas is full; some text will miss letters.");
        return glyph;
    }
    glyph.region = *region;
    glyph.offset = offset;
    glyph.empty = false;
    return glyph;
}

}  // namespace ombrel::text
