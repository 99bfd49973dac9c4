#include "engine/interface_input.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine_test_support.h"

namespace ombrel::engine {
namespace {

using input::PointerEvent;
using input::PointerPhase;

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
            for (auto& event : std::exchange(next, {})) input.Push(std::move(event));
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
    EXPECT_EQ(f.log, "up click ");

    f.log.clear();
    f.Frame({PointerEvent{PointerPhase::Down, 1, {150, 200}}, PointerEvent{PointerPhase::Down, 2, {160, 210}}});
    f.Frame({PointerEvent{PointerPhase::Move, 2, {160, 290}}});  // the second finger does not drag
    f.Frame({PointerEvent{PointerPhase::Move, 1, {150, 260}}});
    f.Frame({PointerEvent{PointerPhase::Up, 2, {160, 290}}, PointerEvent{PointerPhase::Up, 1, {150, 260}}});
    EXPECT_EQ(f.log, "begin up end ");
}

TEST(InterfaceInput, LosingFocusEndsThePressWithoutAClick) {
    Fixture f;
    f.Frame({PointerEvent{PointerPhase::Down, 0, {150, 200}}});
    f.Frame({input::FocusEvent{false}});
    f.Frame({PointerEvent{PointerPhase::Up, 0, {150, 200}}});
    EXPECT_EQ(f.log.find("click"), std::string::npos);
    EXPECT_FALSE(f.events.Pressed());
}

}  // namespace
}  // namespace ombrel::engine
