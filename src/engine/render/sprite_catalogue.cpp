#include "engine/render/sprite_catalogue.h"

#include "core/log.h"

namespace ombrel::render {

std::optional<ui::SpriteInfo> SpriteCatalogue::Find(std::string_view name) const {
    if (!sprites_.Exists(name)) return std::nullopt;
    try {
        const SvgInfo& info = sprites_.Info(name);
        return ui::SpriteInfo{info.size.x,
                              info.size.y,
                              {info.border.left, info.border.bottom, info.border.right, info.border.top}};
    } catch (const ImageError& error) {
        log::Error(error.what());
        return std::nullopt;
    }
}

}  // namespace ombrel::render
