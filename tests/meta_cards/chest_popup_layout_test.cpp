// The chest pop-up in each of its states, laid out at 4:3, 16:9 and 21:9 with the real fonts:
// nothing it shows around the contents runs onto their rows, the rows keep clear of one another,
// everything stays on the panel and no caption is cut or shrunk below the smallest size.

#include "menu_game.h"

#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "meta/cards/chest_pop_up_gui.h"
#include "meta/cards/chest_slots_gui.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace ombrel::cards::testing {
namespace {

using Status = ChestSlotGUI::E_UIChestSlotStatus;

// A chest that guarantees every rarity, so that all three rows show.
const data::ChestInfo kFullChest{
    .TotalCards = 300, .MinGold = 9999, .MaxGold = 99999, .MinRares = 60, .MinEpics = 10, .MinLegen = 1};

// Widget names as the pop-up's layout spells them. The lists mix widgets of different states; the
// checks skip those that are hidden, so a name may stand here even if some states never show it.
const char* const kRows[] = {"CoinsLine",
                             "CardsLine",
                             "ContainsTitle",
                             "ChestRareCardsContainer",
                             "ChestEpicCardsContainer",
                             "ChestLegendaryCardsContainer"};
// What stands round the contents; the close button straddles the panel's corner by design.
const char* const kAround[] = {"ChestName",         "ChestArena",   "CloseButton", "ChestPopupButton",
                               "RemoveChestButton", "OpenTimeText", "TimeText",    "AnotherUnlockText"};
// What shares the bottom of the panel with the main button, none running onto another.
const char* const kBottom[] = {"ChestPopupButton", "RemoveChestButton", "OpenTimeText", "TimeText",
                               "AnotherUnlockText"};

// Rectangles overlap only when they cross by more than half a unit on both axes, so rows that
// merely touch pass. With a.max.x = 100.4 and b.min.x = 100, 100.5 < 100.4 is false and the two
// count as apart.
bool Overlap(const ui::Rect& a, const ui::Rect& b) {
    constexpr float kTouch = 0.5f;
    return a.min.x + kTouch < b.max.x && b.min.x + kTouch < a.max.x && a.min.y + kTouch < b.max.y &&
           b.min.y + kTouch < a.max.y;
}

bool Inside(const ui::Rect& inner, const ui::Rect& outer) {
    constexpr float kSlack = 0.5f;
    return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
           inner.max.x <= outer.max.x + kSlack && inner.max.y <= outer.max.y + kSlack;
}

// Walks the tree depth first and stops at an inactive widget, so nothing under a hidden parent is
// collected. An empty label is left out, yet its children are still visited. The pointers belong
// to the widget tree, and out is appended to, not cleared.
void ShownLabels(const ui::Widget& w, std::vector<const ui::Label*>& out) {
    if (!w.Active()) return;
    if (const auto* label = dynamic_cast<const ui::Label*>(&w); label && !label->Text().empty())
        out.push_back(label);
    for (const auto& child : w.Children())
        ShownLabels(*child, out);
}

// Needs an open pop-up showing its legendary row. The state text serves only the failure messages.
// Both assertions come before the first resize, so an early return leaves the canvas as it was;
// otherwise the last lines put back 1280x720 for the taps that follow.
void ExpectClearLayout(ChestPopUpGUI& popUp, const std::string& state) {
    ASSERT_TRUE(popUp.IsOpen()) << state;
    ui::Canvas& canvas = popUp.GetLayout().Root();
    const auto shown = [&](const char* name) { return popUp.Get<ui::Widget>(name).ActiveInHierarchy(); };
    const auto bounds = [&](const char* name) { return popUp.Get<ui::Widget>(name).CanvasBounds(); };
    // Hidden rows are skipped below, so without this a pop-up lacking its longest list of rows
    // would pass with little checked.
    ASSERT_TRUE(shown("ChestLegendaryCardsContainer")) << state;
    for (const glm::vec2 screen : {glm::vec2(1024, 768), glm::vec2(1920, 1080), glm::vec2(2520, 1080)}) {
        canvas.SetScreenSize(screen);
        // No frame runs between the resize and the measurements, so the tree has to be laid out by
        // hand before bounds are read.
        canvas.LayoutTree();
        const std::string at =
            state + " at " + std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y));
        const ui::Rect panel = bounds("BaseContainer");
        std::vector<const char*> rows;
        // A row is compared only with the shown rows before it, which covers each pair once: the
        // third shown row is held against the first and second. The finished list is reused for
        // the widgets around the contents.
        for (const char* row : kRows) {
            if (!shown(row)) continue;
            EXPECT_TRUE(Inside(bounds(row), panel)) << at << ": " << row << " leaves the panel";
            for (const char* other : rows)
                EXPECT_FALSE(Overlap(bounds(row), bounds(other)))
                    << at << ": " << row << " runs onto " << other;
            rows.push_back(row);
        }
        for (const char* name : kAround) {
            if (!shown(name)) continue;
            // The string_view compares characters; two char pointers would compare addresses. The
            // close button is excused only from staying on the panel and must still keep off the
            // rows.
            if (std::string_view(name) != "CloseButton") {
                EXPECT_TRUE(Inside(bounds(name), panel)) << at << ": " << name << " leaves the panel";
            }
            for (const char* row : rows)
                EXPECT_FALSE(Overlap(bounds(name), bounds(row))) << at << ": " << name << " lies on " << row;
        }
        std::vector<const char*> bottom;
        for (const char* name : kBottom) {
            if (!shown(name)) continue;
            for (const char* other : bottom)
                EXPECT_FALSE(Overlap(bounds(name), bounds(other)))
                    << at << ": " << name << " runs onto " << other;
            bottom.push_back(name);
        }
        std::vector<const ui::Label*> labels;
        ShownLabels(popUp.Get<ui::Widget>("BaseContainer"), labels);
        for (const ui::Label* label : labels) {
            EXPECT_FALSE(label->Laid().truncated)
                << at << ": " << label->Name() << " \"" << label->Text() << "\"";
            EXPECT_GE(label->Laid().size, 24.0f) << at << ": " << label->Name();
        }
    }
    canvas.SetScreenSize({1280, 720});
    canvas.LayoutTree();
}

TEST(ChestPopUpLayout, EveryStateKeepsItsCaptionsAndButtonClearOfTheContents) {
    MenuGame game;
    game.Boot();
    game.WinBattle();
    // Copied out now because the second win replaces LastBattleResult.
    const std::int32_t other = game.Data().session.LastBattleResult.ChestSlotFilled;
    // WinBattle builds its match id from the clock's milliseconds, so time passing between the
    // wins keeps the ids apart.
    game.Skip(1.0);
    game.WinBattle();
    const std::int32_t slot = game.Data().session.LastBattleResult.ChestSlotFilled;
    // A negative slot would turn into a huge index in the casts to size_t below.
    ASSERT_GE(other, 0);
    ASSERT_GE(slot, 0);
    ASSERT_NE(other, slot);
    game.OpenMenus();
    game.Skip(2);
    auto& views = game.ChestSlots().ChestItems();
    ChestSlotGUI& view = views[static_cast<std::size_t>(slot)];
    ChestSlotGUI& otherView = views[static_cast<std::size_t>(other)];
    ASSERT_EQ(view.currentUIStatus, Status::START);
    ASSERT_EQ(otherView.currentUIStatus, Status::START);
    ChestPopUpGUI& popUp = game.ChestPopUp();
    // Passes kFullChest instead of the won chest's own contents, so the rows shown don't depend on
    // what the battle gave.
    auto open = [&](ChestSlotGUI& v) {
        popUp.OpenChestPopUp(v, kFullChest);
        game.Frames(30);
    };
    auto close = [&] { ASSERT_EQ(game.Play("tap CloseButton\nframes 10"), ""); };

    open(view);
    ASSERT_TRUE(popUp.StartAble());
    ExpectClearLayout(popUp, "an idle chest");
    ASSERT_EQ(game.Play("tap ChestPopupButton\nframes 20"), "");
    ASSERT_EQ(view.currentUIStatus, Status::OPENING);

    // Depends on the tap above: the first chest is now unlocking, which is what brings up
    // AnotherUnlockText for this one.
    open(otherView);
    ASSERT_TRUE(popUp.Get<ui::Widget>("AnotherUnlockText").ActiveInHierarchy());
    ExpectClearLayout(popUp, "another chest unlocking");
    close();

    open(view);
    ExpectClearLayout(popUp, "a chest unlocking");
    // The cast drops the fraction and 2 makes up for it: 10.7 seconds left gives "skip 12s", past
    // the end. The pop-up stays open meanwhile, so the next check measures a change of state on
    // screen.
    ASSERT_EQ(game.Play("skip " + std::to_string(static_cast<int>(view.remainingTimeSeconds) + 2) + "s"), "");
    ASSERT_EQ(view.currentUIStatus, Status::READY);
    ExpectClearLayout(popUp, "a chest that became ready");
    close();

    // kFullChest isn't used on this path, so the legendary row has to come from the chest type
    // itself.
    popUp.OpenChestPopUpFromShop(protocol::E_ChestType::SUPER_MAGICAL, 9999, -1);
    game.Frames(30);
    ExpectClearLayout(popUp, "a shop chest");
    close();
    popUp.OpenChestPopUpFromShop(protocol::E_ChestType::SUPER_MAGICAL, 0, 2);
    game.Frames(30);
    ExpectClearLayout(popUp, "a free daily chest");
}

}  // namespace
}  // namespace ombrel::cards::testing
