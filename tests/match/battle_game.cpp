/*
 * Builds a battle client around test data and steps it by hand. The constructor fills the
 * catalogue, player and configuration, publishes them through the shared BattleServices, registers
 * the components and then creates the launcher, which starts battles from there. Frames moves the
 * clock and the runtime together; RunUntil and the constructor advance time through it. The
 * destructor takes the shared pointers back, since they lead to members of this object.
 */
#include "battle_game.h"

#include "battleview/battleview_components.h"
#include "battleview/hud/hud_components.h"
#include "core/io/json_value.h"
#include "engine/assets.h"
#include "engine/render/camera_view.h"
#include "engine/render/render_components.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_library.h"
#include "match/battle_runner.h"
#include "match/battle_services.h"
#include "match/match_components.h"
#include "match/match_launcher.h"
#include "meta/progression/progression_components.h"
#include "script.h"
#include "test_catalogue.h"

#include <sstream>

namespace ombrel::match::testing {

BattleGame::BattleGame(int tutorialStep, std::vector<std::string> deck)
    : graphics_(engine::Assets::Root()),
      texts_(engine::Assets::Root() / "texts", std::nullopt),
      deck_(std::move(deck)) {
    // Installs a pointer to a member, which stays in place until the destructor installs null.
    engine::Localization::Install(&texts_);
    ui::UiServices services;
    services.text = &measure_;
    services.sprites = &catalogue_;
    services.findText = [this](std::string_view term) { return texts_.Find(term); };
    interface_ = std::make_unique<ui::Interface>(
        runtime_, ui::LayoutLibrary::Create(engine::Assets::Root() / "ui", services));
    hud_ = std::make_unique<TestHud>(*interface_, services);
    runtime_.Input().SetScreenSize(kScreen);
    // Nothing is drawn, but every shown canvas is laid out each frame as drawing would.
    runtime_.drawStage.Add(life_, [this] {
        for (ui::Canvas* canvas : interface_->Events().Canvases()) {
            if (canvas->ActiveInHierarchy()) canvas->LayoutTree();
        }
    });

    const io::JsonDocument units = io::JsonDocument::Parse(kTestUnits, "test units");
    std::vector<io::JsonIn> list;
    for (std::size_t i = 0; i < units.Root().Size(); ++i)
        list.push_back(units.Root().At(i));
    // The list was read out of the local document, which stays in scope until the catalogue has
    // been filled.
    units_.InitUnitsData(list);

    auto info = std::make_shared<protocol::PlayerInfo>();
    info->PlayerID = "p1a2b3c4";
    info->NickName = "Rook";
    info->Level = 1;
    info->TutorialStep = tutorialStep;
    player_.playerInfo = info;
    auto owned = std::make_shared<protocol::PlayerUnits>();
    protocol::PlayerDeck active;
    active.DeckID = "0";
    // The parameter was moved into the member, so only deck_ still holds the cards. The display
    // deals from the same list.
    active.DeckUnits = deck_;
    active.TopTurret = "blaster_t";
    active.BotTurret = "rapidf_t";
    owned->Decks.push_back(active);
    // Needs the filled catalogue: each unit in it becomes an unlocked card at level 1, whether or
    // not the deck uses it.
    for (const auto& unit : units_.UnitsData()) {
        protocol::PlayerUnitData card;
        card.UnitID = unit.ID;
        card.UnitLevel = 1;
        owned->UnlockedUnits.push_back(card);
    }
    player_.playerUnits = owned;

    // The tests change these values through Meta() after construction and before they start a
    // battle.
    auto config = std::make_shared<protocol::GeneralGameConfigData>();
    config->MatchTimeSeconds = 90;
    config->DoubleEnergyTimeSeconds = 60;
    config->OvertimeSeconds = 30;
    config->StandardEnergyRegenTime = 1.0f;
    config->MovementSpeedMultiplier = 1.0f;
    config->AttackSpeedMultiplier = 1.0f;
    config->OvertimeMovementSpeedMultiplier = 1.5f;
    config->OvertimeAttackSpeedMultiplier = 1.5f;
    config->OvertimeRegenMultiplier = 2.0f;
    config->InitialEnergy = 5;
    config->MinBattleSearchTime = 4;
    config->MaxBattleSearchTime = 6;
    config->BotSpawnTimeMin = 2.0f;
    config->BotSpawnTimeMax = 4.0f;
    config->BotSwitchTimeMin = 6.0f;
    config->BotSwitchTimeMax = 9.0f;
    // High enough that this player meets the scripted bot; tests that want the agent set it to 0.
    config->RankingTriggerAI = 1000;
    meta_.GeneralGameConfig = config;
    meta_.MaxUnitLevel = 13;

    BattleServices& battle = BattleServices::Current();
    // The reference leads to the shared services, so this empties them first and no pointer set
    // earlier survives in a field not filled below.
    battle = BattleServices{};
    battle.player = &player_;
    battle.meta = &meta_;
    battle.units = &units_;
    battle.session = &session_;
    battle.graphics = &graphics_;
    battle.hud = hud_.get();
    battle.analytics = &analytics_;

    engine::World& world = runtime_.GetWorld();
    // Component types are registered before the launcher is created and before an arena loads.
    render::RegisterRenderComponents(world.Types(), graphics_);
    RegisterMatchComponents(world.Types());
    // The arenas carry the board's views and the HUD too; this display stands in for the HUD.
    battleview::RegisterBattleViewComponents(world.Types());
    battleview::hud::RegisterHudComponents(world.Types());
    // And the mission counter that shows its banners over the battle.
    progression::RegisterProgressionComponents(world.Types());
    // The hand is dealt when a battle scene is in place, as the display does.
    world.sceneLoaded.Add(life_, [this](engine::Scene& scene) {
        // "Arena5" gets a hand, "Launcher" does not.
        if (scene.Name().starts_with("Arena")) hud_->Deal(deck_, World());
    });
    world.CreateScene("Launcher");
    launcher_ = &world.Create("MatchLauncher").Add<MatchLauncher>();
    Frames(1);
}

BattleGame::~BattleGame() {
    // The runner stops first, while the world and the services still exist. The world is cleared
    // next, and only then are the services emptied. Members are destroyed after this body, so a
    // pointer left in the services or in Localization would outlive what it points to.
    BattleRunner::Instance().Shutdown();
    runtime_.GetWorld().Clear();
    BattleServices::Current() = BattleServices{};
    engine::Localization::Install(nullptr);
}

drive::DrivenGame BattleGame::Driven() {
    return drive::DrivenGame{runtime_, clock_, *interface_, nullptr};
}

// Each call makes a new driver, and its output goes to a local stream that is dropped.
void BattleGame::Play(const std::string& script, const std::string& name) {
    std::istringstream in(script);
    std::ostringstream out;
    drive::Driver driver(Driven(), out, name);
    driver.Run(drive::ReadScript(in, name));
}

void BattleGame::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        // One sixtieth of a second, rounded to whole microseconds. The clock moves first, so the
        // frame runs at the new time.
        clock_.Advance(std::chrono::microseconds(16667));
        runtime_.Frame();
    }
}

bool BattleGame::RunUntil(const std::function<bool()>& done, double seconds) {
    // The limit is cut to whole frames: 0.5 seconds allows 30, and anything under a sixtieth
    // allows none.
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
        if (done()) return true;
        Frames(1);
    }
    // Checks once more, because the last frame may have been the one that brought it about.
    return done();
}

// Needs a scene with a "Main Camera" that carries a CameraView. Viewport fractions are scaled to
// pixels, so (0.5, 0.5) becomes (640, 360).
glm::vec2 BattleGame::ScreenPointOf(glm::vec3 world) {
    const engine::SceneObject* camera = World().Find("Main Camera");
    const glm::vec3 v = camera->Get<render::CameraView>()->WorldToViewport(world, kScreen);
    return {v.x * static_cast<float>(kScreen.x), v.y * static_cast<float>(kScreen.y)};
}

}  // namespace ombrel::match::testing
