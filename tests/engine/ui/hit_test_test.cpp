#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

namespace ombrel::ui {
namespace {

Widget& Box(Widget& parent, const char* name, glm::vec2 centre, glm::vec2 size, bool catches = true) {
    Widget& w = parent.Add<Widget>(name);
    w.rect.Pin({0, 0}, size, centre);
    w.rect.pivot = {0.5f, 0.5f};
    w.SetCatchesPointer(catches);
    return w;
}

// A reference-sized canvas shown in a half-size window, so pixels are half canvas units.
struct Scene {
    Lifetime owner;
    Canvas canvas{"Menus"};
    EventSystem events;
    std::string log;

    Scene() {
        canvas.SetScreenSize({960, 540});
        events.AddCanvas(canvas);
        Widget& panel = Box(canvas, "Panel", {960, 540}, {800, 600});
        Widget& button = Box(panel, "Button", {400, 300}, {200, 100});
        Box(button, "Label", {100, 50}, {180, 60}, false);
        Box(panel, "Cover", {500, 300}, {100, 100});  // a later sibling over the button's right half
        Box(panel, "Hidden", {100, 100}, {100, 100}).SetActive(false);
        Widget& glass = Box(canvas, "Glass", {200, 200}, {300, 300});
        glass.blocksPointer = false;  // a faded group lets taps through
        Box(glass, "GlassChild", {150, 150}, {100, 100});
        Widget& clip = Box(canvas, "Clip", {1700, 200}, {200, 200});
        clip.mask = true;
        Box(clip, "Overflow", {100, 0}, {100, 400});  // hangs out below and above the mask
        Widget& raised = Box(canvas, "Raised", {1700, 900}, {200, 200});
        raised.sortOrder = 5;  // drawn above its later sibling though it comes first
        Box(canvas, "Lower", {1750, 900}, {200, 200});
        Box(canvas, "Squashed", {1000, 950}, {200, 100}).rect.scale = {0, 1};
        canvas.LayoutTree();
        for (const char* name : {"Button", "Cover", "Hidden", "Panel"}) {
            canvas.Find(name)->Events().click.Add(
                owner, [this, name](const PointerEvent&) { log += std::string(name) + ";"; });
        }
    }

    void Tap(glm::vec2 canvasPoint) {
        events.PointerDown(canvasPoint * 0.5f);
        events.PointerUp(canvasPoint * 0.5f);
    }
};

TEST(HitTest, TheTopmostShownWidgetCatchesThePointer) {
    Scene s;
    struct Case {
        glm::vec2 point;
        const char* expected;  // empty: nothing is hit
    };
    const Case cases[] = {
        {{880, 540}, "Button"},     // a label that ignores the pointer leaves it to its button
        {{865, 500}, "Button"},     // the button's rim outside its label
        {{1010, 540}, "Cover"},     // the cover wins over the button beneath it
        {{660, 340}, "Panel"},      // where the hidden widget would be
        {{200, 200}, ""},           // the glass group lets the pointer through
        {{250, 250}, ""},           // even its children
        {{1650, 150}, "Overflow"},  // the part of a child inside the mask
        {{1780, 250}, "Clip"},      // inside the mask, beside the child
        {{1700, 50}, ""},           // the part of the child outside the mask
        {{1700, 900}, "Raised"},    // a higher sort order beats tree order
        {{1840, 900}, "Lower"},    {{1000, 950}, ""},  // scaled to nothing
        {{10, 1070}, ""},
    };
    for (const Case& c : cases) {
        Widget* hit = s.canvas.HitTest(c.point);
        EXPECT_EQ(hit ? hit->Name() : "", c.expected) << c.point.x << "," << c.point.y;
    }
}

TEST(HitTest, ClicksGoToTheNearestHandlerOnlyWhenReleasedOverIt) {
    Scene s;
    s.Tap({880, 540});  // on the label: its button takes the click
    s.Tap({1010, 540});
    s.Tap({660, 340});  // hidden widgets cannot be tapped
    EXPECT_EQ(s.log, "Button;Cover;Panel;");

    s.log.clear();
    s.events.PointerDown(glm::vec2{880, 540} * 0.5f);
    s.events.PointerUp(glm::vec2{700, 700} * 0.5f);  // slid off before release, under the drag threshold
    EXPECT_EQ(s.log, "");
}

TEST(HitTest, RotatedAndScaledWidgetsAreHitWhereTheyAreDrawn) {
    Canvas canvas;
    Widget& bar = Box(canvas, "Bar", {500, 500}, {400, 40});
    bar.rect.rotation.z = 90;  // now 40 wide and 400 tall
    Widget& big = Box(canvas, "Big", {1500, 500}, {100, 100});
    big.rect.scale = {2, 2};
    canvas.LayoutTree();
    EXPECT_EQ(canvas.HitTest({500, 680}), &bar);
    EXPECT_EQ(canvas.HitTest({680, 500}), nullptr);
    EXPECT_EQ(canvas.HitTest({1590, 590}), &big);
    EXPECT_EQ(canvas.HitTest({1610, 500}), nullptr);
}

TEST(HitTest, HigherCanvasesCoverLowerOnes) {
    Scene s;
    Canvas popup{"Popup"};
    popup.SetScreenSize({960, 540});
    popup.order = 10;
    Widget& backdrop = popup.Add<Widget>("Backdrop");
    backdrop.rect.Stretch();
    backdrop.SetCatchesPointer(true);
    popup.LayoutTree();
    s.events.AddCanvas(popup);
    EXPECT_EQ(s.events.HitTest({440, 270}), &backdrop);
    s.Tap({880, 540});
    EXPECT_EQ(s.log, "");
    popup.SetActive(false);
    s.Tap({880, 540});
    EXPECT_EQ(s.log, "Button;");
    EXPECT_EQ(s.events.Find("Hidden"), s.canvas.Find("Hidden"));  // found though hidden
}

}  // namespace
}  // namespace ombrel::ui
