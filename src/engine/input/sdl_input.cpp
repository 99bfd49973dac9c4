/*
 * Drains SDL's event queue and turns what the game uses into plain input events. PollSdl passes
 * each SDL event through FromSdl with the Input's current screen size and pushes the result; KeyOf
 * and FromWindow handle the key and window cases. Nothing is applied here: pushed events wait in
 * the Input until its next BeginFrame. An empty optional means the event is dropped.
 */
#include "engine/input/sdl_input.h"

#include <SDL2/SDL.h>

namespace ombrel::engine::input {
namespace {

// SDL reports fingers also as a pretend mouse; those copies are dropped.
bool FromTouch(Uint32 which) {
    return which == SDL_TOUCH_MOUSEID;
}

// SDL counts y down from the top edge, the game counts it up from the bottom: in a window 720
// high, y 100 becomes 620.
glm::vec2 Flip(int x, int y, glm::ivec2 size) {
    return {static_cast<float>(x), static_cast<float>(size.y - y)};
}

std::optional<Key> KeyOf(const SDL_Keysym& keysym) {
    // The GUI modifier counts as Control, so Command+C on a Mac copies too.
    const bool control = (keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
    switch (keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_BACKQUOTE:
            return Key::Console;
        // These four letters have their own cases because Control gives them a second meaning; the
        // remaining letters are handled after the switch.
        case SDLK_a:
            return control ? Key::SelectAll : Key::A;
        case SDLK_c:
            return control ? Key::Copy : Key::C;
        case SDLK_x:
            return control ? Key::Cut : Key::X;
        case SDLK_v:
            return control ? Key::Paste : Key::V;
        default:
            break;
    }
    // Control with another letter is a shortcut the game does not have.
    if (control || keysym.sym < SDLK_a || keysym.sym > SDLK_z) return std::nullopt;
    // The range check above keeps the cast within char and LetterKey away from its Back fallback.
    // SDL's letter codes are lowercase ASCII even with Shift held.
    return LetterKey(static_cast<char>(keysym.sym));
}

std::optional<Event> FromWindow(const SDL_WindowEvent& window) {
    switch (window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            return FocusEvent{true};
        case SDL_WINDOWEVENT_FOCUS_LOST:
            return FocusEvent{false};
        case SDL_WINDOWEVENT_MINIMIZED:
            return PauseEvent{true};
        // A minimised window can come back either way, so both end the pause. Maximising a window
        // that was never minimised also gives an unpause.
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            return PauseEvent{false};
        // SDL sends this for every size change, whether the player or the program made it, so
        // SDL_WINDOWEVENT_RESIZED can fall to the default.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            return ResizeEvent{{window.data1, window.data2}};
        case SDL_WINDOWEVENT_CLOSE:
            return QuitEvent{};
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<Event> FromSdl(const SDL_Event& event, glm::ivec2 windowSize) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Without the touch check one tap would arrive twice, as pointer 0 and as its own
            // finger.
            if (FromTouch(event.button.which) || event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
            return PointerEvent{event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up, 0,
                                Flip(event.button.x, event.button.y, windowSize)};
        case SDL_MOUSEMOTION:
            if (FromTouch(event.motion.which)) return std::nullopt;
            return PointerEvent{PointerPhase::Move, 0, Flip(event.motion.x, event.motion.y, windowSize)};
        case SDL_MOUSEWHEEL: {
            // A flipped wheel reports its values with the opposite sign; multiplying by -1 turns
            // them back.
            const float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            return WheelEvent{{sign * event.wheel.preciseX, sign * event.wheel.preciseY}};
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const PointerPhase phase = event.type == SDL_FINGERDOWN ? PointerPhase::Down
                                       : event.type == SDL_FINGERUP ? PointerPhase::Up
                                                                    : PointerPhase::Move;
            // Finger coordinates run from 0 to 1 with y downward. In a 1280 by 720 window, (0.25,
            // 0.25) becomes (320, 540).
            const glm::vec2 position(event.tfinger.x * static_cast<float>(windowSize.x),
                                     (1.0f - event.tfinger.y) * static_cast<float>(windowSize.y));
            // Adding 1 to the low 16 bits gives ids from 1 to 65536, so a finger never takes the
            // mouse's id 0.
            return PointerEvent{phase, 1 + static_cast<int>(event.tfinger.fingerId & 0xffff), position};
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeats are passed on too, marked by the repeat flag, so readers decide whether
            // they count.
            if (auto key = KeyOf(event.key.keysym)) {
                return KeyEvent{*key, event.type == SDL_KEYDOWN, event.key.repeat != 0,
                                (event.key.keysym.mod & KMOD_SHIFT) != 0};
            }
            return std::nullopt;
        case SDL_TEXTINPUT:
            return TextEvent{event.text.text};
        case SDL_WINDOWEVENT:
            return FromWindow(event.window);
        case SDL_APP_WILLENTERBACKGROUND:
            return PauseEvent{true};
        case SDL_APP_DIDENTERFOREGROUND:
            return PauseEvent{false};
        case SDL_QUIT:
            return QuitEvent{};
        default:
            return std::nullopt;
    }
}

void WantTextInput(bool wanted) {
    if (wanted) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

void PollSdl(Input& input) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Push only queues, so a resize met in this loop does not change the size used for the
        // events polled after it.
        if (auto translated = FromSdl(event, input.ScreenSize())) input.Push(std::move(*translated));
    }
}

}  // namespace ombrel::engine::input
