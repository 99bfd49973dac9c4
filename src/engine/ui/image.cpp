/*
 * Turns an image's fields into one ImageDraw and hands it to the painter. The draw is made afresh
 * at each paint, so a changed field shows the next time the image is painted.
 */
#include "engine/ui/image.h"

#include "engine/ui/canvas.h"

#include <algorithm>

namespace ombrel::ui {

Image::Image(std::string name) : Widget(std::move(name)) {
    SetCatchesPointer(true);
}

void Image::SetFillAmount(float amount) {
    fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

glm::vec2 Image::ContentSize() const {
    return rect.size;
}

void Image::Paint(Painter& painter, float opacity) const {
    painter.Image(MakeDraw(opacity));
}

ImageDraw Image::MakeDraw(float opacity) const {
    ImageDraw draw;
    draw.transform = ToCanvas();
    draw.rect = LocalRect();
    if (preserveAspect && !sprite.empty()) {
        const Canvas* canvas = OwningCanvas();
        const auto info =
            canvas && canvas->services.sprites ? canvas->services.sprites->Find(sprite) : std::nullopt;
        // An unknown sprite or one without a size keeps the whole box, which also avoids dividing
        // by zero below.
        if (info && info->width > 0 && info->height > 0) {
            const glm::vec2 box = draw.rect.Size();
            // The smaller ratio wins: a 200x100 sprite in a 100x100 box gets 0.5 and becomes
            // 100x50, and a pivot of 0.5 leaves 25 above and below.
            const float s = std::min(box.x / info->width, box.y / info->height);
            const glm::vec2 fitted{info->width * s, info->height * s};
            draw.rect = Rect::FromSize(draw.rect.min + (box - fitted) * rect.pivot, fitted);
        }
    }
    draw.sprite = sprite;
    draw.color = {color.r, color.g, color.b, color.a * opacity};
    draw.kind = kind;
    draw.fill = fill;
    // Clamped again because `fillAmount` is public and can be set without SetFillAmount.
    draw.fillAmount = std::clamp(fillAmount, 0.0f, 1.0f);
    draw.fillFromEnd = fillFromEnd;
    draw.grey = grey;
    draw.sliceScale = sliceScale;
    return draw;
}

}  // namespace ombrel::ui
