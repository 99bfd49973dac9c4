// The unit viewer pages through the shipped catalogue with the card's name above the stage; it
// runs on the HUD's interface, which gives it fonts and texts.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "battleview/battle_context.h"
#include "battleview/battleview_components.h"
#include "battleview/tools/unit_visor.h"
#include "core/io/json_value.h"
#include "data/unit_db.h"
#include "engine/assets.h"
#include "engine/render/graphics.h"
#include "engine/render/render_components.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "hud_fixture.h"
#include "meta/cards/card_look.h"

namespace ombrel::battleview::hud::testing {
namespace {

TEST(UnitVisor, PagesRoundTheCatalogueSkippingTriggersAndNamesTheCardShown) {
    // The views' graphics outlive the fixture's world, whose teardown takes the views off it.
    engine::Assets::SetRoot(OMBREL_ASSET_DIR);
    render::Graphics graphics{OMBREL_ASSET_DIR};
    HudFixture game;
    engine::World& world = game.Runtime().GetWorld();
    RegisterBattleViewComponents(world.Types());
    render::RegisterRenderComponents(world.Types(), graphics);
    data::UnitDB units;
    std::ifstream file(std::string(OMBREL_ASSET_DIR) + "/game/units.json");
    std::stringstream text;
    text << file.rdbuf();
    auto doc = io::JsonDocument::Parse(text.str(), "units");
    std::vector<io::JsonIn> list;
    for (std::size_t i = 0; i < doc.Root().Size(); ++i)
        list.push_back(doc.Root().At(i));
    units.InitUnitsData(list);
    std::vector<std::string> shown;  // the cards the viewer may show, in catalogue order
    bool triggers = false;
    for (const auto& unit : units.UnitsData()) {
        if (unit.TypeEnum == protocol::E_UnitType::TRIGGER)
            triggers = true;
        else
            shown.push_back(unit.ID);
    }
    ASSERT_TRUE(triggers) << "the catalogue has no trigger unit to skip";
    BattleContext& context = BattleContext::Current();
    const BattleContext saved = context;
    context = BattleContext{};
    context.units = &units;

    auto& visor = world.Create("UnitVisor").Add<UnitVisor>();
    auto expect = [&](std::size_t at) {
        ASSERT_EQ(visor.ShownUnitId(), shown[at]);
        EXPECT_EQ(visor.ShownName(), cards::CardName(*context.FindUnit(shown[at])));
        EXPECT_FALSE(visor.ShownName().empty());
        ASSERT_EQ(visor.Instances().size(), 1u);
        EXPECT_FLOAT_EQ(visor.Instances().front()->LocalScale().x, UnitVisor::kStageScale);
    };
    expect(0);
    visor.SwitchUnit(false);
    expect(shown.size() - 1);
    for (std::size_t step = 0; step < shown.size(); ++step) {
        visor.SwitchUnit(true);
        expect(step);
    }
    world.Clear();
    context = saved;
}

}  // namespace
}  // namespace ombrel::battleview::hud::testing
