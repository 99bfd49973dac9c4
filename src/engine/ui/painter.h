#pragma once
// What widgets draw with. The interface keeps widgets free of the window and GL: the game paints
// through the renderer's draw list, tests through a recorder, the journey driver through nothing.

#include "engine/ui/affine.h"
#include "engine/ui/rect.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <string>

namespace ombrel::ui {

struct TextLayout;

enum class ImageKind { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial };

struct ImageDraw {
    Affine transform;    // widget space to canvas space
    Rect rect;           // in widget space
    std::string sprite;  // empty draws the colour alone
    glm::vec4 color{1.0f};
    ImageKind kind = ImageKind::Simple;
    FillMethod fill = FillMethod::Horizontal;
    float fillAmount = 1.0f;
    bool fillFromEnd = false;  // right-to-left, top-to-bottom or clockwise from the top
    bool grey = false;
    float sliceScale = 1.0f;  // scales the corner size of a sliced sprite
};

struct TextDraw {
    Affine transform;
    const TextLayout* layout = nullptr;  // laid out in widget space
    glm::vec4 color{1.0f};               // for runs without a colour of their own; alpha included
};

// A picture rendered elsewhere (a 3D stage) shown in a widget's rectangle.
struct TextureDraw {
    Affine transform;
    Rect rect;
    std::uint32_t texture = 0;
    float alpha = 1.0f;
};

class Painter {
public:
    virtual ~Painter() = default;
    virtual void Image(const ImageDraw& draw) = 0;
    virtual void Text(const TextDraw& draw) = 0;
    virtual void Texture(const TextureDraw& draw) = 0;
    // Clips everything drawn until the matching PopClip to a canvas-space rectangle, within the
    // clip already in force; a corner radius (canvas units) rounds the rectangle's corners.
    virtual void PushClip(const Rect& canvasRect, float cornerRadius = 0) = 0;
    virtual void PopClip() = 0;
};

}  // namespace ombrel::ui
