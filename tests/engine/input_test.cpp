/*
 * Feeds hand-made events to an Input and checks the state it reports frame by frame, then checks
 * how SDL events are translated into such events. Push only queues an event; BeginFrame applies
 * the queue and renews the one-frame answers such as PointerPressed and KeyReleased, so the tests
 * alternate the two and read the state after BeginFrame. The SdlInput tests fill in SDL_Event
 * structs by hand and give them to FromSdl together with a window size, so they need no window.
 */
#include "engine/input/input.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <optional>

#include "engine/input/sdl_input.h"

namespace ombrel::engine::input {
namespace {

TEST(Input, EventsApplyAtTheStartOfTheNextFrame) {
    Input input;
    input.Push(PointerEvent{PointerPhase::Down, 0, {10, 20}});
    EXPECT_FALSE(input.PointerHeld());
    input.BeginFrame();
    EXPECT_TRUE(input.PointerPressed());
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_EQ(input.Events().size(), 1u);
    input.Push(PointerEvent{PointerPhase::Move, 0, {15, 20}});
    input.BeginFrame();
    EXPECT_FALSE(input.PointerPressed());
    // The delta covers this frame alone, 15 - 10 = 5, while start keeps the place where the finger
    // went down.
    EXPECT_EQ(input.Touches()[0].delta, glm::vec2(5, 0));
    EXPECT_EQ(input.Touches()[0].start, glm::vec2(10, 20));
}

TEST(Input, ATapWithinOneFrameIsSeenAsPressedAndReleased) {
    Input input;
    input.Push(PointerEvent{PointerPhase::Down, 0, {1, 1}});
    input.Push(PointerEvent{PointerPhase::Up, 0, {1, 1}});
    input.BeginFrame();
    EXPECT_TRUE(input.PointerPressed());
    EXPECT_TRUE(input.PointerReleased());
    EXPECT_FALSE(input.PointerHeld());
    // The touch of a finished tap must be gone by the next frame, even when that frame brings no
    // events.
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0u);
}

TEST(Input, SeveralFingersAtOnce) {
    Input input;
    input.Push(PointerEvent{PointerPhase::Down, 1, {100, 100}});
    input.Push(PointerEvent{PointerPhase::Down, 2, {300, 100}});
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 2u);
    input.Push(PointerEvent{PointerPhase::Up, 1, {100, 100}});
    // This frame applies the release and the next one clears the lifted finger away; finger 2 then
    // sits at index 0, so it has to be known by its id and not by its place.
    input.BeginFrame();
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1u);
    EXPECT_EQ(input.Touches()[0].id, 2);
}

TEST(Input, BackKeyFocusPauseAndQuitAreRaisedOnce) {
    Input input;
    Lifetime owner;
    std::vector<std::string> seen;
    input.focusChanged.Add(owner, [&](bool focused) { seen.push_back(focused ? "focus" : "blur"); });
    input.pauseChanged.Add(owner, [&](bool paused) { seen.push_back(paused ? "pause" : "resume"); });
    input.quitRequested.Add(owner, [&] { seen.push_back("quit"); });
    input.Push(KeyEvent{Key::Back, true});
    input.Push(FocusEvent{false});
    // Losing focus twice is one change, so "blur" is logged once.
    input.Push(FocusEvent{false});
    input.Push(PauseEvent{true});
    input.BeginFrame();
    EXPECT_TRUE(input.BackPressed());
    input.Push(KeyEvent{Key::Back, true, true});  // a held key repeating is not another press
    input.Push(FocusEvent{true});
    input.Push(QuitEvent{});
    // Two quits in the same frame raise quitRequested once.
    input.Push(QuitEvent{});
    input.BeginFrame();
    EXPECT_FALSE(input.BackPressed());
    EXPECT_TRUE(input.QuitRequested());
    EXPECT_EQ(seen, (std::vector<std::string>{"blur", "pause", "focus", "quit"}));
}

TEST(Input, KeysArePressedHeldAndReleasedFrameByFrame) {
    Input input;
    input.Push(KeyEvent{Key::Q, true});
    input.BeginFrame();
    EXPECT_TRUE(input.KeyPressed(Key::Q));
    EXPECT_TRUE(input.KeyHeld(Key::Q));
    EXPECT_FALSE(input.KeyReleased(Key::Q));
    // A repeat, marked by the last argument, keeps the key held and must not count as a release.
    input.Push(KeyEvent{Key::Q, true, true});
    input.BeginFrame();
    EXPECT_TRUE(input.KeyHeld(Key::Q));
    EXPECT_FALSE(input.KeyReleased(Key::Q));
    input.Push(KeyEvent{Key::Q, false});
    input.BeginFrame();
    EXPECT_FALSE(input.KeyHeld(Key::Q));
    EXPECT_TRUE(input.KeyReleased(Key::Q));
    input.BeginFrame();
    EXPECT_FALSE(input.KeyReleased(Key::Q));

    // A tap of a key between two frames is seen whole; a key that never went down is never released.
    input.Push(KeyEvent{Key::W, true});
    input.Push(KeyEvent{Key::W, false});
    input.Push(KeyEvent{Key::A, false});
    input.BeginFrame();
    EXPECT_TRUE(input.KeyPressed(Key::W));
    EXPECT_TRUE(input.KeyReleased(Key::W));
    EXPECT_FALSE(input.KeyHeld(Key::W));
    EXPECT_FALSE(input.KeyReleased(Key::A));
}

TEST(SdlInput, LettersAreKeysUnlessControlMakesThemEditingCommands) {
    struct Case {
        SDL_Keycode sym;
        Uint16 mod;
        std::optional<Key> expected;
    };
    // Control or GUI turns a letter into its editing command, as with A and V. Control with Q has
    // no command and must give no event, or a shortcut would also act as the plain letter. Shift
    // changes nothing.
    const Case cases[] = {
        {SDLK_q, KMOD_NONE, Key::Q},          {SDLK_w, KMOD_LSHIFT, Key::W},
        {SDLK_a, KMOD_NONE, Key::A},          {SDLK_z, KMOD_NONE, Key::Z},
        {SDLK_a, KMOD_LCTRL, Key::SelectAll}, {SDLK_v, KMOD_LGUI, Key::Paste},
        {SDLK_q, KMOD_LCTRL, std::nullopt},   {SDLK_1, KMOD_NONE, std::nullopt},
    };
    for (const Case& c : cases) {
        SDL_Event event{};
        // The table runs on key-up events, so it also shows that releases are translated like
        // presses, with down false; a release lost here would leave the key held.
        event.type = SDL_KEYUP;
        event.key.keysym.sym = c.sym;
        event.key.keysym.mod = c.mod;
        const auto translated = FromSdl(event, {1280, 720});
        if (!c.expected) {
            EXPECT_FALSE(translated) << SDL_GetKeyName(c.sym);
            continue;
        }
        ASSERT_TRUE(translated) << SDL_GetKeyName(c.sym);
        EXPECT_EQ(std::get<KeyEvent>(*translated).key, *c.expected) << SDL_GetKeyName(c.sym);
        EXPECT_FALSE(std::get<KeyEvent>(*translated).down);
    }
    EXPECT_EQ(LetterKey('k'), Key::K);
    EXPECT_EQ(LetterKey('K'), Key::K);
    // A character that is not a letter gives Key::Back as the fallback.
    EXPECT_EQ(LetterKey('!'), Key::Back);
}

TEST(SdlInput, MouseIsPointerZeroWithYUpAndEscapeIsBack) {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = 30;
    event.button.y = 700;
    auto pointer = FromSdl(event, {1280, 720});
    ASSERT_TRUE(pointer);
    // SDL counts y down from the top and the engine counts it up from the bottom: 720 - 700 = 20.
    EXPECT_EQ(std::get<PointerEvent>(*pointer).position, glm::vec2(30, 20));
    EXPECT_EQ(std::get<PointerEvent>(*pointer).phase, PointerPhase::Down);

    event.button.button = SDL_BUTTON_RIGHT;
    EXPECT_FALSE(FromSdl(event, {1280, 720}));
    // Back to the left button, so that the touch id alone is the reason for the refusal below.
    // Without that refusal one finger would arrive twice, as a touch and as a mouse.
    event.button.button = SDL_BUTTON_LEFT;
    event.button.which = SDL_TOUCH_MOUSEID;  // the copy SDL makes of a finger
    EXPECT_FALSE(FromSdl(event, {1280, 720}));

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    auto back = FromSdl(key, {1280, 720});
    ASSERT_TRUE(back);
    EXPECT_EQ(std::get<KeyEvent>(*back).key, Key::Back);

    // A focus change carries no position, so the window size passed with it can be anything.
    SDL_Event window{};
    window.type = SDL_WINDOWEVENT;
    window.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_FALSE(std::get<FocusEvent>(*FromSdl(window, {1, 1})).focused);
}

}  // namespace
}  // namespace ombrel::engine::input
