/*
 * Plays input into a runtime with a canvas, to check that pointer events become clicks and drags
 * and that typed text reaches the focused field. Fixture::Frame stores its events and steps one
 * frame, in which the runtime's event source pushes them into Input; the bridge carries them on to
 * the event system, whose handlers on the card add words to the log. The tests then read the log,
 * the focused widget and SDL's text input state.
 */
#include "engine/interface_input.h"

#include <string>

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/input/sdl_input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine_test_support.h"

namespace ombrel::engine {
namespace {

using input::PointerEvent;
using input::PointerPhase;

// The order of the members matters: the bridge refers to the runtime and the event system, so it
// is declared after them and destroyed before them.
struct Fixture {
    testing::VirtualRuntime runtime;
    ui::Canvas canvas;
    ui::EventSystem events;
    InterfaceInput bridge{*runtime, events};
    std::string log;
    std::vector<input::Event> next;
    Lifetime owner;

    Fixture() {
        events.AddCanvas(canvas);
        ui::Widget& card = canvas.Add<ui::Widget>("Card");
        card.rect.Pin({0, 0}, {200, 300}, {100, 100});
        card.SetCatchesPointer(true);
        card.Events().click.Add(owner, [this](const ui::PointerEvent&) { log += "click "; });
        card.Events().beginDrag.Add(owner, [this](const ui::PointerEvent&) { log += "begin "; });
        card.Events().up.Add(owner, [this](const ui::PointerEvent&) { log += "up "; });
        card.Events().endDrag.Add(owner, [this](const ui::PointerEvent&) { log += "end "; });
        canvas.LayoutTree();
        runtime->SetEventSource([this](input::Input& input) {
            // The exchange leaves next empty, so events are delivered in one frame and not again
            // in the following ones.
            for (auto& event : std::exchange(next, {}))
                input.Push(std::move(event));
        });
    }
    void Frame(std::vector<input::Event> injected) {
        next = std::move(injected);
        runtime.Frames(1);
    }
};

TEST(InterfaceInput, InjectedPointerEventsBecomeClicksAndDrags) {
    Fixture f;
    f.Frame({PointerEvent{PointerPhase::Down, 0, {150, 200}}});
    f.Frame({PointerEvent{PointerPhase::Up, 0, {150, 200}}});
    // The up comes before the click, and a press that does not move starts no drag.
    EXPECT_EQ(f.log, "up click ");

    f.log.clear();
    f.Frame(
        {PointerEvent{PointerPhase::Down, 1, {150, 200}}, PointerEvent{PointerPhase::Down, 2, {160, 210}}});
    f.Frame({PointerEvent{PointerPhase::Move, 2, {160, 290}}});  // the second finger does not drag
    // The finger that pressed first moves 60 units up, from 200 to 260, which starts the drag.
    f.Frame({PointerEvent{PointerPhase::Move, 1, {150, 260}}});
    f.Frame({PointerEvent{PointerPhase::Up, 2, {160, 290}}, PointerEvent{PointerPhase::Up, 1, {150, 260}}});
    // The drag takes the place of the click, and the second finger adds nothing: there is one up,
    // from the first finger.
    EXPECT_EQ(f.log, "begin up end ");
}

TEST(InterfaceInput, LosingFocusEndsThePressWithoutAClick) {
    Fixture f;
    f.Frame({PointerEvent{PointerPhase::Down, 0, {150, 200}}});
    // The press held since the last frame must end here, so that the Up in the next frame has
    // nothing left to click.
    f.Frame({input::FocusEvent{false}});
    f.Frame({PointerEvent{PointerPhase::Up, 0, {150, 200}}});
    EXPECT_EQ(f.log.find("click"), std::string::npos);
    EXPECT_FALSE(f.events.Pressed());
}

// What the window reports when a player types: the key itself, then its text.
SDL_Event TypedOnKeyboard(SDL_Keycode key, const char* text) {
    SDL_Event e{};
    // A real key makes a key event and its text is ignored; SDLK_UNKNOWN makes a text event
    // instead.
    if (key != SDLK_UNKNOWN) {
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
    } else {
        e.type = SDL_TEXTINPUT;
        SDL_strlcpy(e.text.text, text, sizeof(e.text.text));
    }
    return e;
}

TEST(InterfaceInput, TypedTextReachesTheShownFocusedFieldThroughItsFilters) {
    Fixture f;
    ui::Widget& panel = f.canvas.Add<ui::Widget>("Panel");
    panel.rect.Stretch();
    auto& code = panel.Add<ui::InputField>("Code");
    code.rect.Pin({0, 0}, {400, 100}, {800, 500});
    code.contentType = ui::ContentType::Integer;
    code.SetCatchesPointer(true);
    f.canvas.LayoutTree();
    // Pointer events are in window pixels, so canvas units are multiplied by the scale. The point
    // is the middle of the field: 800 + 400 / 2 = 1000 and 500 + 100 / 2 = 550.
    const glm::vec2 onField{1000 * f.canvas.Scale(), 550 * f.canvas.Scale()};
    auto typeOnKeyboard = [&](std::vector<SDL_Event> keys) {
        std::vector<input::Event> events;
        for (const SDL_Event& key : keys) {
            // A key that FromSdl does not translate is left out; its character still arrives with
            // the text event.
            if (auto event = input::FromSdl(key, {1280, 720})) events.push_back(*event);
        }
        f.Frame(std::move(events));
    };

    f.Frame({});
    EXPECT_FALSE(SDL_IsTextInputActive()) << "no field has focus: no keyboard";
    f.Frame({PointerEvent{PointerPhase::Down, 0, onField}, PointerEvent{PointerPhase::Up, 0, onField}});
    ASSERT_EQ(f.events.Focused(), &code);
    EXPECT_TRUE(SDL_IsTextInputActive()) << "a focused field asks for typed text";

    // The last event holds a 2 and a two-byte UTF-8 letter together, so the filter has to drop
    // single characters and not the whole event.
    typeOnKeyboard({TypedOnKeyboard(SDLK_4, ""), TypedOnKeyboard(SDLK_UNKNOWN, "4"),
                    TypedOnKeyboard(SDLK_x, ""), TypedOnKeyboard(SDLK_UNKNOWN, "x"),
                    TypedOnKeyboard(SDLK_UNKNOWN, "2\xC3\xA9")});
    EXPECT_EQ(code.Text(), "42") << "letters go through the field's filter";
    typeOnKeyboard({TypedOnKeyboard(SDLK_BACKSPACE, "")});
    EXPECT_EQ(code.Text(), "4");

    panel.SetActive(false);  // the panel closes while its field has focus
    f.Frame({input::TextEvent{"7"}});
    EXPECT_EQ(code.Text(), "4") << "a hidden field takes nothing typed";
    EXPECT_EQ(f.events.Focused(), nullptr);
    EXPECT_FALSE(SDL_IsTextInputActive());
}

}  // namespace
}  // namespace ombrel::engine
