/*
 * Shows a texture rendered elsewhere and reports the pixel size to render it at, which is the
 * canvas bounds times the canvas scale.
 */
#include "engine/ui/viewport_3d.h"

#include "engine/ui/canvas.h"
#include "engine/ui/painter.h"

#include <cmath>

namespace ombrel::ui {

Viewport3D::Viewport3D(std::string name) : Widget(std::move(name)) {
    SetCatchesPointer(true);
}

glm::ivec2 Viewport3D::PixelSize() const {
    const Canvas* canvas = OwningCanvas();
    const float scale = canvas ? canvas->Scale() : 1.0f;
    const glm::vec2 size = CanvasBounds().Size() * scale;
    // At least 1 each way, so a collapsed widget never asks for an empty texture.
    return {std::max(1, static_cast<int>(std::lround(size.x))),
            std::max(1, static_cast<int>(std::lround(size.y)))};
}

void Viewport3D::Paint(Painter& painter, float opacity) const {
    if (texture == 0) return;
    painter.Texture({ToCanvas(), LocalRect(), texture, opacity});
}

}  // namespace ombrel::ui
