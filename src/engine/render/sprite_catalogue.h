#pragma once
// The interface's view of the sprite library: a sprite's own size and nine-slice borders, found
// by name without rasterising it.

#include "engine/render/sprite_library.h"
#include "engine/ui/services.h"

namespace ombrel::render {

class SpriteCatalogue final : public ui::SpriteCatalog {
public:
    explicit SpriteCatalogue(SpriteLibrary& sprites) : sprites_(sprites) {}

    // Nothing for a missing or unreadable sprite; an unreadable one logs why.
    std::optional<ui::SpriteInfo> Find(std::string_view name) const override;

private:
    SpriteLibrary& sprites_;
};

}  // namespace ombrel::render
