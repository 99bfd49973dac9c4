#pragma once
// Turns the pointer into widget events, for every canvas at once. A press goes to the topmost
// widget under it, so a covered or hidden widget cannot be tapped. The widget (or nearest
// ancestor) that handles presses gets down, up and, when released over it without dragging, the
// click; the one that handles drags gets begin, drag and end once the pointer has moved past the
// drag threshold. On release pointer-up comes before end-of-drag, and a release that ends a drag
// is never a click. Areas that deselect on a press (card_deselecter.h) watch presses and drag
// starts that reach them without taking them. Widgets are held weakly: one destroyed in its own
// handler simply drops out.

#include "engine/ui/canvas.h"

#include <vector>

namespace ombrel::ui {

class EventSystem {
public:
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(const Canvas& canvas);
    std::span<Canvas* const> Canvases() const { return canvases_; }

    // Pointer positions are window pixels with the origin at the bottom-left.
    void PointerDown(glm::vec2 pixels);
    void PointerMove(glm::vec2 pixels);
    void PointerUp(glm::vec2 pixels);
    void Wheel(glm::vec2 pixels, glm::vec2 steps);
    void TextInput(std::string_view utf8);
    void Key(EditKey key);
    // The window lost focus or the pointer left it: presses and drags end where they are.
    void Cancel();

    // The topmost widget under a window point across all canvases, and its canvas.
    Widget* HitTest(glm::vec2 pixels) const;
    // Finds a widget by name in any canvas, shown or hidden.
    Widget* Find(std::string_view name) const;

    Widget* Focused() const { return focused_.Get(); }
    void SetFocus(Widget* widget);
    bool Dragging() const { return dragging_; }
    bool Pressed() const { return pressed_.Get() != nullptr || drag_.Get() != nullptr; }

    // Pixels the pointer must travel before a press becomes a drag.
    float dragThreshold = 10.0f;

private:
    struct Hit {
        Widget* widget = nullptr;
        Canvas* canvas = nullptr;
    };
    Hit HitAt(glm::vec2 pixels) const;
    PointerEvent MakeEvent(glm::vec2 pixels, const Hit& hit) const;
    void UpdateHover(glm::vec2 pixels, const Hit& hit);

    std::vector<Canvas*> canvases_;
    std::vector<WidgetRef<Widget>> hovered_;
    WidgetRef<Widget> pressed_;
    WidgetRef<Widget> drag_;
    WidgetRef<Widget> pressHit_;  // the widget the press landed on
    bool pressDeselected_ = false;
    WidgetRef<Widget> focused_;
    WidgetRef<Canvas> pressCanvas_;
    glm::vec2 pressPixels_{0.0f};
    glm::vec2 lastPixels_{0.0f};
    bool dragging_ = false;
};

}  // namespace ombrel::ui
