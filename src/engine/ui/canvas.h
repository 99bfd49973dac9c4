#pragma once
// The root of a widget tree and the unit in which menus are designed. A screen canvas is laid out
// for a 1920-wide reference and matched to the window's width, so its height follows the window's
// shape. A canvas with a `minHeight` is never laid out shorter than that: on a screen wider than
// its design (21:9 for menus drawn for 16:9) it is laid out in a taller, wider space and drawn
// scaled down to fit, so nothing designed for the full height runs into its neighbours. A world canvas (a
// health bar over a unit) is placed each frame at a projected point and always faces the viewer. Canvases
// draw in the order of `order`; inside one, later siblings draw over earlier ones and widgets with their own
// sort order form layers above the rest.

#include "engine/ui/services.h"
#include "engine/ui/widget.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <vector>

namespace ombrel::ui {

class Canvas : public Widget {
public:
    // The element name of this kind in layout files.
    static constexpr std::string_view kKind = "canvas";
    std::string_view Kind() const override { return kKind; }
    explicit Canvas(std::string name = "Canvas", UiServices services = {});

    // Pixels of the window, for screen canvases.
    void SetScreenSize(glm::vec2 pixels);
    glm::vec2 ScreenSize() const { return screen_; }
    // Pixels per canvas unit.
    float Scale() const;
    glm::vec2 ScreenToCanvas(glm::vec2 pixels) const { return pixels / Scale(); }
    // The canvas-space size of the whole screen: 1920 wide, as tall as the window's shape allows.
    glm::vec2 Extent() const;
    // How much this canvas' own units are scaled down into canvas space to keep `minHeight` (1
    // when they need not be); a canvas shown inside another's widget follows that one.
    float FitScale() const;

    // World canvases: `size` (rect.size) in canvas units, `unitsPerWorld` canvas units for one
    // world unit at the canvas' own depth. Returns false when the point is behind the camera, in
    // which case the canvas is not drawn or hit this frame.
    bool PlaceInWorld(const glm::mat4& viewProjection, glm::vec3 worldPosition, float worldHeight);
    bool IsWorldSpace() const { return world_.has_value(); }

    // A screen canvas shown inside a widget of another canvas (a menu page riding the hub's pager):
    // it is laid out in that widget's rectangle, and drawn and hit as if it were that widget's last
    // child, so the host canvas' later widgets (the menus' bars) stay above it. What sticks out is
    // drawn, so rewards can fly in from outside; a page that scrolls clips itself. It is shown
    // only while the host is, and the pointer events that nothing in it takes go on to the host
    // and its parents.
    void ShowInside(Widget* host);
    Widget* Host() const;
    // Active, and for a hosted canvas its host shown too.
    bool Shown() const;

    int order = 0;
    float minHeight = 0.0f;
    glm::vec2 referenceSize{1920.0f, 1080.0f};
    UiServices services;

    // Per frame: ticks the shown widgets, then lays the tree out.
    void Update(float dt);
    void LayoutTree();
    void Draw(Painter& painter) const;
    // Removes widgets destroyed during the frame.
    void EndFrame() { CollectDestroyed(); }

    // The topmost shown widget that catches the pointer at a canvas point, if any.
    Widget* HitTest(glm::vec2 canvasPoint) const;

    // The clip in force on a widget: the masks' rectangles met together and, when a mask rounds
    // its corners, the innermost such mask's rectangle with its radius (canvas units).
    struct Clip {
        Rect rect;
        Rect rounded;
        float radius = 0;
        bool Contains(glm::vec2 p) const { return rect.Contains(p); }
        bool operator==(const Clip&) const = default;
    };
    // Shown widgets in paint order, each with the clip in force (for hit tests and drivers).
    struct Entry {
        Widget* widget;
        std::optional<Clip> clip;
    };
    std::vector<Entry> PaintOrder() const;

private:
    struct World {
        Affine placement;
        bool visible = false;
    };
    glm::vec2 screen_{1920.0f, 1080.0f};
    std::optional<World> world_;
    std::optional<WidgetRef<Widget>> host_;
    // The canvases shown inside widgets of this one.
    std::vector<WidgetRef<Canvas>> guests_;
};

}  // namespace ombrel::ui
