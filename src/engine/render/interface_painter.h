#pragma once
// Paints the interface's widgets into a draw list: sprites from the library at the size they
// appear on screen, text from the typesetter's glyphs. One painter serves one canvas; its pixel
// scale (screen pixels per canvas unit) is set whenever the window changes size.

#include "engine/render/draw_list.h"
#include "engine/render/sprite_library.h"
#include "engine/text/font_measure.h"
#include "engine/text/glyph_cache.h"
#include "engine/text/typesetter.h"
#include "engine/ui/painter.h"

#include <set>
#include <string>

namespace ombrel::render {

class InterfacePainter final : public ui::Painter {
public:
    InterfacePainter(DrawList& list, SpriteLibrary& sprites, text::Typesetter& typesetter,
                     text::GlyphCache& glyphs);

    void SetPixelScale(float pixelsPerUnit) { pixelScale_ = pixelsPerUnit > 0 ? pixelsPerUnit : 1; }

    void Image(const ui::ImageDraw& draw) override;
    void Text(const ui::TextDraw& draw) override;
    void Texture(const ui::TextureDraw& draw) override;
    void PushClip(const ui::Rect& canvasRect, float cornerRadius = 0) override;
    void PopClip() override;

private:
    const Sprite* FindSprite(const std::string& name, float pixelsPerUnit, glm::vec2 pixels, bool sliced);
    bool HasBorder(const std::string& name);
    float ScaleOf(const ui::Affine& transform) const;

    DrawList& list_;
    SpriteLibrary& sprites_;
    text::Typesetter& typesetter_;
    text::GlyphCache& glyphs_;
    text::FontMeasure measure_;
    float pixelScale_ = 1;
    std::set<std::string, std::less<>> reported_;
};

}  // namespace ombrel::render
