// Every card of the catalogue has its own model, which the battle's views can drive, and a contact
// sheet of their portraits is left for a person to look over when a screenshot folder is given.

#include "core/io/json_value.h"
#include "engine/gl_fixture.h"
#include "engine/render/portrait.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace ombrel::content {
namespace {

std::vector<std::string> CatalogueIds() {
    std::ifstream in(std::filesystem::path(OMBREL_ASSET_DIR) / "game" / "units.json");
    std::stringstream text;
    text << in.rdbuf();
    const io::JsonDocument doc = io::JsonDocument::Parse(text.str(), "units.json");
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < doc.Root().Size(); ++i)
        ids.push_back(doc.Root().At(i).Get("ID").String());
    return ids;
}

TEST(UnitModels, EveryCardHasADrivableModelOfItsOwn) {
    render::ModelLibrary models(std::filesystem::path(OMBREL_ASSET_DIR) / "models");
    const std::vector<std::string> ids = CatalogueIds();
    ASSERT_FALSE(ids.empty());
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        const render::Model& model = models.Get("units/" + id);
        for (const char* node : {"torso", "gun", "muzzle"})
            EXPECT_TRUE(model.data.NodeIndex(node)) << node;
    }
}

TEST(UnitModels, PortraitsGoOnAContactSheet) {
    const auto folder = testing::ScreenshotFolder();
    if (!folder) GTEST_SKIP() << "no screenshot folder given";
    render::Window& window = testing::TestWindow();
    render::TextureAtlas atlas;
    render::Renderer3D renderer3D(atlas);
    render::Renderer2D renderer2D(atlas);
    render::ModelLibrary models(std::filesystem::path(OMBREL_ASSET_DIR) / "models");
    const std::vector<std::string> ids = CatalogueIds();
    constexpr int kColumns = 10, kW = 120, kH = 150;
    const int rows = (static_cast<int>(ids.size()) + kColumns - 1) / kColumns;
    // Own cards over the usual backdrop, rival ones in red over a darker one, side by side.
    render::PortraitStyle rival;
    rival.team = render::Color::FromHex("#FF4B4B").value();
    rival.backdropTop = render::Color::FromHex("#5A2F4A").value();
    rival.backdropBottom = render::Color::FromHex("#24142A").value();
    for (const auto& [style, file] : {std::pair{render::PortraitStyle{}, "unit_portraits.png"},
                                      std::pair{rival, "unit_portraits_rival.png"}}) {
        std::vector<std::unique_ptr<render::RenderTarget>> portraits;
        for (const std::string& id : ids)
            portraits.push_back(
                render::RenderPortrait(renderer3D, renderer2D, models.Get("units/" + id), {kW, kH}, style));
        const glm::ivec2 size{kColumns * (kW + 6) + 6, rows * (kH + 6) + 6};
        render::RenderTarget sheet(size, false);
        sheet.Bind();
        glClearColor(0.05f, 0.09f, 0.19f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        render::DrawList list;
        for (std::size_t i = 0; i < portraits.size(); ++i) {
            const float x = 6.0f + static_cast<float>((static_cast<int>(i) % kColumns) * (kW + 6));
            // The sheet is read bottom row first, so the first card is drawn at the bottom to end up on top.
            const float y = 6.0f + static_cast<float>((rows - 1 - static_cast<int>(i) / kColumns) * (kH + 6));
            list.TextureImage(portraits[i]->Texture(), {x, y, kW, kH});
        }
        renderer2D.Draw(list, size, {{0, 0}, size});
        sheet.Read().SavePng(*folder / file);
    }
    render::RenderTarget::BindWindow(window.DrawableSize());
}

}  // namespace
}  // namespace ombrel::content
