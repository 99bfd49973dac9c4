#pragma once
// The interface of the running game: the canvases on screen, fed from each frame's input in the
// frame loop's pointer stage (before any component updates), then ticked, and laid out and
// painted when the frame is drawn. Widgets destroyed during a frame are freed at the start of the
// next one, before any input can reach them.

#include "core/lifetime.h"
#include "engine/ui/event_system.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ombrel::engine {
class InterfaceInput;
class Runtime;
namespace input {
class Input;
}
}  // namespace ombrel::engine

namespace ombrel::ui {

class LayoutLibrary;
class Painter;

// A widget as the journey driver lists it: what is on screen and what it says.
struct ShownWidget {
    std::string name;
    std::string kind;
    std::string text;  // a label's text, or the text of the first label inside a control
    Rect pixels;       // where it is, in window pixels
};

class Interface {
public:
    // The game has one interface, made at start-up; screens reach it through `Instance`.
    Interface(engine::Runtime& runtime, std::shared_ptr<LayoutLibrary> library);
    ~Interface();
    static Interface& Instance();
    LayoutLibrary& Library() { return *library_; }
    Interface(const Interface&) = delete;
    Interface& operator=(const Interface&) = delete;

    EventSystem& Events() { return events_; }
    void Add(Canvas& canvas);
    void Remove(const Canvas& canvas) { events_.RemoveCanvas(canvas); }
    // The first widget of that name on any canvas, shown or not.
    Widget* Find(std::string_view name) const { return events_.Find(name); }

    // Lays out and paints every shown canvas, lowest order first.
    void Paint(Painter& painter);
    // Lays out every shown canvas without painting: a frame that is not drawn still leaves each
    // widget where a drawn one would show it.
    void LayOut();

    // The window pixel at which a tap reaches this widget: the middle of its visible part. None
    // when it is hidden, destroyed, off screen or covered there by something else.
    std::optional<glm::vec2> TapPoint(const Widget& widget) const;
    // The same for a widget of that name: the first one found, or else the first of that name
    // that a tap can reach.
    std::optional<glm::vec2> TapPoint(std::string_view name) const;
    std::vector<ShownWidget> Shown() const;

private:
    void BeforeInput(const engine::input::Input& input);
    void AfterInput();

    engine::Runtime& runtime_;
    std::shared_ptr<LayoutLibrary> library_;
    EventSystem events_;
    glm::ivec2 screen_{1280, 720};
    Lifetime lifetime_;
    std::unique_ptr<engine::InterfaceInput> input_;
};

}  // namespace ombrel::ui
