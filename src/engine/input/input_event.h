#pragma once
// What the player and the system do to the game, as plain values. The desktop window turns its
// events into these; the journey driver makes them up; the game only ever reads these.
//
// Pointer positions are pixels of the window with the origin at the bottom left and y up. The mouse
// is pointer 0, acting as one finger while its left button is held; touches have ids from 1.

#include <string>
#include <variant>

#include <glm/glm.hpp>

namespace ombrel::engine::input {

enum class PointerPhase { Down, Move, Up, Cancel };

struct PointerEvent {
    PointerPhase phase = PointerPhase::Move;
    int id = 0;
    glm::vec2 position{0};
};

// Wheel or two-finger scroll; positive y scrolls content up, as turning the wheel away does.
struct WheelEvent {
    glm::vec2 delta{0};
};

// Editing and moving keys first, then the letters of a keyboard (pressed without Control, which
// turns A, C, X and V into their editing commands).
// clang-format off
enum class Key {
    Back, Return, Backspace, Delete, Left, Right, Up, Down, Home, End, Tab, SelectAll, Copy, Cut, Paste,
    Console,  // the back-quote: the development console
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z
};
// clang-format on

// The letter key of `letter` ('a' to 'z', either case); Back for anything else.
constexpr Key LetterKey(char letter) {
    if (letter >= 'a' && letter <= 'z') return static_cast<Key>(static_cast<int>(Key::A) + (letter - 'a'));
    if (letter >= 'A' && letter <= 'Z') return static_cast<Key>(static_cast<int>(Key::A) + (letter - 'A'));
    return Key::Back;
}

struct KeyEvent {
    Key key = Key::Back;
    bool down = true;
    bool repeat = false;
    bool shift = false;
};

// Text typed or pasted, in UTF-8.
struct TextEvent {
    std::string text;
};

struct FocusEvent {
    bool focused = true;
};

// The program leaves or returns to the foreground (a minimised window counts as paused).
struct PauseEvent {
    bool paused = true;
};

struct ResizeEvent {
    glm::ivec2 size{0};
};

// The window was closed, or the game itself asked to stop.
struct QuitEvent {};

using Event = std::variant<PointerEvent, WheelEvent, KeyEvent, TextEvent, FocusEvent, PauseEvent, ResizeEvent,
                           QuitEvent>;

}  // namespace ombrel::engine::input
