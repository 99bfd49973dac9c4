#pragma once
// Glyph pictures in the shared atlas, rasterised at the pixel size the painter asks for (and once
// more for each outline width), so text is sharp at any window size and batches with the sprites.

#include <glm/vec2.hpp>
#include <map>
#include <optional>
#include <tuple>

#include "engine/render/texture_atlas.h"
#include "engine/text/font_library.h"

namespace ombrel::text {

struct CachedGlyph {
    render::AtlasRegion region;
    // The picture's top-left corner relative to the pen on the baseline, in pixels, y up.
    glm::vec2 offset{0};
    bool empty = true;  // nothing to draw (a space, or a glyph the atlas had no room for)
};

class GlyphCache {
public:
    GlyphCache(FontLibrary& fonts, render::TextureAtlas& atlas) : fonts_(fonts), atlas_(atlas) {}

    // Screen pixels per canvas unit; glyphs are rasterised at their size times this.
    void SetPixelScale(float pixelsPerUnit) { pixelScale_ = pixelsPerUnit > 0 ? pixelsPerUnit : 1; }
    float PixelScale() const { return pixelScale_; }

    const CachedGlyph& Get(FontId font, char32_t c, int pixels, int outlinePixels = 0);
    // Whether that glyph, plain, has been drawn at that size.
    bool Cached(FontId font, char32_t c, int pixels) const { return glyphs_.contains({font, c, pixels, 0}); }

private:
    CachedGlyph Rasterise(FontId font, char32_t c, int pixels, int outlinePixels);

    FontLibrary& fonts_;
    render::TextureAtlas& atlas_;
    float pixelScale_ = 1;
    std::map<std::tuple<FontId, char32_t, int, int>, CachedGlyph> glyphs_;
};

}  // namespace ombrel::text
