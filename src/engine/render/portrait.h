#pragma once
// A card's portrait: its model rendered once in a three-quarter pose over a soft backdrop, into a
// picture the interface shows like any image. The card and the unit on the board always agree
// because both are the same model.

#include <memory>

#include "engine/render/model_library.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer_2d.h"
#include "engine/render/renderer_3d.h"

namespace ombrel::render {

struct PortraitStyle {
    Color team = Color::FromHex("#2F9BFF").value_or(colors::White);
    Color backdropTop = Color::FromHex("#3A5BA8").value_or(colors::White);
    Color backdropBottom = Color::FromHex("#1B2A55").value_or(colors::Black);
    float yaw = 145;   // degrees the model turns from facing away; 180 faces the viewer
    float pitch = 18;  // degrees the camera looks down
};

// Draws the portrait into a new render target of `size` pixels. Needs a current GL context.
std::unique_ptr<RenderTarget> RenderPortrait(Renderer3D& renderer3D, Renderer2D& renderer2D,
                                             const Model& model, glm::ivec2 size,
                                             const PortraitStyle& style = {});

}  // namespace ombrel::render
