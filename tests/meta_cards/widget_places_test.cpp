// Widgets placed on canvas points, as the menus' coins, cores and stars are when they fly from
// one marker to another: they land on the marker at every window shape, also where the canvas
// lays its widgets out in larger units than it shows them (a screen wider than 16:9).

#include "meta/cards/widget_places.h"

#include "engine/ui/canvas.h"

#include <gtest/gtest.h>

namespace ombrel::cards {
namespace {

TEST(WidgetPlaces, AFlyingIconStartsAndLandsOnItsMarkersAtEveryShape) {
    ui::Canvas canvas;
    canvas.minHeight = 1080;
    ui::Widget& counter = canvas.Add<ui::Widget>("Counter");
    counter.rect.Pin({1, 1}, {10, 10}, {-600, -60});
    ui::Widget& source = canvas.Add<ui::Widget>("Source");
    source.rect.Pin({0.5f, 0.5f}, {10, 10}, {0, -60});
    // The layer the icons fly in starts off the canvas' corner, so its own origin counts too.
    ui::Widget& layer = canvas.Add<ui::Widget>("Flights");
    layer.rect.Stretch(100, 50, 0, 0);
    ui::Widget& icon = layer.Add<ui::Widget>("Icon");
    icon.rect.size = {90, 90};
    for (const glm::vec2 screen : {glm::vec2(1920, 1080), glm::vec2(1024, 768), glm::vec2(1680, 720)}) {
        const std::string what = std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y));
        canvas.SetScreenSize(screen);
        canvas.LayoutTree();
        PlaceAtCanvasPoint(icon, CanvasPoint(source));
        canvas.LayoutTree();
        EXPECT_NEAR(CanvasPoint(icon).x, CanvasPoint(source).x, 0.5f) << what << ": it starts on its source";
        EXPECT_NEAR(CanvasPoint(icon).y, CanvasPoint(source).y, 0.5f) << what;
        // A tween moves the position itself: the end it is given is in the same units.
        icon.rect.position = PositionAt(layer, CanvasPoint(counter));
        canvas.LayoutTree();
        EXPECT_NEAR(CanvasPoint(icon).x, CanvasPoint(counter).x, 0.5f) << what << ": it lands on its counter";
        EXPECT_NEAR(CanvasPoint(icon).y, CanvasPoint(counter).y, 0.5f) << what;
    }
}

}  // namespace
}  // namespace ombrel::cards
