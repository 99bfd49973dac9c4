/*
 * Builds a complete battle in memory, without asset files, and steps it tick by tick.
 * Battle::Start fills an asset database with the tiny map, loads it, creates the match context
 * from it and a configuration, and lets each system initialise a new frame. Tick then runs the
 * systems on that frame and saves the ids of the raised events before the frame is reset. The
 * battle shares ownership of the database and the context, so both live as long as it does.
 */
#pragma once
// Small battles for tests: a four-node lane graph with both spawn points and bases, and a
// handful of unit data assets built in code.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "lockstep/asset_database.h"
#include "sim/assets/map_nodes_asset.h"
#include "sim/assets/unit_data_asset.h"
#include "sim/battle_simulation.h"
#include "sim/frame.h"
#include "sim/match_context.h"
#include "sim/runtime_config.h"
#include "sim/system_list.h"

namespace ombrel::sim::testing {

inline lockstep::FP Fx(double v) {
    return lockstep::FP::FromDouble(v);
}

// Links are stored as names, so a node can point to one that is added to the database later, as
// PN_A does with PN_Mid. A switchId of -1 marks a node that is no junction.
inline std::unique_ptr<PathNodeAsset> Node(std::string guid, double x, double y,
                                           std::vector<std::string> local, std::vector<std::string> rival,
                                           int switchId = -1) {
    auto node = std::make_unique<PathNodeAsset>(std::move(guid));
    node->Position = {Fx(x), Fx(y)};
    node->DirectableNodeID = switchId;
    for (auto& g : local)
        node->LocalChildNodesLinks.push_back({g});
    for (auto& g : rival)
        node->RivalChildNodesLinks.push_back({g});
    return node;
}

// Spawn points at x = -13 and 13, one junction per side and a middle node; bases as boxes.
inline void AddTinyMap(lockstep::AssetDatabase& db) {
    auto map = std::make_unique<MapNodesAsset>();
    for (const char* g : {"PN_LocalSpawnPoint", "PN_A", "PN_Mid", "PN_B", "PN_RivalSpawnPoint"})
        map->PathNodesLinks.push_back({g});
    for (const char* g : {"TS_LocalTop", "TS_LocalBot", "TS_RivalTop", "TS_RivalBot"})
        map->TurretSpawnPointLinks.push_back({g});
    map->Board = {{Fx(-16), Fx(-10)}, {Fx(16), Fx(10)}};
    // One area per half of the board, the left one first; the two share the edge at x = 0.
    map->DropAreas = {BoardArea{{Fx(-16), Fx(-10)}, {Fx(0), Fx(10)}},
                      BoardArea{{Fx(0), Fx(-10)}, {Fx(16), Fx(10)}}};
    lockstep::StaticCollider blue;
    blue.Kind = lockstep::StaticCollider::Shape::Box;
    blue.Center = {Fx(-14), Fx(0)};
    // Half extents: the box reaches from x = -17 to -11 and from y = -2.5 to 2.5. It covers the
    // spawn point at -13 but not the junction at -10.
    blue.HalfExtents = {Fx(3), Fx(2.5)};
    blue.Tag = "BlueBase";
    // Copies kind and size from the first base, so just the centre and the tag have to change.
    lockstep::StaticCollider red = blue;
    red.Center = {Fx(14), Fx(0)};
    red.Tag = "RedBase";
    map->StaticColliders = {blue, red};
    static_cast<void>(db.Add(std::move(map)));
    // The list for the rival direction names the node itself, so the lane ends here without an
    // empty list. PN_RivalSpawnPoint does the same for the local direction.
    static_cast<void>(db.Add(Node("PN_LocalSpawnPoint", -13, 0, {"PN_A"}, {"PN_LocalSpawnPoint"})));
    // Two children make a real choice: through the middle node or straight to PN_B. PN_B offers
    // the same choice in the other direction.
    static_cast<void>(db.Add(Node("PN_A", -10, 0, {"PN_Mid", "PN_B"}, {"PN_LocalSpawnPoint"}, 0)));
    static_cast<void>(db.Add(Node("PN_Mid", 0, 0, {"PN_B"}, {"PN_A"})));
    static_cast<void>(db.Add(Node("PN_B", 10, 0, {"PN_RivalSpawnPoint"}, {"PN_Mid", "PN_A"}, 5)));
    static_cast<void>(db.Add(Node("PN_RivalSpawnPoint", 13, 0, {"PN_RivalSpawnPoint"}, {"PN_B"})));
    const std::pair<const char*, E_TurretLoc> spots[] = {{"TS_LocalTop", E_TurretLoc::LOCAL_TOP},
                                                         {"TS_LocalBot", E_TurretLoc::LOCAL_BOT},
                                                         {"TS_RivalTop", E_TurretLoc::RIVAL_TOP},
                                                         {"TS_RivalBot", E_TurretLoc::RIVAL_BOT}};
    for (const auto& [guid, loc] : spots) {
        auto spot = std::make_unique<TurretSpawnPointAsset>(guid);
        spot->Location = loc;
        // The position follows from the two flags: LOCAL_TOP gives (-9, 5) and RIVAL_BOT gives (9,
        // -5).
        const bool local = loc == E_TurretLoc::LOCAL_TOP || loc == E_TurretLoc::LOCAL_BOT;
        const bool top = loc == E_TurretLoc::LOCAL_TOP || loc == E_TurretLoc::RIVAL_TOP;
        spot->Position = {Fx(local ? -9 : 9), Fx(top ? 5 : -5)};
        static_cast<void>(db.Add(std::move(spot)));
    }
}

// A fixed default seed makes runs repeatable. The result is a plain value, so a test can change
// single fields before it starts a battle.
inline RuntimeConfig OrdinaryConfig(std::int32_t seed = 7) {
    RuntimeConfig c;
    c.Seed = seed;
    c.Map = "MapNodes";
    c.initialEnergy = 5;
    c.matchTime = 180;
    c.doubleElixirTime = 120;
    c.overTimeTime = 60;
    c.k_energyRegenTime = lockstep::FP::FromInt(2);
    c.MovementSpeedMultiplier = lockstep::fp::One;
    c.AttackSpeedMultiplier = lockstep::fp::One;
    c.OvertimeMovementSpeedMultiplier = Fx(1.5);
    c.OvertimeAttackSpeedMultiplier = Fx(1.5);
    c.OvertimeEnergyRegenMultiplier = lockstep::FP::FromInt(3);
    c.maxUnitLevel = 13;
    c.gameMode = "ONLINE_BOT";
    return c;
}

struct Battle {
    std::shared_ptr<lockstep::AssetDatabase> assets;
    std::shared_ptr<MatchContext> context;
    std::unique_ptr<Frame> frame;

    // A frame after every system's OnInit, as the runner starts a match.
    static Battle Start(RuntimeConfig config = OrdinaryConfig(),
                        std::shared_ptr<SystemList> systems = nullptr, MatchSettings settings = {}) {
        Battle b;
        b.assets = std::make_shared<lockstep::AssetDatabase>();
        AddTinyMap(*b.assets);
        static_cast<void>(b.assets->Load());
        // No list means the full standard set of systems; a test can pass a shorter one to run
        // some systems alone.
        if (!systems) systems = SystemList::CreateSystems();
        auto context = MatchContext::Create(std::move(config), b.assets, systems, settings);
        b.context = *context;
        b.frame = std::make_unique<Frame>(b.context);
        for (int i = 0; i < systems->Size(); ++i)
            systems->At(i).OnInit(*b.frame);
        return b;
    }

    // One tick as the runner steps it; the ids of its events, oldest first, stay in `events`.
    void Tick() {
        BattleSimulation::RunSystems(*frame, true);
        events.clear();
        // The list starts with the newest event. Putting each older one in front turns 3, 2, 1
        // into 1, 2, 3.
        for (const lockstep::Event* e = frame->EventList().Head(); e != nullptr; e = e->NextOlder()) {
            events.insert(events.begin(), e->Id());
        }
        // Comes last because the ids must be read before the frame is reset.
        frame->Reset();
    }
    // Afterwards `events` holds the last tick's ids alone, and Raised looks no further back; with
    // n = 0 nothing changes.
    void Ticks(int n) {
        for (int i = 0; i < n; ++i)
            Tick();
    }
    bool Raised(std::int32_t id) const { return std::find(events.begin(), events.end(), id) != events.end(); }

    std::vector<std::int32_t> events;
};

}  // namespace ombrel::sim::testing
