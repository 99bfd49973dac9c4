// Every caption the screens' layouts name by term, in every language and at the three window
// shapes, laid out with the real fonts: whole, and no smaller than the smallest text size.
// German runs longest, so this is where a word cut to "Verteidigu…" shows first. Every button
// of those layouts is a target a finger can hit.

#include "engine/gl_fixture.h"
#include "engine/render/sprite_catalogue.h"
#include "engine/render/sprite_library.h"
#include "engine/render/texture_atlas.h"
#include "engine/text/font_library.h"
#include "engine/text/font_measure.h"
#include "engine/text/localization.h"
#include "engine/text/typesetter.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_library.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace ombrel::content {
namespace {

namespace fs = std::filesystem;
const fs::path kAssets = OMBREL_ASSET_DIR;
// The button pictures: 6 units of shadow beside the face, inside borders of 46 a side that
// shrink together on a button narrower than both.
constexpr float kButtonRim = 6;
constexpr float kButtonBorders = 92;
// No target a finger taps is smaller than this, in layout units.
constexpr float kSmallestTarget = 80;

struct ScreenLayout {
    std::string file;
    std::vector<std::string> templates;  // the rows and tiles the screen makes at run time
};

// Every layout file that holds a canvas of its own (the kit files hold templates and styles).
std::vector<ScreenLayout> ScreenLayouts() {
    std::vector<ScreenLayout> files;
    for (const auto& entry : fs::recursive_directory_iterator(kAssets / "ui")) {
        if (entry.path().extension() != ".xml") continue;
        const std::string relative = fs::relative(entry.path(), kAssets / "ui").generic_string();
        if (relative == "kit_showcase.xml") continue;
        pugi::xml_document doc;
        EXPECT_TRUE(doc.load_file(entry.path().c_str())) << relative;
        if (!doc.child("layout").child("canvas")) continue;
        ScreenLayout layout{relative, {}};
        for (const pugi::xml_node t : doc.child("layout").children("template"))
            layout.templates.push_back(t.attribute("name").value());
        files.push_back(std::move(layout));
    }
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.file < b.file; });
    return files;
}

class CaptionFit : public ::testing::Test {
protected:
    render::Window& window = ombrel::testing::TestWindow();
    render::TextureAtlas atlas;
    render::SpriteLibrary sprites{kAssets / "sprites", atlas};
    text::FontLibrary fonts;
    text::Typesetter typesetter{fonts};
    text::FontMeasure measure{typesetter};
    render::SpriteCatalogue catalogue{sprites};
    engine::Localization texts{kAssets / "texts", std::nullopt};
};

TEST_F(CaptionFit, EveryCaptionShowsWholeInEveryLanguageAtEveryShape) {
    const std::vector<ScreenLayout> files = ScreenLayouts();
    int checked = 0;
    for (int language = 0; language < engine::kLanguageCount; ++language) {
        texts.SetLanguage(static_cast<engine::Language>(language));
        ui::UiServices services{&measure, &catalogue, nullptr, {}};
        services.findText = [this](std::string_view term) { return texts.Find(term); };
        const auto library = ui::LayoutLibrary::Create(kAssets / "ui", services);
        for (const auto& [file, templates] : files) {
            ui::Layout layout = library->Load(file);
            // One of each row and tile beside the canvas, at the size it is drawn.
            for (const std::string& name : templates)
                layout.Root().Add(layout.Instantiate(name));
            // Every part shown at once: a caption is measured in its own box, whatever the
            // screen shows beside it at a time.
            layout.Root().Visit([](ui::Widget& w) { w.SetActive(true); });
            for (const glm::vec2 screen :
                 {glm::vec2(1920, 1080), glm::vec2(1024, 768), glm::vec2(1680, 720)}) {
                layout.Root().SetScreenSize(screen);
                layout.Root().Update(0);
                layout.Root().Update(0);
                for (const ui::Label* label : layout.Root().FindAll<ui::Label>()) {
                    if (label->Term().empty() || label->Text().empty()) continue;
                    const std::string what = file + " " + label->Name() + " (" + label->Term() + ") in " +
                                             std::string(engine::Localization::Name(texts.Current())) +
                                             " at " + std::to_string(int(screen.x)) + "x" +
                                             std::to_string(int(screen.y));
                    const glm::vec2 box = label->LocalRect().Size();
                    EXPECT_FALSE(label->Laid().truncated)
                        << what << ": " << label->Text() << " in " << box.x << " x " << box.y;
                    EXPECT_GE(label->Laid().size, 24.0f) << what;
                    // A button's picture has a rim of shadow around its face; a caption wider than
                    // the face spills over its edges even when its own box holds it.
                    if (const auto* button = dynamic_cast<const ui::Button*>(label->Parent());
                        button != nullptr && button->sprite.rfind("ui/button", 0) == 0) {
                        const glm::vec2 size = button->LocalRect().Size();
                        const float shrink =
                            std::min({1.0f, size.x / kButtonBorders, size.y / kButtonBorders});
                        const float face = size.x - 2 * kButtonRim * shrink;
                        EXPECT_LE(label->Laid().extent.x, face)
                            << what << ": " << label->Text() << " leaves its button's face of " << face;
                    }
                    ++checked;
                }
            }
        }
    }
    EXPECT_GT(checked, 1000);
}

TEST_F(CaptionFit, EveryButtonIsAtLeastTheSmallestTarget) {
    ui::UiServices services{&measure, &catalogue, nullptr, {}};
    services.findText = [this](std::string_view term) { return texts.Find(term); };
    const auto library = ui::LayoutLibrary::Create(kAssets / "ui", services);
    for (const auto& [file, templates] : ScreenLayouts()) {
        ui::Layout layout = library->Load(file);
        for (const std::string& name : templates)
            layout.Root().Add(layout.Instantiate(name));
        layout.Root().Visit([](ui::Widget& w) { w.SetActive(true); });
        layout.Root().SetScreenSize({1920, 1080});
        layout.Root().Update(0);
        layout.Root().Update(0);
        for (const ui::Button* button : layout.Root().FindAll<ui::Button>()) {
            // A button laid out at no size is one its screen sizes itself.
            const glm::vec2 size = button->CanvasBounds().Size();
            if (std::min(size.x, size.y) <= 1) continue;
            EXPECT_GE(std::min(size.x, size.y), kSmallestTarget)
                << file << " " << button->Name() << " is " << size.x << " x " << size.y;
        }
    }
}

}  // namespace
}  // namespace ombrel::content
