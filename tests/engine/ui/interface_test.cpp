/*
 * Runs the interface inside a virtual frame loop and checks that window events reach the right
 * widgets and that screens come and go with their scene objects. A test queues events, a frame
 * hands them to the input, and the interface passes them on to the canvases. Widgets are found by
 * name through a tap point, which exists only where a tap would really reach them. A frame is run
 * after changes to the tree or the scene, since their effect on tap points is read after it.
 */
#include "engine/ui/interface.h"

#include "engine/scene/world.h"
#include "engine/ui/layout_library.h"
#include "engine/ui/screen.h"

#include "engine/engine_test_support.h"
#include "engine/ui/widgets.h"
#include "fake_services.h"

#include <gtest/gtest.h>

namespace ombrel::ui {
namespace {

using engine::input::PointerEvent;
using engine::input::PointerPhase;

// The interface in a running frame loop, fed by made-up window events in a 960 x 540 window.
struct Game {
    // The order of these members matters: the interface is built from the runtime, and the canvas
    // keeps a pointer to the measure.
    engine::testing::VirtualRuntime runtime;
    Interface ui{*runtime, LayoutLibrary::Create(".", {})};
    testing::MonospaceMeasure measure;
    Canvas canvas{"Menus", {&measure, nullptr, nullptr, {}}};
    std::vector<engine::input::Event> next;
    std::string log;
    Lifetime owner;

    Game() {
        runtime->Input().SetScreenSize({960, 540});
        // Called by the frame loop to collect input. Clearing the queue afterwards delivers each
        // event once; otherwise a tap would repeat in every later frame.
        runtime->SetEventSource([this](engine::input::Input& input) {
            for (auto& e : next)
                input.Push(e);
            next.clear();
        });
        ui.Add(canvas);
        Button& play = Place("Play", {960, 300});
        play.Add<Label>("Label").SetText("Battle");
        play.onClick.Add(owner, [this] { log += "play "; });
        Place("Covered", {300, 300}).onClick.Add(owner, [this] { log += "covered "; });
        // Added after "Covered" and placed over its middle, so it is on top there and takes the
        // pointer.
        Image& cover = canvas.Add<Image>("Cover");
        cover.rect.Pin({0, 0}, {200, 200}, {300, 300});
        Place("Hidden", {1500, 300}).SetActive(false);
        // One frame lays out the widgets, so tests can ask for tap points at once.
        runtime.Frames(1);
    }
    Button& Place(const char* name, glm::vec2 at) {
        Button& b = canvas.Add<Button>(name);
        b.rect.Pin({0, 0}, {300, 120}, at);
        b.rect.pivot = {0.5f, 0.5f};
        return b;
    }
    // Takes window pixels, not canvas units, and sends press and release within a single frame.
    void Tap(glm::vec2 pixels) {
        next.push_back(PointerEvent{PointerPhase::Down, 0, pixels});
        next.push_back(PointerEvent{PointerPhase::Up, 0, pixels});
        runtime.Frames(1);
    }
};

TEST(Interface, TapsArriveThroughTheFrameLoop) {
    Game g;
    const auto play = g.ui.TapPoint("Play");
    ASSERT_TRUE(play);
    EXPECT_EQ(*play, glm::vec2(480, 150));  // canvas (960, 300) in a half-size window
    g.Tap(*play);
    EXPECT_EQ(g.log, "play ");

    // Covered, hidden and unknown widgets offer no place to tap.
    EXPECT_FALSE(g.ui.TapPoint("Covered"));
    EXPECT_FALSE(g.ui.TapPoint("Hidden"));
    EXPECT_FALSE(g.ui.TapPoint("Nobody"));
    // Pixel (150, 150) is canvas (300, 300), the middle of "Covered". The cover takes the tap, so
    // the log does not grow.
    g.Tap({150, 150});
    EXPECT_EQ(g.log, "play ");

    const auto shown = g.ui.Shown();
    const auto it =
        std::find_if(shown.begin(), shown.end(), [](const ShownWidget& w) { return w.name == "Play"; });
    ASSERT_NE(it, shown.end());
    // The button has no text of its own here; the text reported for it comes from the label inside
    // it.
    EXPECT_EQ(it->text, "Battle");
    EXPECT_EQ(it->kind, "button");
    EXPECT_TRUE(
        std::none_of(shown.begin(), shown.end(), [](const ShownWidget& w) { return w.name == "Hidden"; }));
}

// Pop-ups name their buttons alike; a tap by name reaches the one that is open, wherever the
// closed ones come in the tree.
TEST(Interface, ATapByNameFindsTheOpenOneOfSeveralWithThatName) {
    Game g;
    // The open pop-up is the middle one, so taking simply the first or the last button of that
    // name would fail.
    for (const auto& [panel, open] :
         {std::pair{"Shop", false}, std::pair{"Nickname", true}, std::pair{"Mail", false}}) {
        Widget& popUp = g.canvas.Add<Widget>(panel);
        // All three lie at the same place, so only their visibility can tell them apart.
        popUp.rect.Pin({0, 0}, {400, 200}, {1400, 700});
        Button& ok = popUp.Add<Button>("OkButton");
        ok.rect.Pin({0, 0}, {200, 100}, {100, 50});
        ok.onClick.Add(g.owner, [&g, panel] { g.log += std::string(panel) + " "; });
        popUp.SetActive(open);
    }
    g.runtime.Frames(1);
    const auto ok = g.ui.TapPoint("OkButton");
    ASSERT_TRUE(ok);
    g.Tap(*ok);
    EXPECT_EQ(g.log, "Nickname ");
    // Hiding the parent is enough: the button itself is still active but can no longer be tapped.
    g.ui.Find("Nickname")->SetActive(false);
    g.runtime.Frames(1);
    EXPECT_FALSE(g.ui.TapPoint("OkButton"));
}

TEST(Interface, ASecondFingerIsIgnoredAndLosingFocusLetsGo) {
    Game g;
    auto& card = g.canvas.Add<Image>("Card");
    card.rect.Pin({0, 0}, {200, 200}, {1500, 800});
    // The event type needs its full name here, because the using declaration above makes the short
    // name mean the window's event.
    card.Events().beginDrag.Add(g.owner, [&](const ui::PointerEvent&) { g.log += "begin "; });
    card.Events().endDrag.Add(g.owner, [&](const ui::PointerEvent&) { g.log += "end "; });
    g.runtime.Frames(1);
    // Pixel (750, 400) is canvas (1500, 800), on the card. The move by 50 pixels is 100 canvas
    // units, enough to start a drag.
    g.next.push_back(PointerEvent{PointerPhase::Down, 1, {750, 400}});
    g.next.push_back(PointerEvent{PointerPhase::Down, 2, {480, 150}});  // a second finger on Play
    g.next.push_back(PointerEvent{PointerPhase::Move, 1, {750, 450}});
    g.runtime.Frames(1);
    // No release is ever sent for the first finger, so the loss of focus alone has to end the drag
    // and clear the press.
    g.next.push_back(engine::input::FocusEvent{false});
    g.runtime.Frames(1);
    EXPECT_EQ(g.log, "begin end ");
    EXPECT_FALSE(g.ui.Events().Pressed());
}

// A screen of the game: its look from a layout file, its behaviour bound by name.
class ShopGUI : public Screen {
public:
    explicit ShopGUI(std::string file = "shop.xml") : Screen(std::move(file)) {}
    int buys = 0;

protected:
    // The base class goes first, because it loads the layout that the button is then looked up in.
    // The callback is bound to the screen's own life, as it uses this.
    void OnWake() override {
        Screen::OnWake();
        Get<Button>("Buy").onClick.Add(Life(), [this] { ++buys; });
    }
};

TEST(Screen, LoadsItsLayoutOnWakeAndShowsItWhileActive) {
    engine::testing::TempAssets assets;
    assets.Write("ui/shop.xml", R"(<layout><canvas name="Shop">
        <button name="Buy" anchor="center" size="300 120"/></canvas></layout>)");
    // The misspelt attribute is the point of this layout: loading must report it rather than
    // ignore it.
    assets.Write("ui/broken.xml", R"(<layout><canvas><button name="Buy" colr="#FFFFFF"/></canvas></layout>)");
    engine::testing::VirtualRuntime runtime;
    Interface ui{*runtime, LayoutLibrary::Create(assets.Root() / "ui", {})};
    runtime->Input().SetScreenSize({1920, 1080});

    engine::SceneObject& object = runtime.GetWorld().Create("Shop");
    ShopGUI& shop = object.Add<ShopGUI>();
    runtime.Frames(1);
    ASSERT_TRUE(ui.TapPoint("Buy"));
    const glm::vec2 buy = *ui.TapPoint("Buy");
    // These go straight to the event system without a frame. The window has the canvas's reference
    // size.
    ui.Events().PointerDown(buy);
    ui.Events().PointerUp(buy);
    EXPECT_EQ(shop.buys, 1);

    object.SetActive(false);
    runtime.Frames(1);
    EXPECT_FALSE(ui.TapPoint("Buy"));  // a hidden screen cannot be tapped
    object.SetActive(true);
    runtime.Frames(1);
    EXPECT_TRUE(ui.TapPoint("Buy"));
    object.Destroy();
    runtime.Frames(1);
    EXPECT_FALSE(ui.TapPoint("Buy"));
    // Destroying the object must also take the screen's canvas out of the event system, or taps
    // would reach a dead screen.
    EXPECT_TRUE(ui.Events().Canvases().empty());

    engine::SceneObject& other = runtime.GetWorld().Create("Broken");
    try {
        other.Add<ShopGUI>("broken.xml");
        ADD_FAILURE() << "a broken layout woke";
    } catch (const LayoutError& e) {
        EXPECT_STREQ(e.what(), "broken.xml:1: unknown attribute 'colr' on <button>");
    }
}

// A screen's button that closes the screen, or swaps the whole scene, from inside its own click:
// the click finishes on a screen that is still whole, the canvas leaves with the screen, and a
// later tap at the same point reaches nobody. The sanitizers catch any touch of the freed screen.
class CloseGUI : public Screen {
public:
    enum class Closing { Object, Scene };
    // The counter belongs to the caller and must outlive the screen, since it is read after the
    // screen is gone.
    CloseGUI(Closing closing, int* clicks) : Screen("close.xml"), closing_(closing), clicks_(clicks) {}

protected:
    void OnWake() override {
        Screen::OnWake();
        Get<Button>("Close").onClick.Add(Life(), [this] {
            // Both calls only ask for the removal, which happens after this handler has returned.
            // The lines below rely on that, as they still use the screen and its button.
            if (closing_ == Closing::Object)
                Object().Destroy();
            else
                Object().GetWorld().LoadScene("Next");
            Get<Button>("Close").interactable = false;  // still whole until the frame ends
            ++*clicks_;
        });
    }

private:
    Closing closing_;
    int* clicks_;
};

TEST(Screen, ClosingItselfFromItsOwnClickIsSafe) {
    // Assets, runtime and interface are built anew for each way of closing, so the second run
    // starts with nothing left over from the first.
    for (CloseGUI::Closing closing : {CloseGUI::Closing::Object, CloseGUI::Closing::Scene}) {
        engine::testing::TempAssets assets;
        assets.Write("ui/close.xml", R"(<layout><canvas name="Close">
            <button name="Close" anchor="center" size="300 120"/></canvas></layout>)");
        // The next scene holds only "Hub", so finding that object tells whether the scene was
        // really swapped.
        assets.Write("scenes/Next.xml", "<scene><object name=\"Hub\"/></scene>");
        engine::testing::VirtualRuntime runtime;
        Interface ui{*runtime, LayoutLibrary::Create(assets.Root() / "ui", {})};
        runtime->Input().SetScreenSize({1920, 1080});
        std::vector<engine::input::Event> next;
        runtime->SetEventSource([&next](engine::input::Input& input) {
            for (auto& e : next)
                input.Push(e);
            next.clear();
        });
        int clicks = 0;
        runtime.GetWorld().Create("Close").Add<CloseGUI>(closing, &clicks);
        runtime.Frames(1);
        const auto close = ui.TapPoint("Close");
        ASSERT_TRUE(close);
        // The first tap closes the screen and the second strikes the same point once it is gone. A
        // count of 1 shows that only the first found the button.
        for (int tap = 0; tap < 2; ++tap) {
            next.push_back(PointerEvent{PointerPhase::Down, 0, *close});
            next.push_back(PointerEvent{PointerPhase::Up, 0, *close});
            runtime.Frames(2);
        }
        EXPECT_EQ(clicks, 1);
        EXPECT_FALSE(ui.TapPoint("Close"));
        // Hidden objects are included in the search, so null means the object is destroyed and not
        // merely switched off.
        EXPECT_EQ(runtime.GetWorld().Find("Close", engine::Include::Hidden), nullptr);
        // "Hub" must exist when the scene was swapped and must not when only the object was
        // destroyed.
        EXPECT_EQ(runtime.GetWorld().Find("Hub") != nullptr, closing == CloseGUI::Closing::Scene);
    }
}

}  // namespace
}  // namespace ombrel::ui
