/*
 * Supplies what a view test needs besides the simulation runner. The catalogue is loaded once per
 * process and shared; Play turns a seed into a stream of commands drawn from its cards; Stage
 * builds a scene and points the current BattleContext at that catalogue and at its own graphics. A
 * test binds its runner to Updater(), sends the commands and advances the runner itself, then
 * calls Frame() so the views catch up. Frame() does not advance the runner.
 */
#pragma once
// A battle scene for the view tests: a world on its own clock with the view updater, the event
// handlers, the effect pool and a camera; the card catalogue read from the shipped units; and a
// battle of those cards, played through a runner the test chooses.

#include <chrono>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "battleview/battle_context.h"
#include "battleview/battleview_components.h"
#include "battleview/camera/gameplay_camera.h"
#include "battleview/fx/game_fx_manager.h"
#include "battleview/views/entity_view_updater.h"
#include "battleview/views/skills_event_handler.h"
#include "battleview/views/units_event_handler.h"
#include "board_painter.h"
#include "core/clock.h"
#include "core/io/json_value.h"
#include "data/session_persistent_data.h"
#include "data/unit_db.h"
#include "engine/assets.h"
#include "engine/render/camera_view.h"
#include "engine/render/graphics.h"
#include "engine/render/render_components.h"
#include "engine/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "lockstep/asset_database.h"
#include "sim/assets/lane_graph_loader.h"
#include "sim/commands.h"
#include "sim/runtime_config.h"

namespace ombrel::battleview::testing {

using lockstep::FP;

// The catalogue and stores every test shares, read once.
struct Catalogue {
    data::UnitDB units;
    // Each Stage uses this same object, so a value a test sets here stays for the tests after it
    // unless it is put back. The Stage constructor resets only GAME_MODE.
    data::SessionPersistentData session;
    std::shared_ptr<lockstep::AssetDatabase> assets = std::make_shared<lockstep::AssetDatabase>();
    // IDs in catalogue order, and Play picks from them by index. Adding or reordering units
    // therefore changes the battle that a given seed plays.
    std::vector<std::string> troops, spells, turrets;

    Catalogue() {
        engine::Assets::SetRoot(OMBREL_ASSET_DIR);
        std::ifstream file(std::string(OMBREL_ASSET_DIR) + "/game/units.json");
        std::stringstream text;
        text << file.rdbuf();
        auto doc = io::JsonDocument::Parse(text.str(), "units");
        std::vector<io::JsonIn> list;
        for (std::size_t i = 0; i < doc.Root().Size(); ++i)
            list.push_back(doc.Root().At(i));
        units.InitUnitsData(list);
        static_cast<void>(
            sim::LoadLaneGraphFile(std::string(OMBREL_ASSET_DIR) + "/game/lane_graph.txt", *assets));
        // FillAssets() works from the units read above, and Load() comes last so that it covers
        // both the lane graph and the unit assets.
        static_cast<void>(units.FillAssets(*assets));
        static_cast<void>(assets->Load());
        for (const auto& unit : units.UnitsData()) {
            if (unit.EnergyCost <= 0) continue;  // special units are not dealt
            if (unit.TypeEnum == protocol::E_UnitType::TROOP) troops.push_back(unit.ID);
            if (unit.TypeEnum == protocol::E_UnitType::SPELL) spells.push_back(unit.ID);
            if (unit.TypeEnum == protocol::E_UnitType::TURRET) turrets.push_back(unit.ID);
        }
    }

    static Catalogue& Shared() {
        // Built on the first call and kept until the process ends, so references and pointers into
        // it outlive every Stage.
        static Catalogue catalogue;
        return catalogue;
    }
};

inline sim::RuntimeConfig Config(std::int32_t seed, std::int32_t matchSeconds = 30,
                                 const char* mode = "ONLINE") {
    sim::RuntimeConfig c;
    c.Seed = seed;
    c.Map = "MapNodes";
    c.gameMode = mode;
    c.initialEnergy = 10;
    c.matchTime = matchSeconds;
    // Whole seconds, multiplied before dividing: 30 gives 20 here and 10 for overTimeTime, while
    // 50 gives 33 and 16.
    c.doubleElixirTime = matchSeconds * 2 / 3;
    c.overTimeTime = matchSeconds / 3;
    c.k_energyRegenTime = FP::FromDouble(0.4);
    c.MovementSpeedMultiplier = FP::FromInt(1);
    c.AttackSpeedMultiplier = FP::FromInt(1);
    c.OvertimeMovementSpeedMultiplier = FP::FromDouble(1.5);
    c.OvertimeAttackSpeedMultiplier = FP::FromDouble(1.5);
    c.OvertimeEnergyRegenMultiplier = FP::FromInt(3);
    c.OvertimeDisableTurrets = true;
    c.maxUnitLevel = 9;
    return c;
}

// Ordinary play for one side: troops spawned at the base or dropped in the own half, spells on
// the rival's half, turrets on the own spots.
class Play {
public:
    // About one call in every_ yields a command, so a smaller number makes a busier battle.
    explicit Play(std::uint32_t seed, int every = 20) : random_(seed), every_(every) {}

    std::unique_ptr<lockstep::Command> Next(int player) {
        const Catalogue& c = Catalogue::Shared();
        // Null means no move this time, so callers must test the result. Past this line troops is
        // known to hold something, which the picks below rely on.
        if (Pick(every_) != 0 || c.troops.empty()) return nullptr;
        // Rolls 0 to 3 spawn a troop at the base, 4 to 6 drop a troop, 7 drops a spell, and 8 and
        // 9 build a turret. Without turrets, 8 and 9 drop a spell as 7 does; without spells, those
        // drops become troops.
        const int roll = Pick(10);
        if (roll < 4) {
            auto command = std::make_unique<sim::CommandSpawnUnit>();
            command->unitID = c.troops[static_cast<std::size_t>(Pick(static_cast<int>(c.troops.size())))];
            // Levels run from 1 to 5, within the maxUnitLevel of 9 that Config() sets.
            command->unitLevel = 1 + Pick(5);
            return command;
        }
        if (roll < 8 || c.turrets.empty()) {
            auto command = std::make_unique<sim::CommandDropUnit>();
            const bool spell = roll >= 7 && !c.spells.empty();
            const auto& ids = spell ? c.spells : c.troops;
            command->unitID = ids[static_cast<std::size_t>(Pick(static_cast<int>(ids.size())))];
            command->unitLevel = 1 + Pick(5);
            // Player 0 holds the negative X half. Its troops get -1 and its spells 1; for player 1
            // both signs turn round.
            const int side = (player == 0) != spell ? -1 : 1;
            // X lands 2 to 13 units from the middle line, so a drop is never on it, and Y lands
            // between -8 and 8.
            command->DropPositionX = FP::FromInt(side * (2 + Pick(12)));
            command->DropPositionY = FP::FromInt(Pick(17) - 8);
            return command;
        }
        auto command = std::make_unique<sim::CommandSpawnTurret>();
        command->unitID = c.turrets[static_cast<std::size_t>(Pick(static_cast<int>(c.turrets.size())))];
        command->unitLevel = 1 + Pick(5);
        const bool top = Pick(2) == 0;
        command->turretLocEnum = player == 0
                                     ? (top ? sim::E_TurretLoc::LOCAL_TOP : sim::E_TurretLoc::LOCAL_BOT)
                                     : (top ? sim::E_TurretLoc::RIVAL_TOP : sim::E_TurretLoc::RIVAL_BOT);
        return command;
    }

private:
    // n must be above zero, which is why Next() rules out empty lists first. Taking the remainder
    // of the generator's output gives the same battle for a seed with every standard library,
    // which uniform_int_distribution does not promise.
    int Pick(int n) { return static_cast<int>(random_() % static_cast<std::uint32_t>(n)); }
    std::mt19937 random_;
    int every_;
};

// One device's battle scene.
class Stage {
public:
    Stage() : catalogue_(Catalogue::Shared()), runtime_(clock_) {
        BattleContext& context = BattleContext::Current();
        context.units = &catalogue_.units;
        context.session = &catalogue_.session;
        context.graphics = &graphics_;
        catalogue_.session.GAME_MODE = protocol::E_GameMode::ONLINE;
        engine::World& world = World();
        // Component types are registered before the scene and its objects are made, and the
        // context above is filled before any component is added.
        RegisterBattleViewComponents(world.Types());
        render::RegisterRenderComponents(world.Types(), graphics_);
        world.CreateScene("Arena");
        engine::SceneObject& camera = world.Create("Main Camera");
        camera.Add<render::CameraView>(graphics_);
        camera.Add<CameraHandler>();
        gameplayCamera_ = &camera.Add<GameplayCamera>();
        engine::SceneObject& battle = world.Create("Battle");
        updater_ = &battle.Add<EntityViewUpdater>();
        units_ = &battle.Add<UnitsEventHandler>();
        skills_ = &battle.Add<SkillsEventHandler>();
        battle.Add<GameFXManager>();
    }

    // A flat stand-in board under the views, for pictures and benchmarks.
    void AddBoard() { World().Create("Board").Add<BoardPainter>(); }

    // Each frame starts without the last one's pieces, drawn or not, as in the game.
    void Frame(float seconds = 1.0f / 60.0f) {
        // The scene's clock moves only here, so its time is a count of frames: 60 default calls
        // make one second, however long the test really takes.
        clock_.AdvanceSeconds(seconds);
        // This has to come before the runtime's frame, as components such as BoardPainter draw
        // into the frame effects during it; clearing afterwards would wipe the new picture.
        graphics_.DropFrameEffects();
        runtime_.Frame();
    }

    engine::World& World() { return runtime_.GetWorld(); }
    render::Graphics& Graphics() { return graphics_; }
    EntityViewUpdater& Updater() { return *updater_; }
    UnitsEventHandler& Units() { return *units_; }
    SkillsEventHandler& Skills() { return *skills_; }
    GameplayCamera& Camera() { return *gameplayCamera_; }
    Catalogue& Cards() { return catalogue_; }

private:
    Catalogue& catalogue_;
    // The order of these members matters: runtime_ is built from clock_, and its world holds
    // components that were given graphics_, so both are declared first and destroyed after it.
    ManualClock clock_;
    render::Graphics graphics_{OMBREL_ASSET_DIR};
    engine::Runtime runtime_;
    // These point at components that belong to the world in runtime_; Stage does not delete them.
    EntityViewUpdater* updater_ = nullptr;
    UnitsEventHandler* units_ = nullptr;
    SkillsEventHandler* skills_ = nullptr;
    GameplayCamera* gameplayCamera_ = nullptr;
};

}  // namespace ombrel::battleview::testing
