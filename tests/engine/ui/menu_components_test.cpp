// The small behaviours of the menus: colour cycles, breathing pictures, grids that fill their
// height, link buttons, links in texts and copy buttons, driven the way the canvas drives them,
// and put on their widgets by layout files.

#include "engine/ui/color_changer.h"
#include "engine/ui/copy_to_clipboard.h"
#include "engine/ui/fader.h"
#include "engine/ui/flex_cell_size_grid.h"
#include "engine/ui/layout_error.h"
#include "engine/ui/layout_library.h"
#include "engine/ui/open_hyperlinks.h"
#include "engine/ui/open_url_button.h"
#include "engine/ui/widgets.h"
#include "fake_services.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace ombrel::ui {
namespace {

const glm::vec4 kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kWhite{1.0f};

// Gives each test a canvas wired to fakes and to counters the tests can read. The canvas is the
// last member, so it is destroyed first, while the objects its services refer to are still alive.
class MenuComponents : public ::testing::Test {
protected:
    MenuComponents() {
        // Reference and screen agree, so one canvas unit is one pixel in these tests.
        canvas.referenceSize = {1920, 1080};
        canvas.SetScreenSize({1920, 1080});
    }
    // Runs the canvas for `seconds` in frames of a sixtieth.
    void Run(float seconds) {
        // Adding a half rounds to the nearest frame: 0.98 seconds is 58.8, run as 59 frames, and
        // 0.02 is 1.2, run as one. Together they make exactly the sixty frames of a second.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i)
            canvas.Update(1.0f / 60);
    }

    testing::MonospaceMeasure measure;
    testing::FakeClipboard clipboard;
    std::vector<std::string> opened;
    int copiedNotes = 0;
    Canvas canvas{"Canvas", UiServices{.text = &measure,
                                       .clipboard = &clipboard,
                                       .openLink =
                                           [this](std::string_view link) {
                                               // As the game's opener: web addresses only.
                                               if (link.rfind("https://", 0) != 0) return false;
                                               // Only accepted links are recorded, so the list
                                               // shows what got past the check as well as what was
                                               // asked for.
                                               opened.emplace_back(link);
                                               return true;
                                           },
                                       .copied = [this] { ++copiedNotes; }}};
};

TEST_F(MenuComponents, AColourCycleStepsAboutOnceASecondAndStopsWhite) {
    auto& picture = canvas.Add<Image>("Tile");
    auto& name = canvas.Add<Label>("Name");
    // The indices are red 0, green 1, blue 2. The cycle colours just what is listed in texts and
    // images, which is why the picture it sits on is added as well.
    auto& cycle = AddBehaviour<ColorChanger>(picture, std::vector<glm::vec4>{kRed, kGreen, kBlue});
    cycle.texts.push_back(&name);
    cycle.images.push_back(&picture);
    // A frame of no length lets the new behaviour have its first update before the cycle starts,
    // without using up any time.
    canvas.Update(0);
    cycle.ChangeColor(1);
    // Colours 1, 2, 0, 1: each reached just before the next step starts.
    for (const glm::vec4& expected : {kGreen, kBlue, kRed, kGreen}) {
        // Stops one frame short of the second, when the colour is nearly reached; the single frame
        // afterwards completes the second, so the rounds do not drift.
        Run(0.98f);
        EXPECT_NEAR(glm::distance(picture.color, expected), 0, 0.01f);
        EXPECT_NEAR(glm::distance(name.color, expected), 0, 0.01f);
        Run(0.02f);
    }
    // Stop(0) gives white although colour 0 is red, while Stop(2) below gives the list's own
    // colour 2. Both take effect at once, without an Update.
    cycle.Stop(0);
    EXPECT_EQ(picture.color, kWhite);
    EXPECT_FALSE(cycle.Cycling());
    Run(3);
    EXPECT_EQ(picture.color, kWhite);  // no step is left waiting
    cycle.Stop(2);
    EXPECT_EQ(picture.color, kBlue);
}

TEST_F(MenuComponents, AColourCycleWaitsForItsWidgetToShow) {
    auto& list = canvas.Add<Widget>("List");
    auto& picture = list.Add<Image>("Tile");
    auto& cycle = AddBehaviour<ColorChanger>(picture, std::vector<glm::vec4>{kWhite, kRed, kBlue});
    list.SetActive(false);
    canvas.Update(0);
    cycle.ChangeColor(1);  // filled while the list is closed
    // Two seconds pass while the parent list is hidden, and the cycle must neither colour the
    // picture nor use up its steps.
    Run(2);
    EXPECT_EQ(picture.color, kWhite);
    list.SetActive(true);
    Run(0.98f);
    EXPECT_NEAR(glm::distance(picture.color, kRed), 0, 0.01f);
    // Hidden and shown again with no frame between. The next colour is blue, index 2, so the cycle
    // goes on from where it was and does not repeat red.
    list.SetActive(false);
    list.SetActive(true);
    Run(0.98f);
    EXPECT_NEAR(glm::distance(picture.color, kBlue), 0, 0.01f);  // carries on after a hide
    // The list has three colours and 7 % 3 is 1, while CurrentColor is expected to be 2, the index
    // after it.
    cycle.ChangeColor(7);  // past the list: wraps round rather than reading beyond it
    EXPECT_EQ(cycle.CurrentColor(), 2);

    // A changer that starts with its widget goes white when it hides.
    auto& badge = canvas.Add<Image>("Badge");
    // Hidden before the changer is added, so that showing it is what starts the cycle.
    badge.SetActive(false);
    AddBehaviour<ColorChanger>(badge, std::vector<glm::vec4>{kWhite, kGreen}, true);
    badge.SetActive(true);
    Run(0.98f);
    EXPECT_NEAR(glm::distance(badge.color, kGreen), 0, 0.01f);
    badge.SetActive(false);
    // Checked with no Update after hiding, so the reset has to happen in the hide itself.
    EXPECT_EQ(badge.color, kWhite);
}

TEST_F(MenuComponents, AFaderBreathesBetweenItsTwoAlphas) {
    auto& glow = canvas.Add<Image>("Glow");
    // Half a second for each leg, first to 0.2 and then to 0.8, from whatever alpha the picture
    // has.
    AddBehaviour<Fader>(glow, 0.5f, engine::Ease::Linear, 0.2f, 0.8f);
    canvas.Update(0);
    Run(0.25f);
    EXPECT_NEAR(glow.alpha, 0.6f, 0.02f);  // from 1 half way to the first alpha
    Run(0.25f);
    EXPECT_NEAR(glow.alpha, 0.2f, 0.02f);
    Run(0.5f);
    EXPECT_NEAR(glow.alpha, 0.8f, 0.02f);
    // From 0.8, the first 0.5 seconds go down to 0.2, the next 0.5 back up to 0.8, and the
    // remaining 0.25 half way down, to 0.5. Dropping the time left over at the end of a leg would
    // give another value.
    canvas.Update(1.25f);  // a long frame passes two legs and a half
    EXPECT_NEAR(glow.alpha, 0.5f, 0.02f);
}

TEST_F(MenuComponents, AGridOfMoreThanTenFillsItsHeight) {
    auto& grid = canvas.Add<Widget>("Grid");
    grid.rect.size = {800, 900};
    grid.layout.kind = LayoutKind::Grid;
    grid.layout.cell = {150, 200};
    grid.layout.spacing = {10, 12};
    AddBehaviour<FlexCellSizeGrid>(grid);
    // Ten children are still within the bound, so the cell has to keep its 200; the eleventh added
    // below makes the grid adjust.
    for (int i = 0; i < 10; ++i)
        grid.Add<Image>("Item");
    canvas.Update(0);
    EXPECT_EQ(grid.layout.cell, glm::vec2(150, 200));
    grid.Add<Image>("Item");
    canvas.Update(0);
    // That is 876 / 3 = 292, and only the height changes.
    EXPECT_FLOAT_EQ(grid.layout.cell.y, (900.0f - 2 * 12) / 3);  // three rows of four and two gaps
    EXPECT_FLOAT_EQ(grid.layout.cell.x, 150);
    // The cells as laid out reach the bottom and no further.
    const Widget& last = *grid.Children().back();
    // Three cells of 292 and two gaps of 12 add up to the full 900. Update alone has to resize the
    // cells and lay them out, as nothing here calls LayoutTree.
    EXPECT_NEAR(last.CanvasBounds().min.y, grid.CanvasBounds().min.y, 1.0f);
    // A grid that names its columns counts its rows by them.
    grid.layout.columns = 6;
    grid.layout.padding.top = 30;
    canvas.Update(0);
    EXPECT_FLOAT_EQ(grid.layout.cell.y, (900.0f - 30 - 12) / 2);
}

TEST_F(MenuComponents, LinksOpenOnlyThroughTheOpener) {
    auto& community = canvas.Add<Button>("Community");
    AddBehaviour<OpenURLButton>(community, "https://example.org/community");
    auto& news = canvas.Add<Label>("News");
    AddBehaviour<OpenHyperlinks>(news);
    canvas.Update(0);
    community.Press();
    // Invoked directly in place of a click on a link in the text.
    news.onLink.Invoke("https://example.org/patch");
    news.onLink.Invoke("file:///etc/passwd");  // a server's text cannot open files
    EXPECT_EQ(opened,
              (std::vector<std::string>{"https://example.org/community", "https://example.org/patch"}));
    // A press on a hidden button must not reach its behaviour, so the count stays at two.
    community.SetActive(false);
    community.Press();
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(MenuComponents, ACopyButtonCopiesWhatThePlayerReadsAndSaysSo) {
    auto& button = canvas.Add<Button>("PlayerTag");
    // The colour tags are markup and must not be copied, but the # between them is text the player
    // sees.
    button.Add<Label>("Tag").SetText("<color=#FFD000>#</color>QX7-42");
    AddBehaviour<CopyToClipboard>(button);
    canvas.Update(0);
    button.Press();
    EXPECT_EQ(clipboard.text, "#QX7-42");
    EXPECT_EQ(copiedNotes, 1);
}

TEST_F(MenuComponents, LayoutsPutThemOnTheirWidgetsAndRefuseBadValues) {
    const auto root =
        std::filesystem::temp_directory_path() / ("menu-components-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    std::ofstream(root / "menu.xml") << R"(<layout><canvas name="C">
        <image name="Back" colorCycle="#FFFFFF #FF0000/0.5" colorCycleOnShow="true"/>
        <image name="Glow" fade="2 0.3 0.9" fadeEase="linear"/>
        <widget name="Wall" layout="grid" flexCells="true"/>
        <button name="Site" url="https://example.org"/>
        <label name="News" text="x" openLinks="true"/>
        <button name="Tag" copyText="true"/>
    </canvas></layout>)";
    // The canvas' services are passed on, so behaviours made from the file use the same opener and
    // clipboard as those added by hand.
    auto library = LayoutLibrary::Create(root, canvas.services);
    Layout built = library->Load("menu.xml");
    const auto* cycle = FindBehaviour<ColorChanger>(built.Get<Image>("Back"));
    // FindBehaviour gives a pointer, so the test stops here if there is none, before the fields
    // are read.
    ASSERT_TRUE(cycle);
    EXPECT_EQ(cycle->colors.size(), 2u);
    // The part after the slash is the alpha, as in the colours of other attributes.
    EXPECT_EQ(cycle->colors[1], glm::vec4(1, 0, 0, 0.5f));
    EXPECT_TRUE(cycle->activeOnEnable);
    const auto* fader = FindBehaviour<Fader>(built.Get<Image>("Glow"));
    ASSERT_TRUE(fader);
    // The first of the three fade numbers is the duration; the other two are the alphas.
    EXPECT_EQ(fader->duration, 2);
    EXPECT_EQ(fader->ease, engine::Ease::Linear);
    EXPECT_TRUE(FindBehaviour<FlexCellSizeGrid>(built.Get<Widget>("Wall")));
    ASSERT_TRUE(FindBehaviour<OpenURLButton>(built.Get<Button>("Site")));
    EXPECT_EQ(FindBehaviour<OpenURLButton>(built.Get<Button>("Site"))->URL, "https://example.org");
    EXPECT_TRUE(FindBehaviour<OpenHyperlinks>(built.Get<Label>("News")));
    EXPECT_TRUE(FindBehaviour<CopyToClipboard>(built.Get<Button>("Tag")));

    // In turn: a cycle of a single colour, an unknown colour name, a duration of zero, a fade
    // short of one number, a url on something that is not a button, and an unknown ease.
    for (const char* bad : {R"(<image colorCycle="#FFFFFF"/>)", R"(<image colorCycle="#FFFFFF nocolour"/>)",
                            R"(<image fade="0 1 0"/>)", R"(<image fade="1 1"/>)",
                            R"(<image url="https://a.b"/>)", R"(<image fadeEase="wobbly"/>)"}) {
        std::ofstream(root / "bad.xml", std::ios::trunc)
            << "<layout><canvas name=\"C\">" << bad << "</canvas></layout>";
        // A new library for each case reads the rewritten bad.xml afresh. Only the type of the
        // error is checked, not its wording.
        EXPECT_THROW(LayoutLibrary::Create(root, canvas.services)->Load("bad.xml"), LayoutError) << bad;
    }
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace ombrel::ui
