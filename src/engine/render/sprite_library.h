#pragma once
// Sprites by name: "ui/panel" is the SVG picture assets/sprites/ui/panel.svg, rasterised at the
// size it is drawn at and packed into the atlas. Sizes are rounded up to a few steps per doubling,
// so a panel drawn at many nearby sizes shares one raster.
//
// A picture's own size is its width and height (or view box). Nine-slice borders, in the same
// units, come from the attribute data-slice="all" or data-slice="left top right bottom" on its
// <svg> element.
//
// The folder's aliases.txt gives pictures second names, one "alias = sprite" a line, so that a
// catalogue's own naming scheme can point at the drawings without copying them.

#include <filesystem>
#include <glm/vec2.hpp>
#include <map>
#include <string>
#include <string_view>

#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_atlas.h"

namespace ombrel::render {

// What an SVG document says about its own size and borders.
struct SvgInfo {
    glm::vec2 size{0};
    SliceBorder border;
};
// Throws ImageError naming `name` when the document has no readable size.
SvgInfo ReadSvgInfo(std::string_view document, const std::string& name);

class SpriteLibrary {
public:
    SpriteLibrary(std::filesystem::path root, TextureAtlas& atlas);

    // The sprite for drawing at `pixelsPerUnit` screen pixels per unit of its picture, as nine-slices
    // and icons at their own size are drawn. Throws ImageError naming the file when it is missing
    // or unreadable.
    const Sprite& Get(std::string_view name, float pixelsPerUnit);
    // The sprite for covering about `pixels` on screen.
    const Sprite& GetSized(std::string_view name, glm::vec2 pixels);
    bool Exists(std::string_view name) const;
    // The sprite an alias stands for, or the name itself.
    std::string_view Resolve(std::string_view name) const;
    // The picture's own size and borders, without rasterising it.
    const SvgInfo& Info(std::string_view name);

    const std::filesystem::path& Root() const { return root_; }

private:
    struct Source {
        std::string document;
        SvgInfo info;
    };
    const Source& Load(std::string_view name);
    std::filesystem::path FileOf(std::string_view name) const;

    void ReadAliases();

    std::filesystem::path root_;
    TextureAtlas& atlas_;
    std::map<std::string, std::string, std::less<>> aliases_;
    std::map<std::string, Source, std::less<>> sources_;
    std::map<std::string, Sprite, std::less<>> rasters_;
};

}  // namespace ombrel::render
