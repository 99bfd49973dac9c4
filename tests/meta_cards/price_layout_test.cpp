// Every price in the menus, laid out with the real fonts: the currency's icon beside the amount,
// neither running into the other, both inside the button, the pair in the middle of its box; and
// the glints that sweep the menus' rounded buttons, drawn, staying on them.

#include "engine/gl_fixture.h"
#include "engine/render/interface_painter.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer_2d.h"
#include "engine/render/sprite_catalogue.h"
#include "engine/render/sprite_library.h"
#include "engine/render/texture_atlas.h"
#include "engine/text/font_library.h"
#include "engine/text/font_measure.h"
#include "engine/text/glyph_cache.h"
#include "engine/text/typesetter.h"
#include "engine/ui/button_shine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_library.h"
#include "meta/cards/price_tag.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ombrel::cards {
namespace {

using protocol::E_Currencies;

const std::filesystem::path kAssets = OMBREL_ASSET_DIR;

struct PriceCase {
    const char* file;
    const char* templ;  // a row the screen makes at run time, or null for one in the canvas
    const char* scope;  // the tile or row holding the price, or null
    const char* price;
    const char* face;  // what the price must stay inside: its button, pill or own box
    E_Currencies currency;
    std::int64_t amount;
    const char* text = nullptr;  // a store price in money, shown without an icon
};

// The widest amount each place can be asked to show.
const PriceCase kPrices[] = {
    {"cards/shop.xml", nullptr, "ShopItem0", "TilePriceTag", "TilePrice", E_Currencies::SOFT_CURRENCY,
     250000},
    {"cards/shop.xml", nullptr, "ShopItem1", "TilePriceTag", "TilePrice", E_Currencies::HARD_CURRENCY, 9999},
    {"cards/shop.xml", nullptr, "GoldPack3", "PackPriceTag", "PackPrice", E_Currencies::HARD_CURRENCY, 9999},
    {"cards/shop.xml", nullptr, "CorePack5", "PackPriceTag", "PackPrice", E_Currencies::NONE, 0, "109,99 €"},
    {"cards/shop.xml", nullptr, "SuperMagicalChest", "ChestPriceTag", "ChestTilePrice",
     E_Currencies::HARD_CURRENCY, 9999},
    {"cards/shop_popups.xml", nullptr, nullptr, "PopUpCost", "PopUpAccept", E_Currencies::SOFT_CURRENCY,
     250000},
    {"cards/chest_popup.xml", nullptr, nullptr, "OpenCostGroup", "ChestPopupButton",
     E_Currencies::HARD_CURRENCY, 9999},
    {"cards/chest_bar.xml", nullptr, "ChestSlot0", "OpenCostPrice", "OpenCostPill",
     E_Currencies::HARD_CURRENCY, 9999},
    {"cards/unit_info.xml", nullptr, nullptr, "InfoUpgradePrice", "InfoUpgradeButton",
     E_Currencies::SOFT_CURRENCY, 100000},
    {"cards/level_up.xml", nullptr, nullptr, "CoinCanvasGroup", "CoinCanvasGroup",
     E_Currencies::SOFT_CURRENCY, 99999},
    {"cards/level_up.xml", nullptr, nullptr, "CoreCanvasGroup", "CoreCanvasGroup",
     E_Currencies::HARD_CURRENCY, 9999},
    {"progression/season_pass.xml", nullptr, nullptr, "SkipCost", "UnlockSeasonStepButton",
     E_Currencies::HARD_CURRENCY, 9999},
    {"progression/season_pass.xml", nullptr, nullptr, "PopupCost", "EnablePassPoupButton",
     E_Currencies::HARD_CURRENCY, 9999},
    {"progression/events.xml", nullptr, nullptr, "RetryCost", "RetryButton", E_Currencies::HARD_CURRENCY,
     9999},
    {"progression/hordes.xml", "SpecialUnitCard", nullptr, "CorePrice", "CoreButton",
     E_Currencies::HARD_CURRENCY, 9999},
    {"progression/quests.xml", "QuestRow", nullptr, "NewCost", "NewButton", E_Currencies::HARD_CURRENCY,
     9999},
    {"shell/messaging.xml", nullptr, nullptr, "PopUpAcceptContainer", "AcceptButton",
     E_Currencies::HARD_CURRENCY, 9999},
    {"social/squad.xml", nullptr, nullptr, "createCostContainer", "createCostContainer",
     E_Currencies::SOFT_CURRENCY, 99999},
};

bool Overlap(const ui::Rect& a, const ui::Rect& b) {
    constexpr float kTouch = 0.5f;  // sharing an edge is not running into each other
    return a.min.x + kTouch < b.max.x && b.min.x + kTouch < a.max.x && a.min.y + kTouch < b.max.y &&
           b.min.y + kTouch < a.max.y;
}

bool Inside(const ui::Rect& inner, const ui::Rect& outer) {
    constexpr float kSlack = 0.5f;
    return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
           inner.max.x <= outer.max.x + kSlack && inner.max.y <= outer.max.y + kSlack;
}

// Where the amount's letters lie on the canvas (their line boxes, not the label's box).
std::optional<ui::Rect> InkOf(const ui::Label& label) {
    std::optional<ui::Rect> ink;
    for (const ui::GlyphRun& run : label.Laid().runs) {
        const ui::Rect local{{run.origin.x, run.origin.y - run.height},
                             {run.origin.x + run.width, run.origin.y}};
        const ui::Rect r = label.ToCanvas().Bounds(local);
        ink = ink ? ui::Rect{glm::min(ink->min, r.min), glm::max(ink->max, r.max)} : r;
    }
    return ink;
}

void ShowAll(ui::Widget* w) {
    for (; w; w = w->Parent())
        w->SetActive(true);
}

class PriceLayout : public ::testing::Test {
protected:
    render::Window& window = ombrel::testing::TestWindow();
    render::TextureAtlas atlas;
    render::SpriteLibrary sprites{kAssets / "sprites", atlas};
    text::FontLibrary fonts;
    text::Typesetter typesetter{fonts};
    text::FontMeasure measure{typesetter};
    render::SpriteCatalogue catalogue{sprites};
    std::shared_ptr<ui::LayoutLibrary> library =
        ui::LayoutLibrary::Create(kAssets / "ui", {&measure, &catalogue, nullptr, {}});
};

TEST_F(PriceLayout, EveryPriceSitsBesideItsIconInsideItsButton) {
    for (const glm::vec2 screen : {glm::vec2(1920, 1080), glm::vec2(1024, 768), glm::vec2(1680, 720)}) {
        for (const PriceCase& c : kPrices) {
            const std::string what = std::string(c.file) + " " + c.price + " at " +
                                     std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y));
            ui::Layout layout = library->Load(c.file);
            ui::Widget* holder = &layout.Root();
            if (c.templ) holder = &layout.Root().Add(layout.Instantiate(c.templ));
            if (c.scope) holder = holder->Find(c.scope);
            ASSERT_NE(holder, nullptr) << what;
            ui::Widget* price = holder->Find(c.price);
            ui::Widget* face = holder->Find(c.face);
            ASSERT_TRUE(price && face) << what;
            ShowAll(price);
            if (c.text)
                ShowPriceText(*price, c.text);
            else
                ShowPrice(*price, c.currency, c.amount);
            layout.Root().SetScreenSize(screen);
            layout.Root().Update(0);
            layout.Root().Update(0);

            const PriceParts parts = PriceOf(*price);
            const std::optional<ui::Rect> ink = InkOf(parts.amount);
            ASSERT_TRUE(ink) << what << ": the amount shows nothing";
            EXPECT_FALSE(parts.amount.Laid().truncated) << what << ": " << parts.amount.Text();
            EXPECT_GE(parts.amount.Laid().size, 24.0f) << what;
            const ui::Rect button = face->CanvasBounds();
            EXPECT_TRUE(Inside(*ink, button)) << what << ": the amount leaves its button";
            ui::Rect pair = *ink;
            if (!c.text) {
                const ui::Rect icon = parts.icon.CanvasBounds();
                EXPECT_FALSE(Overlap(icon, *ink)) << what << ": the icon runs into the amount";
                EXPECT_TRUE(Inside(icon, button)) << what << ": the icon leaves its button";
                pair = {glm::min(icon.min, ink->min), glm::max(icon.max, ink->max)};
            } else {
                EXPECT_FALSE(parts.icon.ActiveInHierarchy()) << what << ": a store price has no gem";
            }
            EXPECT_NEAR(pair.Center().x, price->CanvasBounds().Center().x, 2.0f)
                << what << ": the pair is off the middle";
        }
    }
}

TEST_F(PriceLayout, APriceShowsItsCurrencyAndRedWhenThePlayerHoldsLess) {
    ui::Layout layout = library->Load("cards/shop_popups.xml");
    ui::Widget& price = layout.Get<ui::Widget>("PopUpCost");
    const PriceParts parts = PriceOf(price);
    ShowPrice(price, E_Currencies::SOFT_CURRENCY, 1250, 1249);
    EXPECT_EQ(parts.icon.sprite, "currency/gold");
    EXPECT_EQ(parts.amount.Text(), "1 250");
    EXPECT_EQ(parts.amount.color, kPriceShort);
    ShowPrice(price, E_Currencies::HARD_CURRENCY, 60, 60);
    EXPECT_EQ(parts.icon.sprite, "currency/cores");
    EXPECT_EQ(parts.amount.color, glm::vec4(1.0f));
    ShowPriceText(price, "4,99 €");
    EXPECT_FALSE(parts.icon.Active());
    ShowPrice(price, E_Currencies::HARD_CURRENCY, 60);
    EXPECT_TRUE(parts.icon.Active()) << "a price in gems after one in money shows its gem again";

    // A widget that is no price says so by name rather than filling something else.
    ui::Widget& title = layout.Get<ui::Widget>("PopUpTitle");
    EXPECT_THROW(
        {
            try {
                ShowPrice(title, E_Currencies::HARD_CURRENCY, 1);
            } catch (const ui::LayoutError& e) {
                EXPECT_NE(std::string(e.what()).find("PopUpTitle"), std::string::npos);
                throw;
            }
        },
        ui::LayoutError);
}

// A glinting button of the menus: the widget lifted out onto a bare canvas to draw it alone (the
// button or a box round it that paints nothing) and the button itself.
struct GlintCase {
    const char* file;
    const char* templ;  // a row the screen makes at run time, or null for one in the canvas
    const char* lifted;
    const char* button;
};

const GlintCase kGlints[] = {
    {"cards/shop.xml", "OfferSlot", "PricePanel", "PricePanel"},
    {"shell/menus.xml", nullptr, "BattleButtonRect", "BtnBattle"},
    {"cards/deck_page.xml", "DeckCard", "CardSelectedButtons", "InfoButton"},
    {"cards/unit_info.xml", nullptr, "InfoUpgradeButton", "InfoUpgradeButton"},
};

// Each glinting button, drawn alone with its glints at each step of the sweep: every pixel the
// light touches is one the button itself covers, none in the clear corners round its rounded ends
// or in its shadow, and the light still travels right to the ends of the button's face.
TEST_F(PriceLayout, EveryGlintStaysOnItsRoundedButtonAndReachesItsEnds) {
    const glm::ivec2 screen{1920, 1080};
    render::Renderer2D renderer(atlas);
    text::GlyphCache glyphs(fonts, atlas);
    auto level = [](render::Color c) { return std::max({c.r, c.g, c.b}); };
    for (const GlintCase& c : kGlints) {
        const std::string what = std::string(c.file) + " " + c.button;
        SCOPED_TRACE(what);
        ui::Layout layout = library->Load(c.file);
        ui::Canvas& canvas = layout.Root();
        ui::Widget* scope = c.templ ? &canvas.Add(layout.Instantiate(c.templ)) : &canvas;
        ui::Widget* lifted = scope->Find(c.lifted);
        ASSERT_NE(lifted, nullptr);
        ui::Widget* button = lifted->Name() == c.button ? lifted : lifted->Find(c.button);
        ASSERT_NE(button, nullptr);
        lifted->SetParent(canvas);
        for (const auto& child : canvas.Children())
            child->SetActive(child.get() == lifted);
        // Between the lifted box and the button, only the way down to the button shows.
        for (ui::Widget* w = button; w != lifted; w = w->Parent()) {
            for (const auto& sibling : w->Parent()->Children())
                sibling->SetActive(sibling.get() == w);
        }
        ShowAll(button);
        std::vector<ui::Widget*> glints;
        std::vector<ui::ButtonShine*> shines;
        button->Visit([&](ui::Widget& w) {
            if (auto* shine = ui::FindBehaviour<ui::ButtonShine>(w)) {
                glints.push_back(&w);
                shines.push_back(shine);
            }
        });
        ASSERT_FALSE(glints.empty());
        canvas.SetScreenSize(glm::vec2(screen));

        auto draw = [&] {
            canvas.Update(0);
            canvas.LayoutTree();
            render::DrawList list;
            render::InterfacePainter painter(list, sprites, typesetter, glyphs);
            painter.SetPixelScale(canvas.Scale());
            canvas.Draw(painter);
            render::RenderTarget target(screen, false);
            target.Bind();
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            renderer.Draw(list, canvas.Extent(), {{0, 0}, screen});
            render::Image image = target.Read();
            render::RenderTarget::BindWindow(window.DrawableSize());
            return image;
        };

        for (ui::Widget* glint : glints)
            glint->SetActive(false);
        const render::Image bare = draw();
        for (ui::Widget* glint : glints)
            ShowAll(glint);
        const ui::Rect box = button->CanvasBounds();
        const int top = screen.y - static_cast<int>(box.max.y) - 2,
                  bottom = screen.y - static_cast<int>(box.min.y) + 2;
        const int left = static_cast<int>(box.min.x) - 2, right = static_cast<int>(box.max.x) + 2;
        int litLeft = screen.x, litRight = 0;
        for (int step = 0; step <= 20; ++step) {
            for (ui::ButtonShine* shine : shines)
                shine->SetFactor(static_cast<float>(step) / 20);
            const render::Image lit = draw();
            if (auto folder = ombrel::testing::ScreenshotFolder(); folder && step % 5 == 0)
                lit.SavePng(*folder /
                            ("glint_" + std::string(c.button) + "_" + std::to_string(step) + ".png"));
            int strays = 0;
            glm::ivec2 stray{0};
            for (int y = std::max(top, 0); y < std::min(bottom, screen.y); ++y) {
                for (int x = std::max(left, 0); x < std::min(right, screen.x); ++x) {
                    if (level(lit.At(x, y)) - level(bare.At(x, y)) < 0.03f) continue;
                    litLeft = std::min(litLeft, x);
                    litRight = std::max(litRight, x);
                    // Off the button the bare picture shows the black behind it (or a shadow hardly
                    // lighter than it).
                    if (level(bare.At(x, y)) < 0.06f && ++strays == 1) stray = {x, y};
                }
            }
            EXPECT_EQ(strays, 0) << "the glint lights " << strays << " pixels off the button at step " << step
                                 << ", the first at (" << stray.x << ", " << stray.y << ") of the button's ("
                                 << left + 2 << ".." << right - 2 << ", " << top + 2 << ".." << bottom - 2
                                 << ")";
        }
        // The face begins some 6 units in from each end; a glint kept off the rounded ends would
        // stop short by the radius, some 25 more.
        EXPECT_LT(litLeft, box.min.x + 14) << "the sweep starts at the button's left end";
        EXPECT_GT(litRight, box.max.x - 14) << "and reaches its right end";
    }
}

}  // namespace
}  // namespace ombrel::cards
