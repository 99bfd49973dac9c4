#pragma once
// Hands each frame's input to the interface, in the frame's pointer stage: the first pointer down
// drives presses, clicks and drags (other fingers are left to the game), the wheel scrolls what is
// under the pointer, typed text and editing keys go to the focused field, and losing focus ends a
// press where it stands. The system's text input (a phone's keyboard) is on exactly while a shown
// field has focus; a field that was hidden loses its focus. The journey driver's injected events take the
// same road as the mouse.

#include <optional>

#include "core/lifetime.h"
#include "engine/input/input.h"
#include "engine/runtime.h"
#include "engine/ui/event_system.h"

namespace ombrel::engine {

class InterfaceInput {
public:
    InterfaceInput(Runtime& runtime, ui::EventSystem& events);
    InterfaceInput(const InterfaceInput&) = delete;
    InterfaceInput& operator=(const InterfaceInput&) = delete;

private:
    void Feed(input::Input& input);
    void Feed(const input::PointerEvent& event);
    void Feed(const input::KeyEvent& event);
    void FollowFocus();

    ui::EventSystem& events_;
    int pointer_ = -1;               // the id of the pointer that is pressing, if any
    std::optional<bool> textInput_;  // what was last asked of the system
    Lifetime life_;
};

}  // namespace ombrel::engine
