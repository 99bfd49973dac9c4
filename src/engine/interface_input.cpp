/*
 * Replays each frame's input events, in order, into the interface's event system. The constructor
 * hooks Feed into the runtime's pointer stage; Feed sends each event to the matching call and
 * checks the focused field before and after. pointer_ carries the pressing pointer from frame to
 * frame, and textInput_ the last request made to the system.
 */
#include "engine/interface_input.h"

#include <optional>
#include <variant>

#include "engine/input/sdl_input.h"

namespace ombrel::engine {
namespace {

// An empty result means the key does nothing in a text field, and the key Feed then ignores it.
std::optional<ui::EditKey> EditKeyOf(input::Key key) {
    using input::Key;
    switch (key) {
        case Key::Backspace:
            return ui::EditKey::Backspace;
        case Key::Delete:
            return ui::EditKey::Delete;
        case Key::Left:
            return ui::EditKey::Left;
        case Key::Right:
            return ui::EditKey::Right;
        case Key::Home:
            return ui::EditKey::Home;
        case Key::End:
            return ui::EditKey::End;
        case Key::Return:
            return ui::EditKey::Return;
        case Key::Paste:
            return ui::EditKey::Paste;
        case Key::Copy:
            return ui::EditKey::Copy;
        default:
            return std::nullopt;
    }
}

}  // namespace

InterfaceInput::InterfaceInput(Runtime& runtime, ui::EventSystem& events) : events_(events) {
    // The callback captures this, so the object has to stay at its address while registered.
    runtime.pointerStage.Add(life_, [this](input::Input& input) { Feed(input); });
}

void InterfaceInput::Feed(input::Input& input) {
    events_.dragThreshold = input.DragThreshold();
    // Runs before the events so that a field hidden since the last frame gets none of this frame's
    // text or keys.
    FollowFocus();
    for (const input::Event& event : input.Events()) {
        if (const auto* pointer = std::get_if<input::PointerEvent>(&event)) {
            Feed(*pointer);
        } else if (const auto* wheel = std::get_if<input::WheelEvent>(&event)) {
            events_.Wheel(input.PointerPosition(), wheel->delta);
        } else if (const auto* text = std::get_if<input::TextEvent>(&event)) {
            events_.TextInput(text->text);
        } else if (const auto* key = std::get_if<input::KeyEvent>(&event)) {
            Feed(*key);
        } else if (const auto* focus = std::get_if<input::FocusEvent>(&event); focus && !focus->focused) {
            events_.Cancel();
            // Forgetting the pointer makes its later Up a no-op and lets the next Down start a new
            // press.
            pointer_ = -1;
        }
    }
    // The events may have moved the focus; a second look switches text input in the same frame.
    FollowFocus();
}

void InterfaceInput::FollowFocus() {
    ui::Widget* focused = events_.Focused();
    if (focused && !focused->ActiveInHierarchy()) {
        events_.SetFocus(nullptr);  // a closed chat panel keeps nothing of what is typed next
        focused = nullptr;
    }
    const bool wanted = focused && focused->Focusable();
    // An empty textInput_ equals neither true nor false, so the first call always reaches the
    // system; later ones do so only on a change.
    if (textInput_ == wanted) return;
    textInput_ = wanted;
    input::WantTextInput(wanted);
}

void InterfaceInput::Feed(const input::PointerEvent& event) {
    using input::PointerPhase;
    switch (event.phase) {
        case PointerPhase::Down:
            // One press at a time: with finger 1 down, finger 2 is ignored, and stays ignored
            // after finger 1 lifts until it goes down anew.
            if (pointer_ != -1) return;
            pointer_ = event.id;
            events_.PointerDown(event.position);
            break;
        case PointerPhase::Move:
            // The mouse also hovers with no button down, for enter and exit.
            if (event.id == pointer_ || (pointer_ == -1 && event.id == 0))
                events_.PointerMove(event.position);
            break;
        case PointerPhase::Up:
            if (event.id != pointer_) return;
            pointer_ = -1;
            events_.PointerUp(event.position);
            break;
        case PointerPhase::Cancel:
            if (event.id != pointer_) return;
            pointer_ = -1;
            events_.Cancel();
            break;
    }
}

void InterfaceInput::Feed(const input::KeyEvent& event) {
    // Editing acts on the press, not the release. Repeats are not filtered, so a held Backspace
    // goes on deleting.
    if (!event.down) return;
    if (std::optional<ui::EditKey> key = EditKeyOf(event.key)) events_.Key(*key);
}

}  // namespace ombrel::engine
