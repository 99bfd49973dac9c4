/*
 * Drives buttons, toggles, sliders, input fields, dropdowns and colour pickers with pointer, text
 * and key events, then checks their state, callbacks, sounds and drawing. A test places controls
 * on a canvas, lays it out, and sends events through the event system, which finds the widget
 * under the pointer or the focused field. Positions are read after a layout pass, since that is
 * what brings bounds and transforms up to date. The last test places a canvas at a point of a 3D
 * world instead and needs no events.
 */
#include "engine/ui/event_system.h"
#include "engine/ui/widgets.h"
#include "fake_services.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

namespace ombrel::ui {
namespace {

// One canvas at reference size, so pixels and canvas units agree.
struct Screen {
    Lifetime owner;
    // The canvas is given pointers to the measure and the clipboard, and its sound callback writes
    // to the list below. Members are destroyed in reverse order, so these must stay declared
    // before the canvas to outlive it.
    testing::MonospaceMeasure measure;
    testing::FakeClipboard clipboard;
    std::vector<std::string> sounds;
    Canvas canvas{"Screen",
                  {&measure, nullptr, &clipboard, [this](std::string_view s) { sounds.emplace_back(s); }}};
    EventSystem events;

    Screen() {
        canvas.SetScreenSize({1920, 1080});
        events.AddCanvas(canvas);
    }
    // Anchors the widget to the canvas corner with its pivot in the middle, so centre is a plain
    // canvas coordinate. Laying out at once lets the caller tap it or read its transform straight
    // away.
    template <typename T>
    T& Place(const char* name, glm::vec2 centre, glm::vec2 size) {
        T& w = canvas.Add<T>(name);
        w.rect.Pin({0, 0}, size, centre);
        w.rect.pivot = {0.5f, 0.5f};
        canvas.LayoutTree();
        return w;
    }
    // Press and release at the same point, so it counts as a click and never as a drag.
    void Tap(glm::vec2 p) {
        events.PointerDown(p);
        events.PointerUp(p);
        canvas.Update(0);
    }
};

TEST(Button, SinksWhileHeldPlaysItsSoundAndGreysWhenDisabled) {
    Screen s;
    auto& button = s.Place<Button>("Buy", {500, 500}, {300, 120});
    int clicks = 0;
    button.onClick.Add(s.owner, [&] { ++clicks; });
    // Taken before the press, as the height that the sunk and released positions are compared
    // with.
    const float restY = button.ToCanvas().t.y;

    s.events.PointerDown({500, 500});
    s.canvas.LayoutTree();
    EXPECT_TRUE(button.IsPressed());
    // The y axis points up, so sinking lowers y.
    EXPECT_FLOAT_EQ(button.ToCanvas().t.y, restY - button.sinkDepth);
    s.events.PointerMove({900, 900});  // slid off: it comes back up
    s.canvas.LayoutTree();
    EXPECT_FLOAT_EQ(button.ToCanvas().t.y, restY);
    s.events.PointerUp({900, 900});
    EXPECT_EQ(clicks, 0);

    s.Tap({500, 500});
    EXPECT_EQ(clicks, 1);
    // One sound after two presses: the press that slid off made none, so the sound belongs to the
    // finished click.
    EXPECT_EQ(s.sounds, std::vector<std::string>{"BUTTON_PRESSED"});

    // A disabled button must add neither a click nor a sound, so both counts stay at 1.
    button.interactable = false;
    s.Tap({500, 500});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(s.sounds.size(), 1u);
    testing::RecordingPainter painter;
    s.canvas.Draw(painter);
    ASSERT_EQ(painter.images.size(), 1u);
    EXPECT_TRUE(painter.images[0].grey);
}

TEST(Toggle, TabsOfAGroupKeepOneOn) {
    Screen s;
    auto& a = s.Place<Toggle>("A", {200, 500}, {200, 100});
    auto& b = s.Place<Toggle>("B", {500, 500}, {200, 100});
    auto& lone = s.Place<Toggle>("Music", {900, 500}, {100, 100});
    lone.Add<Image>("Checkmark");
    // Sharing a group name ties A and B together. The third toggle has no group, which is why a
    // second tap can turn it off.
    a.group = b.group = "tabs";
    // A is chosen before the callbacks are attached, so this cannot show up in the log.
    a.SetOn(true, false);
    std::string log;
    b.onValueChanged.Add(s.owner, [&](bool on) { log += on ? "B on " : "B off "; });
    a.onValueChanged.Add(s.owner, [&](bool on) { log += on ? "A on " : "A off "; });
    s.Tap({500, 500});
    s.Tap({500, 500});  // a chosen tab stays chosen
    // The old tab reports off before the new one reports on, although B's callback was attached
    // first. The second tap adds nothing.
    EXPECT_EQ(log, "A off B on ");
    EXPECT_FALSE(a.IsOn());
    EXPECT_TRUE(b.IsOn());

    s.Tap({900, 500});
    EXPECT_TRUE(lone.IsOn());
    EXPECT_TRUE(lone.Find("Checkmark")->Active());
    s.Tap({900, 500});
    EXPECT_FALSE(lone.IsOn());
    EXPECT_FALSE(lone.Find("Checkmark")->Active());
}

TEST(Slider, FollowsThePointerWithinItsRange) {
    Screen s;
    // The slider is 400 wide around 960, so it runs from 760 to 1160.
    auto& slider = s.Place<Slider>("Volume", {960, 500}, {400, 80});
    slider.Add<Widget>("Fill").rect.Stretch();
    slider.max = 10;
    std::vector<float> seen;
    slider.onValueChanged.Add(s.owner, [&](float v) { seen.push_back(v); });
    // A press at 1060 is 300 of 400 along the slider, and 0.75 of the maximum 10 is 7.5.
    s.Tap({960 - 200 + 300, 500});
    EXPECT_FLOAT_EQ(slider.Value(), 7.5f);
    slider.wholeNumbers = true;
    // A press at 800 is 40 of 400 along, which gives 1. The move to 2000 lies past the right end
    // and is held at 10.
    s.events.PointerDown({800, 500});
    s.events.PointerMove({2000, 500});  // dragged past the end
    s.events.PointerUp({2000, 500});
    EXPECT_FLOAT_EQ(slider.Value(), 10);
    // One entry for each change: the release at 2000 leaves the value at 10 and must not report it
    // again.
    EXPECT_EQ(seen, (std::vector<float>{7.5f, 1, 10}));
    s.canvas.LayoutTree();
    // At the maximum the fill covers the whole 400 of the slider.
    EXPECT_FLOAT_EQ(slider.Find("Fill")->LocalRect().Width(), 400);
}

// The squad chat's filter: letters, digits, '-', white space and punctuation, under 200 characters.
char32_t ChatFilter(std::string_view text, std::size_t, char32_t c) {
    // The upper range takes in accented Latin letters, such as é at 0xE9. Emoji and Cyrillic lie
    // above it and are refused.
    const bool letter = (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0x24F);
    const bool digit = c >= U'0' && c <= U'9';
    // Without '<', '>' and '=' in this set, a markup tag typed into the chat falls apart into
    // harmless plain words.
    const bool punctuation =
        std::u32string_view(U"!\"#%&'()*,./:;?@[\\]_{}\u00A1\u00BF").find(c) != std::u32string_view::npos;
    const bool ok = letter || digit || c == U'-' || c == U' ' || punctuation;
    // Returning 0 drops the character. The length is that of the text passed in, so c still gets
    // through at 199 characters and is refused at 200.
    return ok && text::utf8::Length(text) < 200 ? c : 0;
}

TEST(InputField, FiltersTypedAndPastedTextByCharacter) {
    struct Case {
        const char* what;
        ContentType content;
        // Counted in characters; 0 means no limit, as the longer cases with 0 show.
        std::size_t limit;
        bool chat;
        const char* typed;
        const char* pasted;
        const char* expected;
    };
    // In the integer case the second minus and the letter are dropped, so "-12-a3" becomes "-123".
    // In the chat paste the newline comes out as a space. The chat filter refuses a newline
    // itself, so the field must turn it into a space before asking the filter.
    const Case cases[] = {
        {"plain text", ContentType::Standard, 0, false, "Rusty Bolt", "", "Rusty Bolt"},
        {"limit counts characters, not bytes", ContentType::Standard, 4, false, "\xC3\xA9t\xC3\xA9s!", "",
         "\xC3\xA9t\xC3\xA9s"},
        {"control characters never enter", ContentType::Standard, 0, false, "a\tb\x01", "", "ab"},
        {"integers take one leading minus", ContentType::Integer, 0, false, "-12-a3", "", "-123"},
        {"alphanumeric", ContentType::Alphanumeric, 0, false, "ab_c 9", "", "abc9"},
        {"chat refuses markup and symbols", ContentType::Standard, 0, true, "<b>hi</b> +$5 @you {gg} #1", "",
         "bhi/b 5 @you {gg} #1"},
        {"chat refuses emoji", ContentType::Standard, 0, true, "ok \xF0\x9F\x98\x80!", "", "ok !"},
        {"paste goes through the same filters", ContentType::Standard, 0, true, "",
         "<color=#FF0000>red</color>\nnext", "color#FF0000red/color next"},
        {"paste stops at the limit", ContentType::Standard, 6, false, "ab", "cdefgh", "abcdef"},
    };
    for (const Case& c : cases) {
        // A new screen for each case keeps text, focus and clipboard from carrying over.
        Screen s;
        auto& field = s.Place<InputField>("Chat", {960, 500}, {600, 96});
        field.contentType = c.content;
        field.characterLimit = c.limit;
        if (c.chat) field.validator = ChatFilter;
        s.Tap({960, 500});
        // Typed text and keys go to the focused field, so without focus the checks below would say
        // nothing about filtering.
        ASSERT_EQ(s.events.Focused(), &field) << c.what;
        s.events.TextInput(c.typed);
        s.clipboard.text = c.pasted;
        if (*c.pasted) s.events.Key(EditKey::Paste);
        EXPECT_EQ(field.Text(), c.expected) << c.what;
    }
}

TEST(InputField, EditsAtTheCaretAndReportsFocusAndSubmit) {
    Screen s;
    auto& field = s.Place<InputField>("Nick", {960, 500}, {600, 96});
    // The field finds these two children by name: it writes its content into "Text" and shows
    // "Placeholder" only while it is empty.
    auto& text = field.Add<Label>("Text");
    text.rect.Stretch();
    auto& placeholder = field.Add<Label>("Placeholder");
    placeholder.SetText("Your nickname");
    std::string log;
    field.onSelect.Add(s.owner, [&](const std::string&) { log += "select "; });
    field.onEndEdit.Add(s.owner, [&](const std::string& t) { log += "end:" + t + " "; });
    field.onSubmit.Add(s.owner, [&](const std::string& t) { log += "submit:" + t + " "; });
    s.canvas.LayoutTree();
    EXPECT_TRUE(placeholder.Active());

    s.Tap({960, 500});
    s.events.TextInput("d\xC3\xA9j\xC3\xA0");
    // The caret moves by characters, not bytes. Two steps back from the end of "déjà" put it
    // between é and j, which is where the X lands.
    s.events.Key(EditKey::Left);
    s.events.Key(EditKey::Left);
    s.events.TextInput("X");
    EXPECT_EQ(field.Text(),
              "d\xC3\xA9X"
              "j\xC3\xA0");
    // The first backspace removes the X just typed, the second the é before it.
    s.events.Key(EditKey::Backspace);
    s.events.Key(EditKey::Backspace);  // removes a whole two-byte letter
    EXPECT_EQ(field.Text(), "dj\xC3\xA0");
    s.events.Key(EditKey::End);
    s.events.Key(EditKey::Delete);  // nothing after the caret
    // Nothing is selected here, and copying takes the whole text.
    s.events.Key(EditKey::Copy);
    EXPECT_EQ(s.clipboard.text, "dj\xC3\xA0");
    s.events.Key(EditKey::Return);
    s.canvas.LayoutTree();
    EXPECT_FALSE(placeholder.Active());
    EXPECT_TRUE(text.Literal());
    EXPECT_EQ(text.Text(), "dj\xC3\xA0");

    testing::RecordingPainter painter;
    s.canvas.Draw(painter);
    // Labels are recorded as texts, so they do not count among the images.
    EXPECT_EQ(painter.images.size(), 2u);  // the field and its caret

    s.Tap({100, 100});  // elsewhere: focus leaves
    // Return submits but does not end the edit; the end is reported once, when the tap elsewhere
    // takes the focus away.
    EXPECT_EQ(log, "select submit:dj\xC3\xA0 end:dj\xC3\xA0 ");
    EXPECT_EQ(s.events.Focused(), nullptr);
    s.events.TextInput("ignored");
    EXPECT_EQ(field.Text(), "dj\xC3\xA0");
}

TEST(Dropdown, PicksFromItsListAndClosesOnATapOutside) {
    Screen s;
    auto& language = s.Place<Dropdown>("Language", {960, 700}, {480, 96});
    language.Add<Label>("Label");
    Widget& list = language.Add<Widget>("List");
    // The rows made below have width 0 and take the list's width through the stretch across the
    // column. The list's height follows from its rows.
    list.layout = {LayoutKind::Column};
    list.layout.stretchCross = true;
    list.fit = Fit::Height;
    list.SetActive(false);
    // The dropdown calls this for a row per option and names the rows by index, so the third
    // option is "Item2". The label inside a row is found by its name.
    language.makeItem = [] {
        auto row = std::make_unique<Image>();
        row->rect.size = {0, 88};
        row->Add<Label>("Label");
        return row;
    };
    language.SetOptions({"English", "Spanish", "French", "Catalan", "Deutsch"});
    std::vector<int> chosen;
    language.onValueChanged.Add(s.owner, [&](int v) { chosen.push_back(v); });

    s.Tap({960, 700});
    ASSERT_TRUE(language.IsOpen());
    EXPECT_EQ(list.ChildCount(), 5u);
    const Rect french = list.Find("Item2")->CanvasBounds();
    // The field is 96 high around 700, so its lower edge is at 652, and y grows upwards.
    EXPECT_LT(french.max.y, 700 - 48);  // the list opens below the field
    s.Tap(french.Center());
    EXPECT_FALSE(language.IsOpen());
    EXPECT_EQ(chosen, std::vector<int>{2});
    EXPECT_EQ(language.Find<Label>("Label")->Text(), "French");

    s.Tap({960, 700});
    s.Tap({100, 1000});  // outside: closes and chooses nothing
    // The frame is ended first, so that a widget whose removal waits for the end of the frame is
    // gone before the search for it.
    s.canvas.EndFrame();
    EXPECT_FALSE(language.IsOpen());
    EXPECT_EQ(chosen.size(), 1u);
    EXPECT_EQ(s.canvas.Find("DropdownBlocker"), nullptr);
}

// An open list has to escape the mask of the scroll view in both drawing and hit testing, while
// its field stays clipped. If only one of the two escaped, rows would be visible but dead, or
// react unseen.
TEST(Dropdown, InsideAScrollViewItsOpenListShowsAndTakesTapsOutsideTheMask) {
    Screen s;
    auto& view = s.Place<ScrollView>("Options", {960, 600}, {700, 300});
    Widget& rows = view.Add<Widget>("Content");
    rows.rect.anchorMin = {0, 1};
    rows.rect.anchorMax = {1, 1};
    rows.rect.size = {0, 600};
    auto& language = rows.Add<Dropdown>("Language");
    language.rect.Pin({0.5f, 1}, {480, 96}, {0, -220});  // the field's foot is 18 above the view's
    Widget& list = language.Add<Widget>("List");
    list.layout = {LayoutKind::Column};
    list.layout.stretchCross = true;
    list.fit = Fit::Height;
    list.SetActive(false);
    language.makeItem = [] {
        auto row = std::make_unique<Image>();
        row->rect.size = {0, 88};
        return row;
    };
    language.SetOptions({"English", "Spanish", "French"});
    s.canvas.LayoutTree();

    s.Tap(language.CanvasBounds().Center());
    ASSERT_TRUE(language.IsOpen());
    // The rows exist only since the tap, so they are laid out before their bounds are read.
    s.canvas.LayoutTree();
    const Widget* spanish = list.Find("Item1");
    const Rect bounds = spanish->CanvasBounds();
    // The view spans 450 to 750 in height. A row that overlapped it could be hit in spite of the
    // mask, and the checks below would prove nothing.
    ASSERT_LT(bounds.max.y, view.CanvasBounds().min.y) << "the row lies wholly below the scroll view";
    for (const Canvas::Entry& e : s.canvas.PaintOrder()) {
        if (e.widget == spanish) {
            EXPECT_FALSE(e.clip.has_value()) << "the view's mask does not cut the open list";
        }
        if (e.widget == &language) {
            EXPECT_TRUE(e.clip.has_value()) << "the field itself stays inside the view";
        }
    }
    // Checked before the tap, because choosing a row closes the list.
    EXPECT_EQ(s.events.HitTest(bounds.Center()), spanish);
    s.Tap(bounds.Center());
    EXPECT_EQ(language.Value(), 1);
    EXPECT_FALSE(language.IsOpen());
}

TEST(ColourPicker, TappingASwatchChoosesIt) {
    Screen s;
    auto& picker = s.Place<ColourPicker>("Colours", {960, 540}, {432, 432});
    // The ring starts hidden, and the picker shows it on the chosen swatch only.
    picker.makeSwatch = [] {
        auto swatch = std::make_unique<Image>();
        swatch->Add<Image>("Ring").SetActive(false);
        return swatch;
    };
    // Four swatches take 4 * 96 + 3 * 12 = 420 of the 432 available. A fifth would need 528, so it
    // wraps to the second row.
    picker.SetColours({{1, 0.5f, 0, 1}, {1, 0.7f, 0.15f, 1}, {0.2f, 0.6f, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 1}});
    s.canvas.LayoutTree();
    int chosen = -1;
    picker.onColourChanged.Add(s.owner, [&](int i) { chosen = i; });
    // Cells of 96 with gaps of 12 from the top left: the fifth swatch starts the second row.
    const Rect fifth = picker.Find("Swatch4")->CanvasBounds();
    // The left edge of the picker is half its width from the centre, 960 - 216 = 744, so this
    // places the swatch in the first column.
    EXPECT_NEAR(fifth.min.x, 960 - 216, 0.01f);
    s.Tap(fifth.Center());
    EXPECT_EQ(chosen, 4);
    EXPECT_EQ(picker.SelectedColour(), glm::vec4(0, 0, 0, 1));
    EXPECT_TRUE(picker.Find("Swatch4")->Find("Ring")->Active());
    EXPECT_FALSE(picker.Find("Swatch0")->Find("Ring")->Active());
}

TEST(WorldCanvas, FollowsItsPointAndHidesBehindTheCamera) {
    Canvas bar{"HealthBar"};
    bar.rect.size = {200, 40};
    Image& fill = bar.Add<Image>("HealthBar");
    fill.rect.Stretch();
    // The camera stands at z = -20 and looks towards positive z, so a larger z is further away and
    // a positive x is to the right.
    const glm::mat4 view = glm::lookAtLH(glm::vec3(0, 10, -20), glm::vec3(0, 0, 0), glm::vec3(0, 1, 0));
    const glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(40.0f), 1920.0f / 1080.0f, 0.1f, 200.0f);
    const glm::mat4 vp = projection * view;

    ASSERT_TRUE(bar.PlaceInWorld(vp, {0, 0, 0}, 0.5f));
    bar.LayoutTree();
    // The point the camera looks at is the middle of the screen, whatever way the camera faces.
    EXPECT_NEAR(fill.CanvasBounds().Center().x, 960, 0.5f);
    EXPECT_NEAR(fill.CanvasBounds().Center().y, 540, 0.5f);
    const float nearWidth = fill.CanvasBounds().Width();

    ASSERT_TRUE(bar.PlaceInWorld(vp, {5, 0, 20}, 0.5f));  // further away and to the right
    bar.LayoutTree();
    EXPECT_GT(fill.CanvasBounds().Center().x, 960);
    EXPECT_LT(fill.CanvasBounds().Width(), nearWidth);
    // The bar is 200 by 40, so the ratio must stay 5 at any distance.
    EXPECT_NEAR(fill.CanvasBounds().Width() / fill.CanvasBounds().Height(), 5.0f,
                0.01f);  // never turned or skewed

    // The point at z = -40 is 20 behind the camera. Its projection could still land on the screen,
    // so the canvas must be neither painted nor hit, not just reported as unplaced.
    EXPECT_FALSE(bar.PlaceInWorld(vp, {0, 0, -40}, 0.5f));  // behind the camera
    EXPECT_TRUE(bar.PaintOrder().empty());
    EXPECT_EQ(bar.HitTest({960, 540}), nullptr);
}

}  // namespace
}  // namespace ombrel::ui
