#include "engine/ui/grow_box.h"

#include <algorithm>

namespace ombrel::ui {

void GrowBox::OnLayout() {
    const glm::vec2 room = LocalRect().Size();
    for (std::size_t i = 0; i < ChildCount(); ++i) {
        Widget& child = *Child(i);
        const glm::vec2 drawn = child.rect.size;
        // A child stretched over the box already takes its room.
        if (child.rect.anchorMin != child.rect.anchorMax || drawn.x <= 0.0f || drawn.y <= 0.0f) continue;
        child.rect.scale =
            glm::vec2(std::clamp(std::min(room.x / drawn.x, room.y / drawn.y), 1.0f, std::max(1.0f, limit)));
    }
}

}  // namespace ombrel::ui
