#include "engine/ui/canvas.h"
#include "engine/ui/card_deselecter.h"
#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

namespace ombrel::ui {
namespace {

struct Card {
    Lifetime owner;
    Canvas canvas;
    EventSystem events;
    Widget* card = nullptr;
    std::string log;

    Card() {
        events.AddCanvas(canvas);
        events.dragThreshold = 10;
        card = &canvas.Add<Widget>("Card");
        card->rect.Pin({0, 0}, {200, 300}, {100, 100});
        card->SetCatchesPointer(true);
        auto& ev = card->Events();
        ev.enter.Add(owner, [this](const PointerEvent&) { log += "enter "; });
        ev.exit.Add(owner, [this](const PointerEvent&) { log += "exit "; });
        ev.down.Add(owner, [this](const PointerEvent&) { log += "down "; });
        ev.up.Add(owner, [this](const PointerEvent&) { log += "up "; });
        ev.click.Add(owner, [this](const PointerEvent&) { log += "click "; });
        ev.beginDrag.Add(owner, [this](const PointerEvent&) { log += "begin "; });
        ev.drag.Add(owner, [this](const PointerEvent&) { log += "drag "; });
        ev.endDrag.Add(owner, [this](const PointerEvent&) { log += "end "; });
        canvas.LayoutTree();
    }
};

TEST(PointerEvents, SequencesOfPressesAndDrags) {
    struct Case {
        const char* what;
        std::vector<glm::vec2> moves;  // after a press at (150, 200)
        glm::vec2 release;
        const char* expected;
    };
    const Case cases[] = {
        {"tap", {}, {150, 200}, "enter down up click "},
        {"small wobble stays a tap", {{155, 204}}, {156, 205}, "enter down up click "},
        {"drag within the card: up before end, no click",
         {{150, 230}, {150, 260}},
         {150, 260},
         "enter down begin drag drag up end "},
        {"drag out of the card",
         {{150, 260}, {600, 260}},
         {600, 260},
         "enter down begin drag exit drag up end "},
        {"released outside without a drag", {}, {600, 200}, "enter down up exit "},
    };
    for (const Case& c : cases) {
        Card t;
        t.events.PointerDown({150, 200});
        for (glm::vec2 m : c.moves)
            t.events.PointerMove(m);
        t.events.PointerUp(c.release);
        EXPECT_EQ(t.log, c.expected) << c.what;
    }
}

TEST(PointerEvents, HandlersMayReplaceListenersOrDestroyTheirWidget) {
    Card t;
    int first = 0, second = 0, replacement = 0;
    Widget& row = t.canvas.Add<Widget>("Row");
    row.rect.Pin({0, 0}, {100, 100}, {1000, 500});
    row.SetCatchesPointer(true);
    row.Events().click.Add(t.owner, [&](const PointerEvent&) {
        ++first;
        // A row that rebinds its own button while the click runs: the old second action is
        // dropped, the new one waits for the next click.
        row.Events().click.Clear();
        row.Events().click.Add(t.owner, [&](const PointerEvent&) { ++replacement; });
    });
    row.Events().click.Add(t.owner, [&](const PointerEvent&) { ++second; });
    t.canvas.LayoutTree();
    for (int i = 0; i < 2; ++i) {
        t.events.PointerDown({1000, 500});
        t.events.PointerUp({1000, 500});
    }
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(replacement, 1);

    WidgetRef<Widget> ref{&row};
    row.Events().click.Clear();
    row.Events().click.Add(t.owner, [&](const PointerEvent&) { row.Destroy(); });
    t.events.PointerDown({1000, 500});
    t.events.PointerUp({1000, 500});
    EXPECT_TRUE(ref);  // still there until the frame ends
    EXPECT_EQ(t.canvas.HitTest({1000, 500}), nullptr);
    t.canvas.EndFrame();
    EXPECT_FALSE(ref);
    t.events.PointerMove({1000, 510});  // the hover list held it weakly
}

TEST(PointerEvents, CancelEndsADragInOrder) {
    Card t;
    t.events.PointerDown({150, 200});
    t.events.PointerMove({150, 260});
    t.log.clear();
    t.events.Cancel();
    EXPECT_EQ(t.log, "up end exit ");
    EXPECT_FALSE(t.events.Pressed());
}

// A menu page drawn by a screen of its own rides a widget of the hub's canvas: it is placed
// there, and a swipe that starts on one of its tiles still reaches the hub's pager.
TEST(PointerEvents, AHostedCanvasSitsInItsHostAndPassesOnWhatItDoesNotTake) {
    Lifetime owner;
    Canvas hub("Hub");
    Canvas page("Page");
    hub.order = 0;
    page.order = 10;
    EventSystem events;
    events.dragThreshold = 10;
    events.AddCanvas(hub);
    events.AddCanvas(page);
    Widget& slot = hub.Add<Widget>("Slot");
    slot.rect.Pin({0, 0}, {400, 400}, {600, 300});
    std::string log;
    slot.Events().beginDrag.Add(owner, [&](const PointerEvent&) { log += "pager-begin "; });
    slot.Events().endDrag.Add(owner, [&](const PointerEvent&) { log += "pager-end "; });
    Widget& tile = page.Add<Widget>("Tile");
    tile.rect.Pin({0, 0}, {100, 100}, {50, 50});
    tile.SetCatchesPointer(true);
    tile.Events().click.Add(owner, [&](const PointerEvent&) { log += "tile-click "; });
    page.LayoutTree();
    const glm::vec2 alone = tile.CanvasBounds().min;
    page.ShowInside(&slot);
    hub.LayoutTree();
    page.LayoutTree();
    EXPECT_EQ(tile.CanvasBounds().min, alone + slot.CanvasBounds().min);
    const glm::vec2 onTile = tile.CanvasBounds().Center();
    events.PointerDown(onTile);
    events.PointerUp(onTile);
    events.PointerDown(onTile);
    events.PointerMove(onTile + glm::vec2(60, 0));
    events.PointerUp(onTile + glm::vec2(60, 0));
    EXPECT_EQ(log, "tile-click pager-begin pager-end ");

    // The hub's later widgets (its bars) stay above the page, whatever the page canvas' order.
    Widget& bar = hub.Add<Widget>("Bar");
    bar.rect.Pin({0, 0}, {8000, 8000}, {0, 0});
    bar.SetCatchesPointer(true);
    hub.LayoutTree();
    ASSERT_TRUE(bar.ContainsCanvasPoint(onTile));
    EXPECT_EQ(events.HitTest(onTile), &bar);
    bar.SetActive(false);

    // The host's group alpha and pointer flag reach into the page, as to a child of its own.
    slot.alpha = 0.5f;
    EXPECT_FLOAT_EQ(tile.EffectiveAlpha(), 0.5f);
    ASSERT_EQ(events.HitTest(onTile), &tile);
    slot.blocksPointer = false;
    EXPECT_EQ(events.HitTest(onTile), nullptr);
    slot.blocksPointer = true;

    // With its host hidden the page is not shown at all.
    slot.SetActive(false);
    EXPECT_FALSE(page.Shown());
    EXPECT_EQ(events.HitTest(onTile), nullptr);
}

// The menus' empty space lets go of a selection when pressed or swiped, and only watches: the
// swipe still reaches the pager, and what a tile or a list takes stays theirs.
TEST(PointerEvents, AnAreaThatDeselectsWatchesWhatReachesItWithoutTakingIt) {
    struct Case {
        const char* what;
        const char* on;  // the widget pressed: "Slot", "Tile" or "List"
        float moveBy;    // then moved this far to the right
        const char* expected;
    };
    const Case cases[] = {
        {"a tap on empty space", "Slot", 0, "deselect "},
        {"a swipe on empty space", "Slot", 60, "deselect pager-begin pager-end "},
        {"a tap on a tile is the tile's", "Tile", 0, "tile-click "},
        {"a swipe from a tile still clears", "Tile", 60, "deselect pager-begin pager-end "},
        {"a list's drag is its own; its press reaches the area", "List", 60, "deselect list-begin list-end "},
    };
    for (const Case& c : cases) {
        Lifetime owner;
        Canvas hub("Hub");
        Canvas page("Page");
        page.order = 10;
        EventSystem events;
        events.dragThreshold = 10;
        events.AddCanvas(hub);
        events.AddCanvas(page);
        std::string log;
        hub.services.deselectAll = [&] { log += "deselect "; };
        Widget& slot = hub.Add<Widget>("Slot");
        slot.rect.Pin({0, 0}, {400, 400}, {600, 300});
        slot.SetCatchesPointer(true);
        slot.Events().beginDrag.Add(owner, [&](const PointerEvent&) { log += "pager-begin "; });
        slot.Events().endDrag.Add(owner, [&](const PointerEvent&) { log += "pager-end "; });
        AddBehaviour<CardDeselecter>(slot);
        Widget& tile = page.Add<Widget>("Tile");
        tile.rect.Pin({0, 0}, {100, 100}, {50, 50});
        tile.SetCatchesPointer(true);
        tile.Events().click.Add(owner, [&](const PointerEvent&) { log += "tile-click "; });
        Widget& list = page.Add<Widget>("List");
        list.rect.Pin({0, 0}, {100, 100}, {200, 50});
        list.SetCatchesPointer(true);
        list.Events().beginDrag.Add(owner, [&](const PointerEvent&) { log += "list-begin "; });
        list.Events().endDrag.Add(owner, [&](const PointerEvent&) { log += "list-end "; });
        page.ShowInside(&slot);
        hub.LayoutTree();
        page.LayoutTree();
        hub.Update(0);
        page.Update(0);
        const std::string on = c.on;
        const glm::vec2 at = on == "Tile"   ? tile.CanvasBounds().Center()
                             : on == "List" ? list.CanvasBounds().Center()
                                            : slot.CanvasBounds().min + glm::vec2(350, 350);
        events.PointerDown(at);
        if (c.moveBy != 0) events.PointerMove(at + glm::vec2(c.moveBy, 0));
        events.PointerUp(at + glm::vec2(c.moveBy, 0));
        EXPECT_EQ(log, c.expected) << c.what;
    }
}

}  // namespace
}  // namespace ombrel::ui
