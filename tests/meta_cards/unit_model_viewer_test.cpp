// The information pop-up's stage: how a card's squad stands, that each showing replaces the last,
// and that a drag turns the squad and its dummy together.

#include "meta/cards/unit_model_viewer.h"
#include "battleview/battle_context.h"
#include "battleview/battleview_components.h"
#include "battleview/fx/game_fx_manager.h"
#include "core/clock.h"
#include "core/io/json_value.h"
#include "data/unit_db.h"
#include "engine/assets.h"
#include "engine/render/graphics.h"
#include "engine/render/render_components.h"
#include "engine/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <fstream>
#include <sstream>

namespace ombrel::cards::testing {
namespace {

// Two to five models fill fixed places in order: a front pair at x 1.5 and -1.5, then the rear at
// z -2, then a fifth in front at z 2. Three puts its odd model in the middle of the rear, where
// four needs a pair. Counts of 0, 1 and 6 give one place at the origin. The order of places is
// compared too.
TEST(UnitModelViewer, ASquadStandsInTwoRanksAndAnyOtherCountAlone) {
    const struct {
        std::int32_t models;
        std::vector<glm::vec3> places;
    } cases[] = {
        {1, {{0, 0, 0}}},
        {0, {{0, 0, 0}}},
        {6, {{0, 0, 0}}},
        {2, {{1.5f, 0, 0}, {-1.5f, 0, 0}}},
        {3, {{1.5f, 0, 0}, {-1.5f, 0, 0}, {0, 0, -2}}},
        {4, {{1.5f, 0, 0}, {-1.5f, 0, 0}, {1.5f, 0, -2}, {-1.5f, 0, -2}}},
        {5, {{1.5f, 0, 0}, {-1.5f, 0, 0}, {1.5f, 0, -2}, {-1.5f, 0, -2}, {0, 0, 2}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ModelPlaces(c.models), c.places) << c.models << " models";
}

// A menu world with the battle's views registered and the shipped catalogue, as the game has it.
class ViewerStage : public ::testing::Test {
protected:
    ViewerStage() : runtime_(clock_) {
        engine::Assets::SetRoot(OMBREL_ASSET_DIR);
        std::ifstream file(std::string(OMBREL_ASSET_DIR) + "/game/units.json");
        std::stringstream text;
        text << file.rdbuf();
        auto doc = io::JsonDocument::Parse(text.str(), "units");
        std::vector<io::JsonIn> list;
        for (std::size_t i = 0; i < doc.Root().Size(); ++i)
            list.push_back(doc.Root().At(i));
        units_.InitUnitsData(list);
        battleview::BattleContext& context = battleview::BattleContext::Current();
        // The context is copied before its pointers change, so that the destructor can put back
        // what stood there and leave nothing pointing into a dead fixture.
        saved_ = context;
        context.units = &units_;
        context.graphics = &graphics_;
        engine::World& world = runtime_.GetWorld();
        battleview::RegisterBattleViewComponents(world.Types());
        render::RegisterRenderComponents(world.Types(), graphics_);
        world.CreateScene("Menus");
        engine::SceneObject& visor = world.Create("UnitInfoVisor");
        visor.Add<battleview::GameFXManager>();
        world.Create("Stage", &visor);
        world.Create("FakeUnitPosition", &visor).SetLocalPosition({0, 0, 7});
        dummy_ = &world.Instantiate("views/Troop", &visor);
        dummy_->SetName("FakeUnit");
        // The dummy starts seven units along z from the middle, and the drag test relies on that
        // radius.
        dummy_->SetLocalPosition({0, 0, 7});
        viewer_ = &visor.Add<UnitModelViewer>();
        Frames(2);
    }
    ~ViewerStage() override { battleview::BattleContext::Current() = saved_; }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // The clock moves before the frame runs, so thirty frames make one second of game
            // time.
            clock_.AdvanceSeconds(1.0 / 30);
            runtime_.Frame();
        }
    }
    const protocol::UnitData& Unit(const std::string& id) { return units_.GetUnitData(id); }
    engine::SceneObject& Dummy() { return *dummy_; }

    // Members are built in this order and destroyed in reverse. The runtime takes the clock and
    // its world is registered with the graphics, so both must be declared before it.
    ManualClock clock_;
    data::UnitDB units_;
    render::Graphics graphics_{OMBREL_ASSET_DIR};
    engine::Runtime runtime_;
    battleview::BattleContext saved_;
    UnitModelViewer* viewer_ = nullptr;
    engine::SceneObject* dummy_ = nullptr;
};

TEST_F(ViewerStage, EachShowingReplacesTheLastSquadAndClosingEmptiesTheStage) {
    const auto& squad = Unit("AUTOMAGUN_U");
    // Guards the shipped catalogue's figure, since Model(2) below exists only for a squad of
    // three.
    ASSERT_EQ(squad.Amount, 3);
    viewer_->ShowUnit(squad);
    Frames(1);
    ASSERT_EQ(viewer_->ModelCount(), 3u);
    EXPECT_EQ(viewer_->Model(2)->LocalPosition(), glm::vec3(0, 0, -2));
    EXPECT_FLOAT_EQ(viewer_->Model(0)->LocalScale().x, squad.DemoScale);

    viewer_->ShowUnit(Unit("MAMMOTH_U"));
    Frames(1);
    EXPECT_EQ(viewer_->ModelCount(), 1u);
    EXPECT_FLOAT_EQ(viewer_->Model(0)->LocalScale().x, 0.8f) << "its own demonstration size";
    // Held by reference because, once the stage is empty, no model is left to reach it through.
    const engine::SceneObject& stage = *viewer_->Model(0)->Parent();
    // Counting children catches old models that left the viewer's list but still hang on the
    // stage.
    EXPECT_EQ(stage.ChildCount(), 1u) << "the squad before is gone";

    // A turret stands alone in the middle; a spell plays on the same stage.
    viewer_->ShowUnit(Unit("BLASTER_T"));
    Frames(1);
    ASSERT_EQ(viewer_->ModelCount(), 1u);
    EXPECT_EQ(viewer_->Model(0)->LocalPosition(), glm::vec3(0));
    viewer_->ShowUnit(Unit("FIREBALL_S"));
    // A second of play gives the spell time to put its copies on the stage before it is cleared.
    Frames(30);
    viewer_->ClearStage();
    Frames(2);
    EXPECT_EQ(viewer_->ModelCount(), 0u);
    EXPECT_EQ(stage.ChildCount(), 0u) << "a spell's fresh copies go with it";
    EXPECT_EQ(viewer_->Texture({400, 400}), 0u) << "nothing is drawn while the stage is empty";
}

TEST_F(ViewerStage, ADragTurnsTheSquadAndTheDummyAboutTheMiddleAndClosingBringsTheDummyHome) {
    viewer_->ShowUnit(Unit("SHOKERS_U"));
    Frames(1);
    ASSERT_EQ(viewer_->ModelCount(), 2u);
    const glm::vec3 before = viewer_->Model(0)->Position();
    viewer_->RotateUnitInVisor(90);
    const glm::vec3 first = viewer_->Model(0)->Position(), dummy = Dummy().Position();
    // A quarter turn at radius 1.5 moves the model about 2.12, whichever way it goes.
    EXPECT_GT(glm::length(first - before), 1.0f) << "it turned";
    EXPECT_NEAR(glm::length(first), 1.5f, 1e-4f);
    EXPECT_NEAR(glm::length(dummy), 7.0f, 1e-4f);
    // The dot product stays at 0 only if both turn by the same angle. Were the dummy left behind,
    // the model would lie along z and give 10.5 or -10.5.
    EXPECT_NEAR(glm::dot(first, dummy), glm::dot(before, glm::vec3(0, 0, 7)), 1e-3f)
        << "the squad still faces its dummy";
    EXPECT_NEAR(first.y, 0, 1e-5f);
    viewer_->RotateUnitInVisor(-90);
    EXPECT_NEAR(glm::length(viewer_->Model(0)->Position() - before), 0, 1e-4f);
    // Leaves the dummy turned, with z near 4.95, so that the check for 7 proves that clearing
    // resets the turn.
    viewer_->RotateUnitInVisor(45);
    viewer_->ClearStage();
    EXPECT_NEAR(Dummy().Position().z, 7, 1e-4f);
}

}  // namespace
}  // namespace ombrel::cards::testing
