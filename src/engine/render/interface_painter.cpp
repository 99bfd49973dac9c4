/*
 * Translates the interface's images, texts and textures into draw list shapes. Each draw pushes
 * its transform, adds its shapes and pops again before it returns, so nothing leaks into the next
 * draw or into a clip. Sprites and glyphs are requested at their size in screen pixels, from the
 * pixel scale and the draw's own transform.
 */
#include "engine/render/interface_painter.h"

#include <cmath>

#include "core/log.h"
#include "engine/text/text_painter.h"
#include "engine/ui/letter_colours.h"
#include "engine/ui/text_layout.h"

namespace ombrel::render {

namespace {

glm::mat3 ToMatrix(const ui::Affine& a) {
    // glm takes columns: the two axes, then the translation. A point (px, py, 1) lands on px * x +
    // py * y + t.
    return glm::mat3(glm::vec3(a.x, 0), glm::vec3(a.y, 0), glm::vec3(a.t, 1));
}

Rect ToRect(const ui::Rect& r) {
    return Rect::FromMinMax(r.min, r.max);
}

Color ToColor(glm::vec4 c) {
    return {c.r, c.g, c.b, c.a};
}

Fill ToFill(const ui::ImageDraw& draw) {
    switch (draw.fill) {
        case ui::FillMethod::Horizontal:
            return {FillMethod::Horizontal, draw.fillAmount,
                    draw.fillFromEnd ? FillOrigin::Right : FillOrigin::Left};
        case ui::FillMethod::Vertical:
            return {FillMethod::Vertical, draw.fillAmount,
                    draw.fillFromEnd ? FillOrigin::Top : FillOrigin::Bottom};
        case ui::FillMethod::Radial:
            // A radial sweep starts at the top, and fillFromEnd picks its direction instead of its
            // starting side.
            return {FillMethod::Radial, draw.fillAmount, FillOrigin::Top, draw.fillFromEnd};
    }
    return {};
}

}  // namespace

InterfacePainter::InterfacePainter(DrawList& list, SpriteLibrary& sprites, text::Typesetter& typesetter,
                                   text::GlyphCache& glyphs)
    : list_(list), sprites_(sprites), typesetter_(typesetter), glyphs_(glyphs), measure_(typesetter) {}

float InterfacePainter::ScaleOf(const ui::Affine& transform) const {
    // The root of the determinant is the geometric mean of the two scales: 2 by 8 gives 4.
    // Rotation does not change it, and abs() allows for mirrored transforms.
    return std::sqrt(std::abs(transform.x.x * transform.y.y - transform.x.y * transform.y.x));
}

const Sprite* InterfacePainter::FindSprite(const std::string& name, float pixelsPerUnit, glm::vec2 pixels,
                                           bool sliced) {
    try {
        // A sliced picture is fetched by density, because its corners do not stretch with the
        // rectangle; any other is fetched at the size it covers.
        return sliced ? &sprites_.Get(name, pixelsPerUnit) : &sprites_.GetSized(name, pixels);
    } catch (const ImageError& error) {
        // The set lets each name be logged once, although the same picture may be asked for every
        // frame. The caller gets null and draws nothing.
        if (reported_.insert(name).second) log::Error(error.what());
        return nullptr;
    }
}

bool InterfacePainter::HasBorder(const std::string& name) {
    try {
        return !sprites_.Info(name).border.Empty();
    } catch (const ImageError&) {
        return false;  // FindSprite reports the missing picture
    }
}

void InterfacePainter::Image(const ui::ImageDraw& draw) {
    const Rect rect = ToRect(draw.rect);
    // Returns before the push, so there is no transform to pop.
    if (rect.Empty() || draw.color.a <= 0) return;
    list_.PushTransform(ToMatrix(draw.transform));
    const ImageStyle style{.tint = ToColor(draw.color), .grey = draw.grey ? 1.0f : 0.0f};
    if (draw.sprite.empty()) {
        if (draw.kind == ui::ImageKind::Filled && draw.fill != ui::FillMethod::Radial) {
            // A bare colour fills as a plain bar.
            list_.FillRect(ToFill(draw).StraightPart(rect), style.tint);
        } else {
            // Without a picture, a radial fill also covers the whole rectangle, whatever its
            // amount.
            list_.FillRect(rect, style.tint);
        }
        list_.PopTransform();
        return;
    }
    // Screen pixels per unit of the draw's rectangle: a pixel scale of 2 under a transform of 1.5
    // gives 3, so a picture 40 units wide is requested at 120 pixels.
    const float scale = pixelScale_ * ScaleOf(draw.transform);
    // A bar of a sliced picture is drawn nine-sliced too, so it is fetched as one.
    const bool bar = draw.kind == ui::ImageKind::Filled && draw.fill != ui::FillMethod::Radial;
    // This must match what FilledImage does with a bar, which draws it nine-sliced when the
    // picture is a sliced one.
    const bool sliced = draw.kind == ui::ImageKind::Sliced || (bar && HasBorder(draw.sprite));
    if (const Sprite* sprite =
            FindSprite(draw.sprite, scale * draw.sliceScale, rect.Size() * scale, sliced)) {
        switch (draw.kind) {
            case ui::ImageKind::Simple:
                list_.Image(*sprite, rect, style);
                break;
            case ui::ImageKind::Sliced:
                list_.NineSlice(*sprite, rect, style, draw.sliceScale);
                break;
            case ui::ImageKind::Filled:
                list_.FilledImage(*sprite, rect, ToFill(draw), style, draw.sliceScale);
                break;
        }
    }
    list_.PopTransform();
}

void InterfacePainter::Text(const ui::TextDraw& draw) {
    if (draw.layout == nullptr || draw.color.a <= 0) return;
    const ui::TextLayout& layout = *draw.layout;
    list_.PushTransform(ToMatrix(draw.transform));
    // The text's alpha is applied here for the marks, letters and outline together.
    list_.PushAlpha(draw.color.a);
    // Marks are added first so that they lie behind the letters.
    for (const auto& [box, colour] : layout.marks)
        list_.FillRect(ToRect(box), ToColor(colour));
    // The glyph cache is shared, so its scale is put back once the runs are painted.
    const float previousScale = glyphs_.PixelScale();
    glyphs_.SetPixelScale(pixelScale_ * ScaleOf(draw.transform));
    text::TextPaint paint{.outlineWidth = layout.outline, .outlineColor = ToColor(layout.outlineColor)};
    int firstLetter = 0;  // of the run being painted, counted through the whole text
    if (const ui::LetterColours* letters = ui::LetterColoursOf(draw.layout)) {
        // Captures firstLetter by reference: it is made once but must follow the count as the runs
        // advance. After a run of 5 glyphs, glyph 2 of the next is letter 7. On false, both
        // colours are left as they were.
        paint.letters = [letters, &firstLetter](int glyph, float left, float right, Color& leftColour,
                                                Color& rightColour) {
            glm::vec4 l, r;
            if (!(*letters)(firstLetter + glyph, left, right, l, r)) return false;
            leftColour = ToColor(l);
            rightColour = ToColor(r);
            return true;
        };
    }
    for (const auto& run : layout.runs) {
        // A run without its own colour takes the text's with alpha 1, since that alpha is already
        // pushed; at 0.5, using it twice would give 0.25. An unknown font name falls back to Body.
        const text::TextStyle style{text::FaceNamed(run.font).value_or(text::Face::Body), run.size,
                                    ToColor(run.color.value_or(glm::vec4(glm::vec3(draw.color), 1)))};
        // The interface has already broken the text into placed runs, so wrapping again would move
        // letters.
        const text::TextLayout glyphs = typesetter_.Layout(run.text, style, {.wrap = false});
        // The typesetter's line puts its baseline where the interface's line box expects it.
        const float baseline = measure_.BaselineBelowTop(run.font, run.size, run.height);
        const float ownBaseline = glyphs.lines.empty() ? 0 : glyphs.lines.front().baseline;
        // Shifts the run by the gap between the two baselines. If the interface wants 18 below the
        // top and the typesetter gives 15, the run moves down by 3, as y points up.
        text::PaintText(list_, glyphs_, glyphs, {run.origin.x, run.origin.y - (baseline - ownBaseline)},
                        style, paint);
        // Counts the glyphs laid out, not the bytes of the text, to match the index given to the
        // letter colours.
        firstLetter += static_cast<int>(glyphs.glyphs.size());
    }
    glyphs_.SetPixelScale(previousScale);
    list_.PopAlpha();
    list_.PopTransform();
}

void InterfacePainter::Texture(const ui::TextureDraw& draw) {
    list_.PushTransform(ToMatrix(draw.transform));
    // A white tint leaves the texture's colours unchanged, so only the draw's alpha affects them.
    list_.TextureImage(TextureRef{draw.texture}, ToRect(draw.rect), {0, 0, 1, 1},
                       {.tint = colors::White.WithAlpha(draw.alpha)});
    list_.PopTransform();
}

void InterfacePainter::PushClip(const ui::Rect& canvasRect, float cornerRadius) {
    // Each draw pops its own transform, so the list's transform here is the canvas itself.
    list_.PushClip(ToRect(canvasRect), cornerRadius);
}

void InterfacePainter::PopClip() {
    list_.PopClip();
}

}  // namespace ombrel::render
