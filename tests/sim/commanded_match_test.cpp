// Whole matches on the shared lane graph with every system, driven by a stream of commands that
// mixes ordinary play with hostile values. Two runs of the same stream must agree bit for bit.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "sim/assets/lane_graph_loader.h"
#include "sim/assets/map_nodes_asset.h"
#include "sim/assets/unit_data_asset.h"
#include "sim/commands.h"
#include "sim/frame.h"
#include "sim/match_context.h"
#include "sim/system_list.h"

namespace ombrel::sim {
namespace {

using lockstep::FP;

FP Fx(double value) {
    return FP::FromDouble(value);
}

// Only the three fixed-point parameters are filled in here. The integer parameters and the buff
// type keep their defaults, so a skill that needs them must have them set afterwards, as the swarm
// and the tower below do.
SkillData MakeSkill(E_SkillID id, E_SkillTrigger trigger, E_SkillType type, E_SkillMode mode, double p1,
                    double p2, double p3) {
    SkillData s;
    s.SkillID = id;
    s.SkillTrigger = trigger;
    s.SkillType = type;
    s.SkillMode = mode;
    s.FloatParam1 = Fx(p1);
    s.FloatParam2 = Fx(p2);
    s.FloatParam3 = Fx(p3);
    return s;
}

// A complete card with one shared set of stats, so that a caller changes only what makes its card
// different. The subtype follows from the type for spells alone; everything else becomes MELEE, so
// trigger cards must overwrite it.
std::unique_ptr<UnitDataAsset> Card(const char* id, std::int32_t code, E_UnitType type, std::int32_t cost) {
    auto u = std::make_unique<UnitDataAsset>(id);
    u->Code = code;
    u->UnitType = type;
    u->UnitSubType = type == E_UnitType::SPELL ? E_UnitSubType::SPELL_DAMAGE : E_UnitSubType::MELEE;
    u->EnergyCost = cost;
    u->HP = 120;
    u->MainDmg = 15;
    u->MainAtckSpeed = Fx(1);
    u->AtckRange = Fx(1.5);
    u->MinAtckRange = Fx(-999);
    u->Speed = Fx(1.5);
    u->DeployTime = Fx(1);
    u->CollisionRange = Fx(0.4);
    u->AreaDmgRange = Fx(3);
    u->InitLevel = 1;
    return u;
}

// Builds the database afresh for each match. Null means that the lane graph, a card or the final
// load failed; PlayMatch turns that into a result of zero ticks.
std::shared_ptr<lockstep::AssetDatabase> MatchAssets() {
    auto db = std::make_shared<lockstep::AssetDatabase>();
    if (!LoadLaneGraphFile(std::filesystem::path(OMBREL_ASSET_DIR) / "game" / "lane_graph.txt", *db))
        return nullptr;
    auto trooper = Card("trooper_u", 10, E_UnitType::TROOP, 3);
    auto swarm = Card("swarm_u", 11, E_UnitType::TROOP, 4);
    swarm->Amount = 4;
    // Dies into two troopers and heals its friends while it lives.
    swarm->SkillData = {MakeSkill(E_SkillID::SKILL_SPAWN, E_SkillTrigger::DEATH, E_SkillType::ONE_SHOT,
                                  E_SkillMode::NEARBY, 0.1, 0.5, 0),
                        MakeSkill(E_SkillID::SKILL_DAMAGE, E_SkillTrigger::SPAWN, E_SkillType::ALWAYS,
                                  E_SkillMode::NEARBY, 1, 4, -5)};
    // The first skill names its offspring by card code: 10 is the trooper's Code and 2 the number
    // of them. The second skill heals by dealing a negative amount, -5.
    swarm->SkillData[0].IntParam1 = 10;
    swarm->SkillData[0].IntParam2 = 2;
    auto bolt = Card("bolt_u", 20, E_UnitType::SPELL, 3);
    bolt->SkillData = {MakeSkill(E_SkillID::SKILL_DAMAGE, E_SkillTrigger::NONE, E_SkillType::ALWAYS,
                                 E_SkillMode::AREA_SPAWN, 2, 3, 4)};
    auto tower = Card("tower_u", 30, E_UnitType::TURRET, 4);
    tower->AtckRange = Fx(5);
    tower->SkillData = {MakeSkill(E_SkillID::SKILL_BUFF, E_SkillTrigger::SPAWN, E_SkillType::ALWAYS,
                                  E_SkillMode::NEARBY, 1, 5, 1.3)};
    tower->SkillData[0].SkillBuffType = E_AlteredState::ATTACKSPEED;
    // What the event modes bring onto the board: pick-ups, nuclear drops and the big bot.
    auto pickup = Card("pickup_u", 201, E_UnitType::TRIGGER, 0);
    pickup->UnitSubType = E_UnitSubType::TRIGGER_COLLECTABLE;
    auto energy = Card("energy_pickup_u", 200, E_UnitType::TRIGGER, 0);
    energy->UnitSubType = E_UnitSubType::TRIGGER_ENERGY;
    auto nuke = Card("nuke_u", 39, E_UnitType::SPELL, 0);
    auto bigNuke = Card("big_nuke_u", 34, E_UnitType::SPELL, 0);
    auto megabot = Card("megabot_u", 44, E_UnitType::TROOP, 0);
    megabot->HP = 2000;
    // The loop goes over pointers to the locals because elements of a braced list are const and
    // could not be moved from. Each local is empty afterwards, so every change to a card has to
    // come before this line.
    for (auto* unit : {&trooper, &swarm, &bolt, &tower, &pickup, &energy, &nuke, &bigNuke, &megabot}) {
        if (!db->Add(std::move(*unit))) return nullptr;
    }
    if (!db->Load()) return nullptr;
    return db;
}

// Shared rules for every mode, with short clocks so that regular time and overtime both fit into
// one test run. A null sub-mode leaves the optional field absent, which is different from an empty
// text.
RuntimeConfig MatchConfig(const char* mode, const char* subMode, std::int32_t seed) {
    RuntimeConfig c;
    if (subMode != nullptr) c.gameSubMode = subMode;
    c.triggerSpawnTime = 3;
    c.triggersRequired = 3;
    c.megabotLevel = 2;
    c.RandomNodesTime = FP::FromInt(3);
    c.NuclearTime = FP::FromInt(4);
    c.NuclearLevel = 12;
    c.Seed = seed;
    c.Map = MapNodesAsset::kGuid;
    c.initialEnergy = 5;
    c.matchTime = 60;
    c.doubleElixirTime = 40;
    c.overTimeTime = 20;
    c.k_energyRegenTime = Fx(1);
    c.MovementSpeedMultiplier = lockstep::fp::One;
    c.AttackSpeedMultiplier = lockstep::fp::One;
    c.OvertimeMovementSpeedMultiplier = Fx(1.5);
    c.OvertimeAttackSpeedMultiplier = Fx(1.5);
    c.OvertimeEnergyRegenMultiplier = FP::FromInt(3);
    c.maxUnitLevel = 9;
    c.gameMode = mode;
    return c;
}

// A command a player might send, ordinary or hostile, chosen by the test's own generator.
std::unique_ptr<lockstep::Command> RandomCommand(std::mt19937& rng) {
    // Gives 0 to n - 1, with n above zero. A plain remainder of the generator's output is the same
    // on every standard library, which the standard distributions do not promise. Each call uses
    // up one number, so adding, removing or reordering calls changes the whole stream that
    // follows.
    const auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    // No card in MatchAssets is called ghost_u, and the empty text names none either, so a third
    // of the picks ask for a unit that does not exist.
    const char* ids[] = {"trooper_u", "swarm_u", "bolt_u", "tower_u", "ghost_u", ""};
    // The first three levels lie within the configured maximum of 9; zero, the negative one and
    // the largest integer lie outside it.
    const std::int32_t levels[] = {1, 3, 9, 0, -7, INT32_MAX};
    switch (pick(8)) {
        case 0: {
            auto c = std::make_unique<CommandSpawnUnit>();
            c->unitID = ids[pick(6)];
            c->unitLevel = levels[pick(6)];
            return c;
        }
        case 1: {
            auto c = std::make_unique<CommandDropUnit>();
            c->unitID = ids[pick(6)];
            c->unitLevel = levels[pick(6)];
            // One drop in five gets coordinates within two raw steps of the 64-bit limits, where
            // careless arithmetic on positions would overflow. The others land on whole numbers, x
            // from -16 to 16 and y from -10 to 10.
            const bool wild = pick(5) == 0;
            c->DropPositionX = wild ? FP::FromRaw(INT64_MAX - pick(3)) : FP::FromInt(pick(33) - 16);
            c->DropPositionY = wild ? FP::FromRaw(INT64_MIN + pick(3)) : FP::FromInt(pick(21) - 10);
            return c;
        }
        case 2: {
            auto c = std::make_unique<CommandSpawnTurret>();
            c->unitID = ids[pick(6)];
            c->unitLevel = levels[pick(6)];
            // The cast takes -1 to 5 without a check, so the simulation also meets a negative
            // location.
            c->turretLocEnum = static_cast<E_TurretLoc>(pick(7) - 1);
            return c;
        }
        case 3: {
            auto c = std::make_unique<CommandSwitchNode>();
            // Runs from -1 to 7, so negative node numbers are sent too.
            c->DirectableNodeID = pick(9) - 1;
            return c;
        }
        // One command in eight comes here and one in sixty of those is a cheap hit, about one
        // command in 480. The rest send a node switch whose fields are left at their defaults.
        case 4:
            // A base point each time: rare, or the bot modes would end at once.
            if (pick(60) == 0) return std::make_unique<CommandCheapHit>();
            return std::make_unique<CommandSwitchNode>();
        case 5: {
            auto c = std::make_unique<CommandEnableUnits>();
            c->Enable = pick(2) == 0;
            return c;
        }
        case 6:
            return std::make_unique<CommandStartMatch>();
        default: {
            auto c = std::make_unique<CommandChatMessage>();
            // Any 32-bit pattern can come out, negative numbers included.
            c->messageID = static_cast<std::int32_t>(rng());
            return c;
        }
    }
}

// What one match leaves for comparison. The defaults double as the answer for a match that could
// not be set up, recognisable by its zero ticks. The two peaks are taken at the end of each tick.
struct MatchResult {
    std::uint64_t checksum = 0;
    bool ended = false;
    int ticks = 0;
    int mostUnits = 0;
    int mostSkills = 0;
};

// Plays a whole match; with `restoreAt`, the frame is written to bytes at that tick and play goes on
// from a fresh frame read back from them, as a device joining late would.
MatchResult PlayMatch(const char* mode, const char* subMode, std::int32_t seed, int restoreAt = -1) {
    auto assets = MatchAssets();
    if (!assets) return {};
    auto systems = SystemList::CreateSystems();
    auto context = MatchContext::Create(MatchConfig(mode, subMode, seed), assets, systems);
    if (!context) return {};
    auto owned = std::make_unique<Frame>(*context);
    Frame* current = owned.get();
    // OnInit runs on the first frame only. A restored frame must get whatever these calls wrote
    // from the bytes, and it goes on with the same system objects.
    for (int i = 0; i < systems->Size(); ++i)
        systems->At(i).OnInit(*current);
    // The command generator lives outside the frame, so swapping the frame does not disturb it and
    // both runs draw the same commands.
    std::mt19937 rng(static_cast<std::uint32_t>(seed));
    MatchResult result;
    // Regular time, overtime and the start-up, with room to spare.
    for (; result.ticks < 61 * 100 && !current->Global().MatchEnded; ++result.ticks) {
        // Ticks count from 0, so the default of -1 never matches. The swap falls between two
        // ticks, before any command is drawn, and takes place only if the match lasts that long.
        if (result.ticks == restoreAt) {
            auto restored = std::make_unique<Frame>(*context);
            EXPECT_TRUE(restored->Deserialize(current->Serialize()));
            // The move destroys the old frame, so the pointer has to be set again before anything
            // uses it.
            owned = std::move(restored);
            current = owned.get();
        }
        Frame* frame = current;
        // The array owns the commands for this one tick while the frame is handed plain pointers.
        // ClearPlayerCommands therefore has to run before the iteration ends and the commands are
        // destroyed.
        std::unique_ptr<lockstep::Command> commands[2];
        for (auto& command : commands) {
            // Each player sends something in about one tick out of four; otherwise the pointer
            // stays null.
            if (rng() % 4 == 0) command = RandomCommand(rng);
        }
        frame->PreSimulatePrepare(true);
        frame->SetPlayerCommand(0, commands[0].get());
        frame->SetPlayerCommand(1, commands[1].get());
        for (int i = 0; i < systems->Size(); ++i) {
            if (frame->IsSystemEnabled(i)) systems->At(i).Update(*frame);
        }
        frame->ClearPlayerCommands();
        frame->PostSimulateCleanup();
        // Reset empties the event list, so that events do not pile up over thousands of ticks.
        frame->Reset();
        int units = 0;
        // The list can hold null entries, so units are counted one by one instead of by its size.
        for (const Unit* unit : frame->GetAllUnits())
            units += unit != nullptr;
        int skills = 0;
        for (const UnitSkill* skill : frame->GetAllUnitSkills())
            skills += skill != nullptr;
        result.mostUnits = std::max(result.mostUnits, units);
        result.mostSkills = std::max(result.mostSkills, skills);
        for (int player : {0, 1}) {
            const std::int32_t energy = frame->Global().Energy(player);
            // EXPECT is needed here, as the ASSERT macros only compile in functions that return
            // void.
            EXPECT_TRUE(energy >= 0 && energy <= 10) << "tick " << result.ticks << " energy " << energy;
        }
    }
    result.ended = current->Global().MatchEnded;
    result.checksum = current->CalculateChecksum();
    return result;
}

TEST(CommandedMatch, HostileStreamsPlayTheSameMatchStraightAndFromBytesInEveryMode) {
    const std::pair<const char*, const char*> modes[] = {{"ONLINE", nullptr},
                                                         {"ONLINE_BOT", nullptr},
                                                         {"HORDE", nullptr},
                                                         {"ONLINE_EVENT", "MEGA_BOT"},
                                                         {"ONLINE_EVENT", "ENERGY_SUPPLY"},
                                                         {"ONLINE_EVENT_BOT", "RANDOM_NODES"},
                                                         {"ONLINE_EVENT_BOT", "NUCLEAR_ATTACK"}};
    for (const auto& [mode, subMode] : modes) {
        const std::string name = std::string(mode) + (subMode == nullptr ? "" : std::string("/") + subMode);
        const MatchResult first = PlayMatch(mode, subMode, 11);
        const MatchResult second = PlayMatch(mode, subMode, 11, 1500);
        // A failed setup gives zero ticks in both runs, and comparing two empty results would
        // prove nothing.
        ASSERT_GT(first.ticks, 0) << name;
        EXPECT_TRUE(first.ended) << name;
        // The stream's ordinary commands got through: units and their skills took the field.
        EXPECT_GT(first.mostUnits, 4) << name;
        EXPECT_GT(first.mostSkills, 0) << name;
        // Both runs must stop on the same tick, as checksums of frames from different ticks could
        // not be compared.
        EXPECT_EQ(first.ticks, second.ticks) << name;
        EXPECT_EQ(first.checksum, second.checksum) << name;
    }
}

}  // namespace
}  // namespace ombrel::sim
