#pragma once
// The input state the game reads during a frame. Events pushed at any time are applied together at
// the start of the next frame, so every reader in a frame sees the same state; the events of the
// frame stay readable for the interface, which turns pointer events into presses, clicks and drags.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/callback_list.h"
#include "engine/input/input_event.h"

namespace ombrel::engine::input {

struct Touch {
    int id = 0;
    glm::vec2 position{0};
    glm::vec2 start{0};  // where the pointer went down
    glm::vec2 delta{0};  // movement during this frame
    bool began = false;  // went down this frame
    bool ended = false;  // went up (or was cancelled) this frame
    bool cancelled = false;
};

class Input {
public:
    // A desktop monitor's density, for a display that does not tell its own.
    static constexpr float kDefaultDpi = 96;
    static constexpr float kDefaultDragThreshold = 10;

    Input() = default;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    void Push(Event event) { queued_.push_back(std::move(event)); }
    // Applies the queued events; run by the runtime at the start of a frame.
    void BeginFrame();
    std::span<const Event> Events() const { return frame_; }

    // Pointers that are down, or that went up during this frame.
    std::span<const Touch> Touches() const { return touches_; }
    std::size_t TouchCount() const { return touches_.size(); }
    // The first pointer: the mouse, or the first finger down.
    bool PointerHeld() const;
    bool PointerPressed() const;
    bool PointerReleased() const;
    // Where the first pointer is, or where the mouse hovers.
    glm::vec2 PointerPosition() const { return pointer_; }

    glm::vec2 Scroll() const { return scroll_; }
    bool KeyPressed(Key key) const;
    bool KeyHeld(Key key) const;
    // The key went up during this frame; a key pressed and let go within one frame is both
    // pressed and released, and not held.
    bool KeyReleased(Key key) const;
    // The back key (Escape on a desktop) went down during this frame.
    bool BackPressed() const { return KeyPressed(Key::Back); }
    std::string_view TypedText() const { return typed_; }

    bool Focused() const { return focused_; }
    bool Paused() const { return paused_; }
    bool QuitRequested() const { return quit_; }

    glm::ivec2 ScreenSize() const { return screen_; }
    void SetScreenSize(glm::ivec2 size) { screen_ = size; }
    // Dots per inch of the screen the window is on; the program sets it from the display.
    float Dpi() const { return dpi_; }
    void SetDpi(float dpi) { dpi_ = dpi; }
    // How far a pointer moves before a press becomes a drag, in screen pixels.
    float DragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

    // Raised while the frame's events are applied.
    CallbackList<bool> focusChanged;
    CallbackList<bool> pauseChanged;
    CallbackList<glm::ivec2> resized;
    CallbackList<> quitRequested;

private:
    void Apply(const PointerEvent& event);
    void Apply(const WheelEvent& event) { scroll_ += event.delta; }
    void Apply(const KeyEvent& event);
    void Apply(const TextEvent& event) { typed_ += event.text; }
    void Apply(const FocusEvent& event);
    void Apply(const PauseEvent& event);
    void Apply(const ResizeEvent& event);
    void Apply(const QuitEvent& event);

    std::vector<Event> queued_;
    std::vector<Event> frame_;
    std::vector<Touch> touches_;
    glm::vec2 pointer_{0};
    glm::vec2 scroll_{0};
    std::vector<Key> held_;
    std::vector<Key> pressed_;
    std::vector<Key> released_;
    std::string typed_;
    bool focused_ = true;
    bool paused_ = false;
    bool quit_ = false;
    glm::ivec2 screen_{1280, 720};
    float dpi_ = kDefaultDpi;
    float dragThreshold_ = kDefaultDragThreshold;
};

}  // namespace ombrel::engine::input
