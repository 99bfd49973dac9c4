/*
 * Writes small XML layouts into a temporary folder, loads them through LayoutLibrary, and checks
 * both the widgets that come out and the wording of the errors. Files owns the folder and the fake
 * services, and its Library() opens a library over them, so a Files object has to outlive the
 * libraries it hands out. One test follows a good screen from its included kit to its bound
 * widgets. The others split failures by moment: a lookup on a finished Layout names just the file,
 * while a fault in the XML met during Load adds the line it sits on.
 */
#include "engine/ui/layout_library.h"

#include "engine/ui/widgets.h"
#include "fake_services.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace ombrel::ui {
namespace {

namespace fs = std::filesystem;

// Big states only its size, so its font and outline have to come from Caption. Both templates call
// their text part Label, the name that dotted attributes such as Label.fontSize address.
constexpr const char* kKit = R"(<layout>
  <palette name="navy" value="#24386E"/>
  <palette name="amber" value="#FFB527"/>
  <style name="Caption" font="title" fontSize="44" outline="4"/>
  <style name="Big" extends="Caption" fontSize="72"/>
  <template name="AmberButton">
    <button sprite="ui/button_amber" size="380 132" color="amber">
      <label name="Label" style="Caption" anchor="stretch" inset="20 12 20 16"/>
    </button>
  </template>
  <template name="Row">
    <image sprite="ui/panel" size="600 120"><label name="Label" anchor="stretch" literal="true"/></image>
  </template>
</layout>
)";

// BtnShop gives Label.name ahead of Label.fontSize: a builder applying them in turn would find no
// Label left to take the size. In "navy/0.9" a palette name is followed by an alpha.
constexpr const char* kHome = R"(<layout>
  <include file="kit.xml"/>
  <value name="waitTimeForNextCard" value="0.85"/>
  <canvas name="Home" order="3">
    <image name="Panel" sprite="ui/panel" color="navy/0.9" anchor="center" size="800 600" type="sliced">
      <label name="Title" style="Big" text="Arena" anchor="top-stretch" size="0 100"/>
      <use template="AmberButton" name="BtnBattle" anchor="bottom" pos="0 40" Label.term="MainMenusTexts/battle" Label.fontSize="52"/>
      <use template="AmberButton" name="BtnShop" Label.name="ShopCaption" Label.fontSize="30"/>
      <widget name="List" anchor="top-left" layout="column" spacing="10" padding="8" fit="height" active="false">
        <use template="Row"/>
      </widget>
      <dropdown name="Language" options="English|Spanish|French" item="Row" size="300 90"/>
    </image>
  </canvas>
</layout>
)";

struct Files {
    // The test's name keeps the folders of different tests apart. current_test_info() is null
    // outside a running test, so a Files object can only be made inside a test body.
    fs::path root = fs::temp_directory_path() /
                    ("ombrel-layouts-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    testing::MonospaceMeasure measure;
    testing::FakeSprites sprites;

    Files() {
        fs::create_directories(root);
        Write("kit.xml", kKit);
        Write("home.xml", kHome);
    }
    ~Files() { fs::remove_all(root); }
    // The stream is a temporary, so it is flushed and closed at the end of the statement and a
    // Load on the next line sees the whole text. Opening truncates, which lets a test replace
    // kit.xml.
    void Write(const std::string& name, const std::string& text) const { std::ofstream(root / name) << text; }
    // The services point at this object's measure and sprites rather than owning them. Their first
    // fields are filled by position, so reordering UiServices would break this line.
    std::shared_ptr<LayoutLibrary> Library() const {
        UiServices services{&measure, &sprites, nullptr, {}};
        // Knows a single term. The empty result for others is what the misspelt term in the broken
        // layouts turns into an error.
        services.findText = [](std::string_view term) -> std::optional<std::string> {
            if (term == "MainMenusTexts/battle") return "BATTLE";
            return std::nullopt;
        };
        return LayoutLibrary::Create(root, services);
    }
};

TEST(LayoutLibrary, BuildsScreensFromTemplatesStylesAndValues) {
    Files files;
    auto library = files.Library();
    Layout home = library->Load("home.xml");
    EXPECT_EQ(home.Root().order, 3);
    const auto& panel = home.Get<Image>("Panel");
    EXPECT_EQ(panel.kind, ImageKind::Sliced);
    // navy is #24386E, so blue is 0x6E, or 110 / 255 = 0.431.
    EXPECT_NEAR(panel.color.b, 0x6E / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(panel.color.a, 0.9f);

    // Styles stack (Big extends Caption) and the element's own attributes win.
    const auto& title = home.Get<Label>("Title");
    // Title sets none of these three itself: 72 is Big's own size, while the font and the outline
    // of 4 come from Caption.
    EXPECT_EQ(title.Style().font, "title");
    EXPECT_FLOAT_EQ(title.Style().size, 72);
    EXPECT_FLOAT_EQ(title.Style().outline, 4);

    // A used template takes the use's attributes on its root and dotted ones on its parts.
    auto& battle = home.Get<Button>("BtnBattle");
    EXPECT_EQ(battle.sprite, "ui/button_amber");
    EXPECT_EQ(battle.rect.anchorMin, glm::vec2(0.5f, 0));
    EXPECT_EQ(battle.rect.position, glm::vec2(0, 40));
    // The use gives no size, so the template's 380 by 132 stays, whereas its anchor and position
    // come from the use.
    EXPECT_EQ(battle.rect.size, glm::vec2(380, 132));
    EXPECT_EQ(battle.Find<Label>("Label")->Text(), "BATTLE");  // the term's text, not its key
    EXPECT_EQ(battle.Find<Label>("Label")->Term(), "MainMenusTexts/battle");
    EXPECT_FLOAT_EQ(battle.Find<Label>("Label")->Style().size, 52);
    // A part renamed by its use takes the use's other settings whatever their order.
    const auto& shop = home.Get<Button>("BtnShop");
    EXPECT_EQ(shop.Find("Label"), nullptr);
    EXPECT_FLOAT_EQ(home.Get<Label>("ShopCaption").Style().size, 30);

    // Get has to find inactive widgets too, or a closed list could not be bound before it is
    // shown.
    EXPECT_FALSE(home.Get<Widget>("List").Active());
    EXPECT_FLOAT_EQ(home.Number("waitTimeForNextCard"), 0.85f);

    // Templates serve for rows made at run time, independent of each other.
    auto row = home.Instantiate("Row");
    auto other = library->Instantiate("Row");
    // ASSERT rather than EXPECT, as the next line dereferences the result.
    ASSERT_NE(row->Find<Label>("Label"), nullptr);
    EXPECT_TRUE(row->Find<Label>("Label")->Literal());
    EXPECT_NE(row.get(), other.get());

    // The drop-down makes its rows from the template it names.
    auto& language = home.Get<Dropdown>("Language");
    EXPECT_EQ(language.Options().size(), 3u);
    ASSERT_TRUE(language.makeItem);
    EXPECT_NE(language.makeItem()->Find<Label>("Label"), nullptr);
}

TEST(LayoutLibrary, MissingNamesAtBindingNameTheFile) {
    Files files;
    // The test's only handle on the library is gone after this statement, so the lookups below,
    // Instantiate included, have to work from what the Layout itself keeps.
    Layout home = files.Library()->Load("home.xml");
    struct Case {
        std::function<void()> bind;
        const char* message;
    };
    // Title exists but is a label, which gets a message of its own instead of "no button named".
    // waitTime is only the start of waitTimeForNextCard, so a partial name must not match.
    const Case cases[] = {
        {[&] { home.Get<Button>("BtnBatle"); }, "home.xml: no button named 'BtnBatle'"},
        {[&] { home.Get<Button>("Title"); }, "home.xml: 'Title' is not a button"},
        {[&] { home.Number("waitTime"); }, "home.xml: no value named 'waitTime'"},
        {[&] { home.Instantiate("Nope"); }, "home.xml: no template named 'Nope'"},
    };
    for (const Case& c : cases) {
        try {
            c.bind();
            // Reached only if bind() returns normally. An exception of another type is not caught
            // here and fails the test through the framework.
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const LayoutError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(LayoutLibrary, BrokenLayoutsNameTheirFileAndLine) {
    struct Case {
        const char* body;  // the canvas' contents, starting on line 3
        const char* message;
    };
    const Case cases[] = {
        {"<image sprite=\"ui/nope\"/>", "broken.xml:3: no sprite named 'ui/nope'"},
        {"<imag/>", "broken.xml:3: unknown element <imag>"},
        {"<image colr=\"#FFFFFF\"/>", "broken.xml:3: unknown attribute 'colr' on <image>"},
        {"<label font=\"comic\"/>", "broken.xml:3: no font named 'comic'"},
        {"<image size=\"12\"/>", "broken.xml:3: attribute size=\"12\" should be two numbers"},
        {"<image color=\"teal\"/>",
         "broken.xml:3: attribute color=\"teal\" should be a colour (#RRGGBB, #RRGGBBAA or a palette name)"},
        {"<widget layout=\"diagonal\"/>",
         "broken.xml:3: attribute layout=\"diagonal\" should be one of none, row, column, grid"},
        {"<use template=\"Missing\"/>", "broken.xml:3: no template named 'Missing'"},
        {"<use template=\"AmberButton\" Icon.sprite=\"ui/icon\"/>",
         "broken.xml:3: no part named 'Icon' for 'Icon.sprite'"},
        {"<label style=\"Tiny\"/>", "broken.xml:3: no style named 'Tiny'"},
        {"<label rainbow=\"sparkle\"/>",
         "broken.xml:3: attribute rainbow=\"sparkle\" should be words or cycle"},
        {"<label term=\"MainMenusTexts/batle\"/>",
         "broken.xml:3: no text for the term 'MainMenusTexts/batle'"},
        {"<use template=\"Loop\"/>",
         "broken.xml:1: templates nest too deeply; does a template use itself?"},  // at the template
        {"<image>\n<widget></image>", "broken.xml:4: "},
        {"\n\n<dropdown item=\"Nope\"/>", "broken.xml:5: no template named 'Nope'"},
    };
    for (const Case& c : cases) {
        // A fresh folder for each case; the previous one was removed when its Files went out of
        // scope.
        Files files;
        files.Write("broken.xml", std::string("<layout><include file=\"kit.xml\"/><template "
                                              "name=\"Loop\"><use template=\"Loop\"/></template>\n"
                                              "<canvas>\n") +
                                      c.body + "\n</canvas></layout>\n");
        try {
            files.Library()->Load("broken.xml");
            ADD_FAILURE() << "no error for " << c.body;
        } catch (const LayoutError& e) {
            // rfind from position 0 tests for a prefix, which leaves room for the XML parser's own
            // words after "broken.xml:4: ".
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
    Files files;
    try {
        files.Library()->Load("absent.xml");
        ADD_FAILURE();
    } catch (const LayoutError& e) {
        // No line number here, since there was no text to point into.
        EXPECT_STREQ(e.what(), "absent.xml: cannot read the layout file");
    }
    // An error inside an included file names that file, not the one that included it.
    files.Write("kit.xml", "<layout>\n<style name=\"A\" fontSize=\"big\"/>\n</layout>");
    // This layout is a single line, so the 2 in the expected message can only refer to kit.xml,
    // where the style is on the second line.
    files.Write("uses.xml",
                "<layout><include file=\"kit.xml\"/><canvas><label style=\"A\"/></canvas></layout>");
    try {
        files.Library()->Load("uses.xml");
        ADD_FAILURE();
    } catch (const LayoutError& e) {
        EXPECT_STREQ(e.what(), "kit.xml:2: attribute fontSize=\"big\" should be a number");
    }
}

}  // namespace
}  // namespace ombrel::ui
