/*
 * Turns queued events into a steady picture of touches, keys and window state for one frame.
 * BeginFrame must run once per frame before the queries: it drops what belonged to the last frame,
 * then applies the waiting events in order. Focus, pause, resize and quit also call their
 * listeners, from inside BeginFrame and only on a real change.
 */
#include "engine/input/input.h"

#include <algorithm>

namespace ombrel::engine::input {

void Input::BeginFrame() {
    // An ended touch stays listed for the frame in which it ended, so that PointerReleased can see
    // it, and goes at the start of the next.
    std::erase_if(touches_, [](const Touch& touch) { return touch.ended; });
    for (Touch& touch : touches_) {
        touch.began = false;
        touch.delta = glm::vec2(0);
    }
    scroll_ = glm::vec2(0);
    pressed_.clear();
    released_.clear();
    typed_.clear();
    // The batch is moved out first, so an event queued while a listener runs waits for the next
    // frame and does not disturb the loop below. The clear gives the moved-from queue a known
    // state.
    frame_ = std::move(queued_);
    queued_.clear();
    for (const Event& event : frame_) {
        std::visit([this](const auto& e) { Apply(e); }, event);
    }
}

bool Input::PointerHeld() const {
    // The pointer is the oldest touch still listed. A tap that begins and ends within one frame
    // reports both pressed and released, but not held.
    return !touches_.empty() && !touches_.front().ended;
}
bool Input::PointerPressed() const {
    return !touches_.empty() && touches_.front().began;
}
bool Input::PointerReleased() const {
    return !touches_.empty() && touches_.front().ended;
}

void Input::Apply(const PointerEvent& event) {
    // Ended touches are passed over, so an id that lifts and lands again within a frame gets a new
    // entry instead of reviving the old one.
    auto found = std::find_if(touches_.begin(), touches_.end(),
                              [&](const Touch& touch) { return touch.id == event.id && !touch.ended; });
    switch (event.phase) {
        case PointerPhase::Down:
            if (found == touches_.end()) {
                touches_.push_back(
                    Touch{event.id, event.position, event.position, glm::vec2(0), true, false, false});
            }
            break;
        case PointerPhase::Move:
            if (found != touches_.end()) {
                // Adds up over the frame: moves of 3 and then 4 give a delta of 7.
                found->delta += event.position - found->position;
                found->position = event.position;
            }
            break;
        case PointerPhase::Up:
        case PointerPhase::Cancel:
            if (found != touches_.end()) {
                found->delta += event.position - found->position;
                found->position = event.position;
                found->ended = true;
                // A cancelled touch has ended as well, so PointerReleased reports it; only this
                // flag tells the two apart.
                found->cancelled = event.phase == PointerPhase::Cancel;
            }
            break;
    }
    // The mouse hovers without a button; its position is the pointer's while no finger is down.
    if (touches_.empty() || touches_.front().id == event.id) pointer_ = event.position;
}

void Input::Apply(const KeyEvent& event) {
    const bool held = std::find(held_.begin(), held_.end(), event.key) != held_.end();
    if (event.down) {
        if (!held) held_.push_back(event.key);
        // Key repeats count as new presses for every key but Back, which needs a fresh press each
        // time. A repeat never adds a second entry to held_.
        if (!event.repeat || event.key != Key::Back) pressed_.push_back(event.key);
    } else if (held) {
        // A release without a matching press is ignored, so released_ holds only keys that were
        // down.
        std::erase(held_, event.key);
        released_.push_back(event.key);
    }
}

bool Input::KeyPressed(Key key) const {
    return std::find(pressed_.begin(), pressed_.end(), key) != pressed_.end();
}
bool Input::KeyHeld(Key key) const {
    return std::find(held_.begin(), held_.end(), key) != held_.end();
}
bool Input::KeyReleased(Key key) const {
    return std::find(released_.begin(), released_.end(), key) != released_.end();
}

void Input::Apply(const FocusEvent& event) {
    if (focused_ == event.focused) return;
    // Stored before the listeners run, so one that asks for the state sees the new value.
    focused_ = event.focused;
    focusChanged.Invoke(focused_);
}

void Input::Apply(const PauseEvent& event) {
    if (paused_ == event.paused) return;
    paused_ = event.paused;
    pauseChanged.Invoke(paused_);
}

void Input::Apply(const ResizeEvent& event) {
    // An empty size is ignored and the last usable one kept, so listeners never receive a zero
    // width or height.
    if (event.size == screen_ || event.size.x <= 0 || event.size.y <= 0) return;
    screen_ = event.size;
    resized.Invoke(screen_);
}

void Input::Apply(const QuitEvent&) {
    // Listeners hear of a quit once, however many quit events arrive.
    if (quit_) return;
    quit_ = true;
    quitRequested.Invoke();
}

}  // namespace ombrel::engine::input
