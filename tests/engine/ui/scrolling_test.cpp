#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/pager.h"
#include "engine/ui/scroll_axis.h"

#include <gtest/gtest.h>

namespace ombrel::ui {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

void Settle(ScrollAxis& axis, float seconds) {
    for (float t = 0; t < seconds; t += kFrame)
        axis.Tick(kFrame);
}

// Drags `total` over `frames` frames, ticking between moves as the frame loop would.
void DragSteadily(ScrollAxis& axis, float total, int frames) {
    axis.BeginDrag();
    for (int i = 0; i < frames; ++i) {
        axis.Drag(total / static_cast<float>(frames));
        axis.Tick(kFrame);
    }
    axis.EndDrag();
}

TEST(ScrollAxis, DragGlideSpringAndWheel) {
    struct Case {
        const char* what;
        ScrollBounds bounds;
        bool inertia;
        float drag;  // pulled in one slow move, then released
        float wheel;
        float expectedRightAfter;  // offset on release (or after the wheel)
        float expectedSettled;     // offset a second later
    };
    const Case cases[] = {
        {"inside the range it stays", ScrollBounds::Elastic, true, 300, 0, 300, 300},
        {"clamped stops at the end", ScrollBounds::Clamped, true, 1400, 0, 1000, 1000},
        {"pulled back past the start springs home", ScrollBounds::Elastic, true, -200, 0, -1, 0},
        {"wheel steps, never past the end", ScrollBounds::Elastic, true, 0, 20, 1000, 1000},
        {"wheel steps back", ScrollBounds::Elastic, true, 0, -2, 0, 0},
        {"no range: only rubber, then home", ScrollBounds::Elastic, true, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        ScrollAxis axis;
        axis.settings.bounds = c.bounds;
        axis.settings.inertia = c.inertia;
        axis.SetRange(1000, 500);
        if (c.drag != 0) {
            axis.BeginDrag();
            axis.Drag(c.drag);
            axis.EndDrag();
        }
        if (c.wheel != 0) axis.Wheel(c.wheel);
        if (c.expectedRightAfter >= 0) {
            EXPECT_NEAR(axis.Offset(), c.expectedRightAfter, 0.01f) << c.what;
        } else {
            // Stretched past the start, but by less than pulled and less than a viewport.
            EXPECT_LT(axis.Offset(), 0) << c.what;
            EXPECT_GT(axis.Offset(), -200) << c.what;
        }
        Settle(axis, 1.0f);
        EXPECT_NEAR(axis.Offset(), c.expectedSettled, 0.01f) << c.what;
    }
}

TEST(ScrollAxis, AFlickGlidesAndSlowsDown) {
    ScrollAxis axis;
    axis.SetRange(20000, 500);
    DragSteadily(axis, 200, 20);  // 200 units in a third of a second
    const float released = axis.Offset();
    EXPECT_NEAR(axis.Velocity(), 600, 120);
    axis.Tick(kFrame);
    const float firstStep = axis.Offset() - released;
    Settle(axis, 1.0f);
    const float afterSecond = axis.Offset();
    EXPECT_GT(afterSecond - released, 150);            // it glided on
    EXPECT_LT(std::abs(axis.Velocity()), 0.2f * 600);  // and lost most of its speed
    Settle(axis, 5.0f);
    EXPECT_EQ(axis.Velocity(), 0.0f);  // eventually at rest
    EXPECT_GT(firstStep, 0);

    ScrollAxis still;
    still.settings.inertia = false;
    still.SetRange(20000, 500);
    DragSteadily(still, 200, 20);
    const float at = still.Offset();
    Settle(still, 1.0f);
    EXPECT_EQ(still.Offset(), at);
}

TEST(ScrollAxis, RubberBandIsReversibleWhileHeld) {
    ScrollAxis axis;
    axis.SetRange(1000, 500);
    axis.BeginDrag();
    axis.Drag(1300);
    const float stretched = axis.Offset();
    axis.Drag(-300);
    EXPECT_NEAR(axis.Offset(), 1000, 0.01f);
    axis.Drag(300);
    EXPECT_NEAR(axis.Offset(), stretched, 0.01f);
    axis.EndDrag();
    // Caught again while springing back, it does not jump.
    axis.Tick(kFrame);
    const float caught = axis.Offset();
    axis.BeginDrag();
    axis.Drag(0.0f);
    EXPECT_NEAR(axis.Offset(), caught, 0.5f);
}

// Five pages side by side, the middle one with a vertical list attached to the pager.
struct Menus {
    Lifetime owner;
    Canvas canvas;
    EventSystem events;
    Pager* pager = nullptr;
    ScrollView* list = nullptr;
    std::string log;

    Menus() {
        events.AddCanvas(canvas);
        pager = &canvas.Add<Pager>("Pager");
        pager->rect.Stretch();
        Widget& content = pager->Add<Widget>("Content");
        for (int i = 0; i < 5; ++i)
            content.Add<Widget>("Page" + std::to_string(i));
        list = &content.Child(2)->Add<ScrollView>("List");
        list->rect.Stretch(100, 100, 100, 100);
        Widget& rows = list->Add<Widget>("Content");
        rows.rect.anchorMin = {0, 1};
        rows.rect.anchorMax = {1, 1};
        rows.rect.size = {0, 3000};
        list->AttachTo(*pager);
        pager->onPageChangeBegin.Add(owner, [this](int p) { log += "begin" + std::to_string(p) + " "; });
        pager->onPageChangeEnd.Add(owner, [this](int p) { log += "end" + std::to_string(p) + " "; });
        canvas.LayoutTree();
        pager->GoToPage(2, false);
        log.clear();
        Frames(1);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            canvas.Update(kFrame);
    }

    // A drag from the centre by `move` canvas units over `frames` frames (the window is 1920 wide).
    void Swipe(glm::vec2 move, int frames) {
        const glm::vec2 from{960, 540};
        events.PointerDown(from);
        for (int i = 1; i <= frames; ++i) {
            events.PointerMove(from + move * (static_cast<float>(i) / static_cast<float>(frames)));
            Frames(1);
        }
        log += "| ";  // the finger lifts
        events.PointerUp(from + move);
        Frames(90);
    }
};

TEST(Pager, SnapsToPagesBySpeedAndDistance) {
    struct Case {
        const char* what;
        glm::vec2 move;
        int frames;
        int expectedPage;
        const char* expectedLog;
    };
    const Case cases[] = {
        {"slow short drag returns", {-700, 0}, 150, 2, "begin2 | end2 "},
        {"slow long drag goes on", {-1100, 0}, 150, 3, "begin2 | end3 "},
        {"quick flick turns one page", {400, 0}, 6, 1, "begin2 | end1 "},
        {"vertical drag over the list stays", {0, 600}, 20, 2, "| "},
    };
    for (const Case& c : cases) {
        Menus m;
        m.Swipe(c.move, c.frames);
        EXPECT_EQ(m.pager->CurrentPage(), c.expectedPage) << c.what;
        EXPECT_EQ(m.log, c.expectedLog) << c.what;
        EXPECT_NEAR(m.pager->Axis(0).Offset(), 1920.0f * static_cast<float>(c.expectedPage), 0.01f) << c.what;
    }
}

TEST(Pager, NestedListsScrollOrHandOverAndCanBeDetached) {
    Menus m;
    m.Swipe({0, 600}, 20);  // up: the list scrolls, the pager does not move
    EXPECT_GT(m.list->Axis(1).Offset(), 300);
    EXPECT_LT(m.list->NormalizedPosition().y, 1.0f);

    m.Swipe({-1100, 40}, 60);  // sideways over the list turns the page
    EXPECT_EQ(m.pager->CurrentPage(), 3);

    m.pager->GoToPage(2, false);
    m.list->Detach();
    m.pager->draggable = false;  // navigation blocked
    m.log.clear();
    m.Swipe({-1100, 0}, 60);
    EXPECT_EQ(m.pager->CurrentPage(), 2);
    EXPECT_EQ(m.log, "| ");

    m.log.clear();
    m.pager->draggable = true;
    m.list->AttachTo(*m.pager);
    m.pager->GoToPage(4);
    EXPECT_EQ(m.log, "begin4 ");
    m.Frames(90);
    EXPECT_EQ(m.log, "begin4 end4 ");
    m.Swipe({-500, 0}, 3);  // a flick at the last page stays there
    EXPECT_EQ(m.pager->CurrentPage(), 4);
    EXPECT_EQ(m.log, "begin4 end4 begin4 | end4 ");

    // Caught again while gliding home, the swipe begins from the page it was heading for.
    m.log.clear();
    m.pager->GoToPage(1);
    m.Frames(2);
    m.Swipe({-300, 0}, 3);
    EXPECT_EQ(m.log, "begin1 begin1 | end2 ");
}

TEST(ScrollView, WheelAndValueEvents) {
    Menus m;
    std::vector<float> seen;
    m.list->onValueChanged.Add(m.owner, [&](glm::vec2 p) { seen.push_back(p.y); });
    m.events.Wheel({960, 540}, {0, -3});  // towards the player: down the list
    EXPECT_NEAR(m.list->Axis(1).Offset(), 180, 0.01f);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NEAR(seen[0], 1.0f - 180.0f / (3000.0f - 880.0f), 1e-4f);
    m.list->SetVerticalPosition(0);  // the bottom, where a chat's newest line is
    m.Frames(1);
    EXPECT_NEAR(m.list->Axis(1).Offset(), 3000 - 880, 0.01f);
    EXPECT_FLOAT_EQ(m.list->Content()->LocalRect().min.y, m.list->LocalRect().min.y);
}

// A list's rows may hold a widget named "Content" of their own; the list still moves its own child.
TEST(ScrollView, MovesItsOwnChildEvenWhenARowHoldsAWidgetNamedContent) {
    Canvas canvas;
    ScrollView& chat = canvas.Add<ScrollView>("Chat");
    chat.rect.Stretch(100, 100, 100, 100);
    Widget& lines = chat.Add<Widget>("ChatLines");
    lines.rect.anchorMin = {0, 1};
    lines.rect.anchorMax = {1, 1};
    lines.rect.size = {0, 3000};
    Widget& quoted = lines.Add<Widget>("Line").Add<Widget>("Content");
    quoted.rect.size = {200, 50};
    canvas.LayoutTree();
    EXPECT_EQ(chat.Content(), &lines);
    chat.SetVerticalPosition(0);
    canvas.Update(kFrame);
    EXPECT_NEAR(chat.Axis(1).Offset(), 3000 - 880, 0.01f);
    EXPECT_FLOAT_EQ(lines.LocalRect().min.y, chat.LocalRect().min.y);
}

}  // namespace
}  // namespace ombrel::ui
