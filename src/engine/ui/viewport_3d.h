#pragma once
// A window in a panel onto a 3D stage (the unit shown on its information screen). The stage
// renders into a texture at the pixel size this widget asks for; the widget shows it and passes
// drags on to whoever turns the model.

#include "engine/ui/widget.h"

#include <glm/vec2.hpp>

#include <cstdint>

namespace ombrel::ui {

class Viewport3D : public Widget {
public:
    // The element name of this kind in layout files.
    static constexpr std::string_view kKind = "viewport";
    std::string_view Kind() const override { return kKind; }
    explicit Viewport3D(std::string name = {});

    std::uint32_t texture = 0;
    // The size in window pixels that the stage should render at to look sharp here.
    glm::ivec2 PixelSize() const;

    void Paint(Painter& painter, float opacity) const override;
};

}  // namespace ombrel::ui
