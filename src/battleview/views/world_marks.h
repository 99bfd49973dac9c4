#pragma once
// Small marks drawn in the world as camera-facing pieces of the frame's effects: bars, discs and
// numbers in a segment style, for the displays that float over units. The camera's right and up
// directions place them, so they always face the player, on either side of the board.

#include <string_view>

#include <glm/vec3.hpp>

#include "engine/render/color.h"
#include "engine/render/effect_list.h"

namespace ombrel::engine {
class World;
}

namespace ombrel::battleview {

struct MarkFrame {
    render::EffectList* list = nullptr;
    glm::vec3 right{1, 0, 0};
    glm::vec3 up{0, 1, 0};
    render::AtlasRegion solid;  // a plain bright square
    render::AtlasRegion round;  // a plain bright disc
};

// The frame's marks: its effect list and the main camera's axes; none without graphics.
bool CurrentMarkFrame(engine::World& world, MarkFrame& out);

// A bar `width` wide, filled from its left by `fill` (0..1), centred at `centre`.
void DrawBar(const MarkFrame& frame, glm::vec3 centre, float width, float height, float fill,
             render::Color back, render::Color front);
void DrawDisc(const MarkFrame& frame, glm::vec3 centre, float diameter, render::Color color);
// Digits, '+' and '-' in a segment style, centred at `centre`, `height` tall.
void DrawNumber(const MarkFrame& frame, std::string_view text, glm::vec3 centre, float height,
                render::Color color);

}  // namespace ombrel::battleview
