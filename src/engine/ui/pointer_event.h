#pragma once
// What a widget learns of the pointer. Positions are in canvas units (y up).

#include <glm/vec2.hpp>

namespace ombrel::ui {

class Widget;

struct PointerEvent {
    glm::vec2 position{0.0f, 0.0f};
    glm::vec2 delta{0.0f, 0.0f};          // since the previous event of this press
    glm::vec2 pressPosition{0.0f, 0.0f};  // where the press began
    glm::vec2 scroll{0.0f, 0.0f};         // wheel steps, for scroll events
    bool dragging = false;
    // Set by the dispatcher so that a handler can tell whether the pointer is still over it.
    Widget* hovered = nullptr;
};

}  // namespace ombrel::ui
