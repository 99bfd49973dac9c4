/*
 * Checks the layout arithmetic from single rectangles up to whole canvases, with y growing
 * upwards, so the top of a box is its max.y. The first tests feed tables of numbers straight to
 * RectTransform, ArrangeChildren and the grid helpers. The later ones build widget trees on a
 * Canvas, where the order matters: set the screen size, call LayoutTree, and only then read the
 * rectangles. Canvas units come from fitting the screen's width to the reference 1920, and a
 * canvas with a least height is additionally scaled down on wide screens.
 */
#include "engine/ui/canvas.h"
#include "engine/ui/grow_box.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"

#include "fake_services.h"

#include <gtest/gtest.h>

namespace ombrel::ui {
namespace {

// Compares the edges one by one within a hundredth of a unit, so rounding in the float arithmetic
// does not matter and a failure shows which edge is off.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 0.01f) << what;
    EXPECT_NEAR(actual.min.y, expected.min.y, 0.01f) << what;
    EXPECT_NEAR(actual.max.x, expected.max.x, 0.01f) << what;
    EXPECT_NEAR(actual.max.y, expected.max.y, 0.01f) << what;
}

// The anchors mark out a part of the parent, size is added to that part's extent, and position
// moves the result, which is held at its pivot.
TEST(RectTransform, AnchorsPivotsAndOffsetsResolveInTheParent) {
    const Rect parent{{0, 0}, {1000, 500}};
    struct Case {
        const char* what;
        glm::vec2 anchorMin, anchorMax, pivot, position, size;
        Rect expected;
    };
    // Bottom-right corner: the anchor (1000, 0) moved by (-5, 5) gives (995, 5), and the pivot (1,
    // 0) makes that the box's lower right, so x runs from 795 to 995. Half width column: the
    // anchors span 0 to 500, a size of 0 adds nothing, and the shift of 20 gives 20 to 520.
    const Case cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {{450, 225}, {550, 275}}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {{10, 430}, {110, 480}}},
        {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {200, 100}, {{795, 5}, {995, 105}}},
        {"top bar stretched across", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 120}, {{0, 380}, {1000, 500}}},
        {"stretched, shrunk by size",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {-100, -50},
         {{50, 25}, {950, 475}}},
        {"half width column", {0, 0}, {.5f, 1}, {0, .5f}, {20, 0}, {0, 0}, {{20, 0}, {520, 500}}},
    };
    for (const Case& c : cases) {
        RectTransform t;
        t.anchorMin = c.anchorMin;
        t.anchorMax = c.anchorMax;
        t.pivot = c.pivot;
        t.position = c.position;
        t.size = c.size;
        ExpectRect(t.Resolve(parent), c.expected, c.what);
        // Reading and writing the corner offsets is lossless, whatever the pivot.
        RectTransform copy = t;
        // Size and position are written anew from the two corners, so a mistake in how the pivot
        // is taken out or put back would move the box.
        copy.SetOffsets(t.OffsetMin(), t.OffsetMax());
        ExpectRect(copy.Resolve(parent), c.expected, std::string(c.what) + " after SetOffsets");
    }
    RectTransform inset;
    // The margins run left, bottom, right, top: 1000 - 30 = 970 and 500 - 40 = 460 for the far
    // corner.
    inset.Stretch(10, 20, 30, 40);
    ExpectRect(inset.Resolve(parent), {{10, 20}, {970, 460}}, "stretch with margins");
}

TEST(LayoutGroup, RowsAndColumnsPlaceChildrenInOrder) {
    const Rect area{{0, 0}, {600, 100}};
    const std::vector<LayoutItem> three{{{100, 50}}, {{200, 60}}, {{50, 40}}};
    struct Case {
        const char* what;
        LayoutGroup group;
        std::vector<LayoutItem> items;
        std::vector<Rect> expected;
    };
    // The padding takes 5 off the left and 5 off the top, leaving 595 by 95 inside. With the
    // default alignment the children hang from the top edge at 95, so one 50 high starts at 45.
    LayoutGroup row{LayoutKind::Row, {5, 0, 5, 0}, {10, 0}};
    LayoutGroup centred = row;
    centred.align = {0.5f, 0.5f};
    LayoutGroup stretched = row;
    stretched.stretchCross = true;
    LayoutGroup reversed = row;
    // Reversing changes where children go, not the order of the results: the first rectangle is
    // still the first item's, now rightmost at 275 to 375.
    reversed.reverse = true;
    std::vector<LayoutItem> flexible = three;
    // The 225 left over all goes to the one child with flex: 200 + 225 = 425, from 115 to 540.
    flexible[1].flex = 1;
    // 100 + 10 + 500 + 10 + 50 = 670 in a row of 595: the squeezable child loses the 75 over.
    std::vector<LayoutItem> tooLong = three;
    tooLong[1] = {{500, 60}, 0, true};
    // The items need 50 + 5 + 60 + 5 + 40 = 160 in a height of 100. None of them is marked
    // squeezable, so they keep their sizes and run out below the area, down to -60.
    LayoutGroup column{LayoutKind::Column, {0, 0, 0, 0}, {0, 5}};
    const Case cases[] = {
        {"row from the top left",
         row,
         three,
         {{{5, 45}, {105, 95}}, {{115, 35}, {315, 95}}, {{325, 55}, {375, 95}}}},
        // inner width 595, used 370: the block moves by half of the 225 left over.
        {"row centred",
         centred,
         three,
         {{{117.5f, 22.5f}, {217.5f, 72.5f}},
          {{227.5f, 17.5f}, {427.5f, 77.5f}},
          {{437.5f, 27.5f}, {487.5f, 67.5f}}}},
        {"row stretching the height",
         stretched,
         three,
         {{{5, 0}, {105, 95}}, {{115, 0}, {315, 95}}, {{325, 0}, {375, 95}}}},
        {"row reversed",
         reversed,
         three,
         {{{275, 45}, {375, 95}}, {{65, 35}, {265, 95}}, {{5, 55}, {55, 95}}}},
        {"flexible child takes the spare room",
         row,
         flexible,
         {{{5, 45}, {105, 95}}, {{115, 35}, {540, 95}}, {{550, 55}, {600, 95}}}},
        {"too long a row squeezes the child that gives way",
         centred,
         tooLong,
         {{{5, 22.5f}, {105, 72.5f}}, {{115, 17.5f}, {540, 77.5f}}, {{550, 27.5f}, {600, 67.5f}}}},
        {"a squeezable child keeps its length while the row fits",
         centred,
         std::vector<LayoutItem>{{{100, 50}, 0, true}},
         {{{252.5f, 22.5f}, {352.5f, 72.5f}}}},
        {"column from the top",
         column,
         three,
         {{{0, 50}, {100, 100}}, {{0, -15}, {200, 45}}, {{0, -60}, {50, -20}}}},
        {"empty row", row, {}, {}},
    };
    for (const Case& c : cases) {
        const auto rects = ArrangeChildren(c.group, area, c.items);
        // Stops the test on a wrong count, since the loop below indexes both lists by the same
        // number.
        ASSERT_EQ(rects.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < rects.size(); ++i)
            ExpectRect(rects[i], c.expected[i], c.what + std::to_string(i));
    }
}

TEST(LayoutGroup, GridsFillRowsAndNameCellsInReadingOrder) {
    LayoutGroup grid{LayoutKind::Grid};
    grid.cell = {100, 100};
    grid.spacing = {10, 10};
    // 340 holds three cells and two gaps (330), not four.
    EXPECT_EQ(GridColumns(grid, 340), 3);
    // An exact fit counts: 3 * 100 + 2 * 10 = 330.
    EXPECT_EQ(GridColumns(grid, 330), 3);
    // Even a width smaller than a cell gives one column, so dividing an index by the column count
    // stays defined.
    EXPECT_EQ(GridColumns(grid, 50), 1);
    // A set column count wins over the width; 0 goes back to working it out.
    grid.columns = 4;
    EXPECT_EQ(GridColumns(grid, 50), 4);
    grid.columns = 0;

    struct CellCase {
        int index, columns;
        GridCell cell;
    };
    // A cell is row, then column: index 7 in 3 columns is row 7 / 3 = 2, column 7 % 3 = 1. The
    // second check goes back from cell to index.
    for (const CellCase& c :
         {CellCase{0, 3, {0, 0}}, {2, 3, {0, 2}}, {3, 3, {1, 0}}, {7, 3, {2, 1}}, {5, 1, {5, 0}}}) {
        EXPECT_EQ(GridCellOf(c.index, c.columns), c.cell) << c.index;
        EXPECT_EQ(GridIndexOf(c.cell, c.columns), c.index);
    }

    // The items carry no sizes of their own; in a grid the cell size decides. Each row starts 110
    // below the one before, so index 4 has its top at 400 - 110 = 290.
    const std::vector<LayoutItem> seven(7);
    const auto rects = ArrangeChildren(grid, {{0, 0}, {340, 400}}, seven);
    ExpectRect(rects[0], {{0, 300}, {100, 400}}, "first cell");
    ExpectRect(rects[4], {{110, 190}, {210, 290}}, "row 1 column 1");
    ExpectRect(rects[6], {{0, 80}, {100, 180}}, "row 2 column 0");
    // The width is what three columns use, 3 * 100 + 2 * 10, not the 340 on offer. Seven items
    // make three rows, hence the same height.
    EXPECT_EQ(MeasureChildren(grid, seven, 340), glm::vec2(320, 320));
}

TEST(WidgetLayout, NestedGroupsFitTheirContentAndSortStably) {
    Canvas canvas;
    canvas.SetScreenSize({1280, 720});
    Widget& list = canvas.Add<Widget>("List");
    // The height of 0 is a placeholder that Fit::Height replaces. Pinned by its top left, the list
    // grows downwards and its top stays at 1080.
    list.rect.Pin({0, 1}, {400, 0});
    list.layout = {LayoutKind::Column, {10, 10, 10, 10}, {0, 10}};
    // Rows then take the inner width, 400 - 10 - 10 = 380, instead of their own 50.
    list.layout.stretchCross = true;
    list.fit = Fit::Height;
    for (const char* name : {"c", "a", "d", "b"}) {
        Widget& row = list.Add<Widget>(name);
        row.rect.size = {50, 50};
    }
    list.Child(2)->SetActive(false);  // hidden rows take no room
    canvas.LayoutTree();
    EXPECT_FLOAT_EQ(list.LocalRect().Height(), 10 + 50 * 3 + 10 * 2 + 10);
    // Matched to width: 1280 x 720 is the reference 1920 x 1080.
    EXPECT_FLOAT_EQ(list.LocalRect().max.y, 1080);
    EXPECT_FLOAT_EQ(list.Find("a")->LocalRect().Width(), 380);
    EXPECT_FLOAT_EQ(list.Find("a")->LocalRect().max.y, 1080 - 10 - 50 - 10);

    // The comparison only separates names below "c" from the rest and calls the others equal, so
    // an unstable sort could swap c and d. The hidden d is sorted along with the visible rows.
    list.SortChildren([](const Widget& x, const Widget& y) { return (x.Name() < "c") && !(y.Name() < "c"); });
    std::string order;
    for (const auto& child : list.Children())
        order += child->Name();
    EXPECT_EQ(order, "abcd");  // a, b moved ahead; c, d kept their order

    canvas.SetScreenSize({1600, 1200});  // a 4:3 window is taller in reference units
    // 1600 pixels map to 1920 units, so 1200 become 1200 * 1920 / 1600 = 1440.
    EXPECT_FLOAT_EQ(canvas.Extent().y, 1440);
}

// A list that scrolls moves its labels every frame without laying their lines out again; the lines
// must still land where a fresh layout in the moved box puts them, and a label destroyed deep in
// the list must still be gone after the frame.
TEST(WidgetLayout, MovedLabelsKeepTheirLinesAndDestroyedOnesAreCollected) {
    // Declared ahead of the canvas, which keeps a pointer to it, and so destroyed after it.
    const testing::MonospaceMeasure measure;
    Canvas canvas("Canvas", UiServices{.text = &measure});
    canvas.SetScreenSize({1280, 720});
    Widget& content = canvas.Add<Widget>("Content");
    content.rect.Pin({0, 1}, {400, 300});
    Widget& row = content.Add<Widget>("Row");
    row.rect.Pin({0, 1}, {400, 100});
    Label& label = row.Add<Label>("Label");
    label.rect.Pin({0, 1}, {200, 80});
    label.SetText("two words");
    Label& doomed = row.Add<Label>("Doomed");
    canvas.LayoutTree();
    // A copy, taken before the move, because Laid() changes with the next layout.
    const glm::vec2 before = label.Laid().runs.at(0).origin;

    content.rect.position.y += 37.5f;
    canvas.LayoutTree();
    // The reference result: the same text laid out from nothing in the label's box after the move.
    const TextLayout expected = LayOutText(Literal("two words"), label.Style(), label.LocalRect(), measure);
    ASSERT_EQ(label.Laid().runs.size(), expected.runs.size());
    for (std::size_t i = 0; i < expected.runs.size(); ++i) {
        EXPECT_NEAR(label.Laid().runs[i].origin.x, expected.runs[i].origin.x, 0.01f);
        EXPECT_NEAR(label.Laid().runs[i].origin.y, expected.runs[i].origin.y, 0.01f);
    }
    EXPECT_NEAR(label.Laid().runs[0].origin.y - before.y, 37.5f, 0.01f);

    // The widget is taken out at the end of the frame, so the reference must not be used after
    // EndFrame.
    doomed.Destroy();
    canvas.EndFrame();
    EXPECT_EQ(row.Children().size(), 1u);
    canvas.EndFrame();  // nothing left to collect: a no-op
    EXPECT_EQ(row.Find("Label"), &label);
}

TEST(CanvasFit, AWideScreenKeepsACanvasAtItsLeastHeightAndScalesItDown) {
    Canvas canvas;
    canvas.minHeight = 1080;
    Widget& corner = canvas.Add<Widget>("Corner");
    corner.rect.Pin({1, 1}, {100, 100});
    Widget& page = canvas.Add<Widget>("Page");
    page.rect.Stretch();
    // Declared after the canvas that hosts it, so it goes first while the page it is shown in
    // still exists. It gets neither a screen size nor a least height of its own.
    Canvas guest;
    guest.ShowInside(&page);
    Widget& bar = guest.Add<Widget>("Bar");
    bar.rect.Pin({0, 1}, {0, 270});
    // Opens the pinned point to the full width of the page; with a size of 0 across, the bar is
    // exactly as wide as the page. It has to follow Pin, which sets the anchors.
    bar.rect.anchorMax = {1, 1};

    canvas.SetScreenSize({1680, 720});  // 21:9: 1920 x 823 in canvas units, 2520 x 1080 laid out
    // 720 pixels are 822.9 units high when 1680 pixels are 1920 wide, and 822.9 / 1080 = 0.762.
    const float fit = 720.0f * 1920.0f / 1680.0f / 1080.0f;
    canvas.LayoutTree();
    EXPECT_NEAR(canvas.FitScale(), fit, 1e-4f);
    // Bounds are in canvas units after the scaling, so the 100-unit corner measures about 76 and
    // its top is at 822.9, the screen's real upper edge.
    ExpectRect(corner.CanvasBounds(), {{1920 - 100 * fit, (1080 - 100) * fit}, {1920, 1080 * fit}},
               "the corner keeps to it");
    EXPECT_NEAR(guest.FitScale(), fit, 1e-4f) << "a page follows the canvas it rides";
    ExpectRect(bar.CanvasBounds(), {{0, (1080 - 270) * fit}, {1920, 1080 * fit}},
               "a quarter of the height, as designed");

    canvas.SetScreenSize({1280, 720});  // 16:9 and taller shapes are laid out as they are
    canvas.LayoutTree();
    EXPECT_FLOAT_EQ(canvas.FitScale(), 1);
    ExpectRect(corner.CanvasBounds(), {{1820, 980}, {1920, 1080}}, "16:9 unscaled");
}

// A panel drawn for 16:9 grows evenly into the room a taller screen gives it, as far as the
// narrower side of the room allows and no further than its limit; it never shrinks.
TEST(CanvasFit, AGrowBoxLetsAPanelTakeTheRoomOfATallerScreenUpToItsLimit) {
    Canvas canvas;
    canvas.minHeight = 1080;
    auto& box = canvas.Add<GrowBox>("Room");
    box.rect.Stretch(0, 20, 0, 290);  // 770 high on a 16:9 screen
    box.limit = 1.16f;
    Widget& panel = box.Add<Widget>("Panel");
    panel.rect.Pin({0.5f, 0.5f}, {1560, 760});
    Widget& filling = box.Add<Widget>("Backdrop");
    filling.rect.Stretch();
    struct Case {
        const char* what;
        glm::vec2 screen;
        float scale;
    };
    // The room is 1920 wide, allowing 1920 / 1560 = 1.23. At 16:9 the height decides, 770 / 760 =
    // 1.013. At 4:3 the canvas is 1440 high and the room 1130, which would allow 1.49 by height
    // and 1.23 by width, so the limit of 1.16 applies.
    const Case cases[] = {
        {"16:9 grows by the few units it has", {1920, 1080}, 770.0f / 760.0f},
        {"4:3 grows to the limit", {1024, 768}, 1.16f},
        {"21:9 is laid out at 16:9's height", {1680, 720}, 770.0f / 760.0f},
    };
    for (const Case& c : cases) {
        canvas.SetScreenSize(c.screen);
        canvas.LayoutTree();
        // Dividing by the fit takes out the canvas' own scaling, which is below 1 at 21:9, and
        // leaves what the box did.
        const glm::vec2 size = panel.CanvasBounds().Size() / canvas.FitScale();
        EXPECT_NEAR(size.x, 1560 * c.scale, 0.5f) << c.what;
        EXPECT_NEAR(size.y, 760 * c.scale, 0.5f) << c.what;
        EXPECT_NEAR(panel.CanvasBounds().Center().x, canvas.Extent().x / 2, 0.5f)
            << c.what << ": about its middle";
        EXPECT_FLOAT_EQ(filling.rect.scale.x, 1.0f) << c.what << ": a stretched child already fills the box";
    }
    // With the limit out of the way the width decides at 4:3: 1560 * 1.23 = 1920.
    box.limit = 1.5f;
    canvas.SetScreenSize({1024, 768});
    canvas.LayoutTree();
    EXPECT_NEAR(panel.CanvasBounds().Size().x, 1920, 0.5f) << "no wider than the room";
    // The room is now 1080 - 20 - 400 = 660 for a panel 760 high. The scale also has to come back
    // from the 1.23 of the previous layout.
    box.rect.Stretch(0, 20, 0, 400);
    canvas.SetScreenSize({1920, 1080});
    canvas.LayoutTree();
    EXPECT_FLOAT_EQ(panel.rect.scale.x, 1.0f) << "too little room does not shrink it";
}

}  // namespace
}  // namespace ombrel::ui
