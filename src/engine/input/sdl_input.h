#pragma once
// Turns the desktop window's events into the game's input events: the left mouse button is the
// finger, Escape the back key, a minimised window a pause.

#include <optional>

#include <SDL2/SDL_events.h>

#include "engine/input/input.h"

namespace ombrel::engine::input {

// The event for one window event, or nothing for events the game does not use. `windowHeight` is
// in the same units as the mouse coordinates, to turn y upward.
std::optional<Event> FromSdl(const SDL_Event& event, glm::ivec2 windowSize);

// Polls every waiting window event into `input`.
void PollSdl(Input& input);

// Asks the system for typed text while a text field has focus, and for none otherwise: a phone
// shows its keyboard for as long, and letters typed on a desktop arrive as text events only then.
void WantTextInput(bool wanted);

}  // namespace ombrel::engine::input
