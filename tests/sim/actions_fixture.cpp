/*
 * Builds a small, repeatable match and runs it tick by tick without a runner. The constructor
 * fills an asset database with a fixed board and the test's cards, loads it, and makes the match
 * context and its one frame from it; a refusal at any of these steps throws. A card is a function
 * that fills in a unit's data, built in layers so that the test's own values are written last.
 * StartMatch comes next, then Tick, which hands the commands to the systems in list order and
 * gathers the events they raised.
 */
#include "actions_fixture.h"

#include <algorithm>
#include <stdexcept>

#include "sim/systems/unit_factory.h"

namespace ombrel::sim::testing {

namespace {

// The local links are the way of player 0 and the rival links that of player 1, so one node serves
// both directions. Nodes that are not junctions keep the switch number -1. The vectors come by
// value, so their strings can be moved out.
std::unique_ptr<PathNodeAsset> Node(std::string guid, FPVector2 position, std::vector<std::string> local,
                                    std::vector<std::string> rival, std::int32_t switchId = -1) {
    auto node = std::make_unique<PathNodeAsset>(std::move(guid));
    node->Position = position;
    node->DirectableNodeID = switchId;
    for (auto& id : local)
        node->LocalChildNodesLinks.push_back({std::move(id)});
    for (auto& id : rival)
        node->RivalChildNodesLinks.push_back({std::move(id)});
    return node;
}

std::unique_ptr<TurretSpawnPointAsset> Spot(std::string guid, E_TurretLoc loc, FPVector2 position) {
    auto spot = std::make_unique<TurretSpawnPointAsset>(std::move(guid));
    spot->Location = loc;
    spot->Position = position;
    return spot;
}

// Player 0 walks from x = -12 to the right, player 1 from x = +12 to the left. Each side has a
// junction of its own (switch 0 for player 0, switch 5 for player 1) splitting into y = +6 and -6.
void AddBoard(lockstep::AssetDatabase& db) {
    // Throws on a refused asset, so a mistake in the board stops the test during set-up instead of
    // showing later as odd movement.
    const auto add = [&db](std::unique_ptr<lockstep::Asset> asset) {
        if (!db.Add(std::move(asset))) throw std::runtime_error("test asset refused");
    };
    // Player 0 follows local links: spawn, J0, TOP or BOT, J5, rival spawn. Player 1 takes the
    // rival links the other way. A spawn point has no links for the side that arrives there, which
    // ends the path.
    add(Node(MapNodesAsset::kLocalSpawnPoint, At(-12, 0), {"J0"}, {}));
    add(Node(MapNodesAsset::kRivalSpawnPoint, At(12, 0), {}, {"J5"}));
    // Only the side setting out has a choice here: player 0 finds two links at J0, while player 1,
    // coming through, finds the single one to the spawn point.
    add(Node("J0", At(-8, 0), {"TOP", "BOT"}, {MapNodesAsset::kLocalSpawnPoint}, 0));
    add(Node("J5", At(8, 0), {MapNodesAsset::kRivalSpawnPoint}, {"TOP", "BOT"}, 5));
    add(Node("TOP", At(0, 6), {"J5"}, {"J0"}));
    add(Node("BOT", At(0, -6), {"J5"}, {"J0"}));
    add(Spot("LocalTop", E_TurretLoc::LOCAL_TOP, At(-9, 4)));
    add(Spot("LocalBot", E_TurretLoc::LOCAL_BOT, At(-9, -4)));
    add(Spot("RivalTop", E_TurretLoc::RIVAL_TOP, At(9, 4)));
    add(Spot("RivalBot", E_TurretLoc::RIVAL_BOT, At(9, -4)));
    auto map = std::make_unique<MapNodesAsset>();
    // These ids repeat the nodes added above; a new node needs an entry in both places to be part
    // of the map.
    for (const char* id :
         {MapNodesAsset::kLocalSpawnPoint, MapNodesAsset::kRivalSpawnPoint, "J0", "J5", "TOP", "BOT"}) {
        map->PathNodesLinks.push_back({id});
    }
    for (const char* id : {"LocalTop", "LocalBot", "RivalTop", "RivalBot"})
        map->TurretSpawnPointLinks.push_back({id});
    map->Board = {At(-14, -10), At(14, 10)};
    // The halves meet at x = 0, and the left one, where player 0 starts, comes first.
    map->DropAreas = {BoardArea{At(-14, -10), At(0, 10)}, BoardArea{At(0, -10), At(14, 10)}};
    add(std::move(map));
}

// Returns a function that runs only when the battle is built, so `fill` is moved into it to live
// that long. The plain values are set first and `fill` runs after them, so whatever it writes
// wins. An empty std::function throws when called, hence the check.
UnitCard Card(std::string id, std::int32_t code, E_UnitType type, std::function<void(UnitDataAsset&)> fill) {
    return {std::move(id), [code, type, fill = std::move(fill)](UnitDataAsset& u) {
                u.Code = code;
                u.UnitType = type;
                u.EnergyCost = 3;
                u.HP = 100;
                u.MainDmg = 10;
                u.CollisionRange = Fx(0.5);
                u.Speed = Fx(1);
                u.DeployTime = Fx(1);
                u.AtckRange = Fx(2);
                u.InitLevel = 1;
                if (fill) fill(u);
            }};
}

}  // namespace

UnitCard Troop(std::string id, std::int32_t code, std::function<void(UnitDataAsset&)> fill) {
    return Card(std::move(id), code, E_UnitType::TROOP, std::move(fill));
}

UnitCard Spell(std::string id, std::int32_t code, std::function<void(UnitDataAsset&)> fill) {
    // Three layers: Card sets MainDmg to 10, this raises it to 50, and a test's own fill may then
    // change it again. The lambda is never empty, so Card's check cannot stand in for the one on
    // the inner fill.
    return Card(std::move(id), code, E_UnitType::SPELL, [fill = std::move(fill)](UnitDataAsset& u) {
        u.UnitSubType = E_UnitSubType::SPELL_DAMAGE;
        u.MainDmg = 50;
        u.AreaDmgRange = Fx(4);
        u.DeployTime = Fx(0.5);
        if (fill) fill(u);
    });
}

UnitCard TurretCard(std::string id, std::int32_t code, std::function<void(UnitDataAsset&)> fill) {
    return Card(std::move(id), code, E_UnitType::TURRET, [fill = std::move(fill)](UnitDataAsset& u) {
        u.EnergyCost = 4;
        if (fill) fill(u);
    });
}

RuntimeConfig BotMatchConfig() {
    RuntimeConfig config;
    // A fixed seed, so every run of a test draws the same random numbers.
    config.Seed = 7;
    config.Map = MapNodesAsset::kGuid;
    config.gameMode = "ONLINE_BOT";
    config.maxUnitLevel = 9;
    config.initialEnergy = 5;
    config.k_energyRegenTime = Fx(2);
    config.MovementSpeedMultiplier = Fx(1);
    config.AttackSpeedMultiplier = Fx(1);
    return config;
}

RuntimeConfig OnlineMatchConfig() {
    RuntimeConfig config = BotMatchConfig();
    config.gameMode = "ONLINE";
    return config;
}

ActionsBattle::ActionsBattle(RuntimeConfig config, std::vector<UnitCard> cards) {
    assets_ = std::make_shared<lockstep::AssetDatabase>();
    AddBoard(*assets_);
    for (UnitCard& card : cards) {
        auto unit = std::make_unique<UnitDataAsset>(card.id);
        card.fill(*unit);
        if (!assets_->Add(std::move(unit))) throw std::runtime_error("test unit refused");
    }
    // Comes after the last Add, so that board and cards are loaded together.
    if (!assets_->Load()) throw std::runtime_error("test assets failed to load");

    std::vector<std::unique_ptr<SystemBase>> systems;
    auto actions = std::make_unique<PlayerActionsManager>();
    auto probe = std::make_unique<SignalProbe>();
    // The plain pointers are taken before the moves below, which leave the unique_ptrs null. They
    // stay valid as long as systems_ keeps the list.
    actions_ = actions.get();
    probe_ = probe.get();
    // The order in this list is the order in which Tick updates the systems: actions, then skills,
    // then the probe.
    systems.push_back(std::move(actions));
    systems.push_back(std::make_unique<UnitsSkillSystem>());
    systems.push_back(std::move(probe));
    systems_ = std::make_shared<SystemList>(std::move(systems));
    auto context = MatchContext::Create(std::move(config), assets_, systems_);
    if (!context) throw std::runtime_error("test match refused");
    context_ = *context;
    frame_ = std::make_unique<Frame>(context_);
}

void ActionsBattle::StartMatch(std::int32_t energy) {
    f().Signals().OnMatchSetup();
    f().Global().MatchStarted = true;
    // Written after the set-up signal, so the energy a test asks for stands even if a handler of
    // that signal set its own.
    f().Global().Player0Energy = f().Global().Player1Energy = energy;
    f().Global().Player0Health = f().Global().Player1Health = 3;
}

void ActionsBattle::Tick(const lockstep::Command* player0, const lockstep::Command* player1) {
    Frame& frame = f();
    // The kept events are plain pointers from the frame's last tick, so the list is emptied
    // together with the reset. A test must not hold on to them across ticks.
    frame.Reset();
    events_.clear();
    frame.PreSimulatePrepare(true);
    frame.SetPlayerCommand(0, player0);
    frame.SetPlayerCommand(1, player1);
    for (int i = 0; i < systems_->Size(); ++i) {
        if (frame.IsSystemEnabled(i)) systems_->At(i).Update(frame);
    }
    // The frame lets go of the commands before returning, so the caller, who owns them, needs to
    // keep them only for the length of this call.
    frame.ClearPlayerCommands();
    frame.PostSimulateCleanup();
    // The list runs from the newest event back to older ones, so it is gathered backwards and then
    // turned round.
    for (const lockstep::Event* e = frame.EventList().Head(); e != nullptr; e = e->NextOlder())
        events_.push_back(e);
    std::reverse(events_.begin(), events_.end());
}

// Each tick replaces the events of the one before: after Ticks(5), Events() shows the fifth tick
// alone.
void ActionsBattle::Ticks(int count) {
    for (int i = 0; i < count; ++i)
        Tick();
}

std::vector<Unit*> ActionsBattle::Units() {
    std::vector<Unit*> units;
    for (Unit* unit : f().GetAllUnits())
        units.push_back(unit);
    // Turned round so that the newest unit stands last, which SpawnUnitAt relies on when it takes
    // back().
    std::reverse(units.begin(), units.end());
    return units;
}

std::vector<UnitSkill*> ActionsBattle::Skills() {
    std::vector<UnitSkill*> skills;
    for (UnitSkill* skill : f().GetAllUnitSkills())
        skills.push_back(skill);
    std::reverse(skills.begin(), skills.end());
    return skills;
}

Unit* ActionsBattle::SpawnUnitAt(std::string_view id, int player, FPVector2 position, std::int32_t level) {
    UnitSpawnRequest request;
    request.playerID = player;
    request.unitID = id;
    request.unitLevel = level;
    request.fromSkill = true;
    request.position = position;
    // The factory is called directly: no command is involved and no tick has to run before the
    // unit can be used.
    UnitFactory::CreateUnit(f(), request);
    return Units().empty() ? nullptr : Units().back();
}

}  // namespace ombrel::sim::testing
