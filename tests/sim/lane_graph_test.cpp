/*
 * Checks the lane graph: the map file that ships with the game, lookups by location and name, the
 * errors for broken text, and the reading of decimals. LoadShipped reads the file into an asset
 * database, and Walk then follows the nodes from one base towards the other under given switch
 * states. The remaining tests use small graphs built in place or given as text, so they do not
 * depend on the shipped file.
 */
#include <gtest/gtest.h>

#include "lockstep/fp_math.h"
#include "sim/assets/lane_graph_loader.h"
#include "sim/assets/map_nodes_asset.h"

namespace ombrel::sim {
namespace {

using lockstep::FP;

// map is borrowed from db, so the two are kept together and map must not outlive the struct.
struct LoadedGraph {
    lockstep::AssetDatabase db;
    const MapNodesAsset* map = nullptr;
};

std::unique_ptr<LoadedGraph> LoadShipped() {
    auto g = std::make_unique<LoadedGraph>();
    // The loader fills the database first; db.Load and the lookup by name work on what it added.
    // EXPECT is used because ASSERT needs a function that returns void, so a failure can leave map
    // null and the caller has to test it.
    auto loaded = LoadLaneGraphFile(std::string(OMBREL_ASSET_DIR) + "/game/lane_graph.txt", g->db);
    EXPECT_TRUE(loaded.Ok()) << loaded.Error();
    EXPECT_TRUE(g->db.Load().Ok());
    g->map = g->db.GetByGuid<MapNodesAsset>("MapNodes");
    return g;
}

// Follows one side's units from its spawn point with fixed switch states to the node where they
// would enter the other base, checking every node on the way offers that side a next node.
std::vector<std::string> Walk(const MapNodesAsset& map, int player, std::array<bool, 6> switches) {
    const PathNodeAsset* at = map.FindNode(player == 0 ? "PN_LocalSpawnPoint" : "PN_RivalSpawnPoint");
    const std::string goal = player == 0 ? "PN_RivalSpawnPoint" : "PN_LocalSpawnPoint";
    std::vector<std::string> path;
    // The step limit ends the walk if the nodes form a circle, and a missing next node ends it
    // too. In both cases the last entry is not the goal, which is how callers see that a lane
    // leads nowhere.
    for (int step = 0; step < 30 && at != nullptr; ++step) {
        path.push_back(at->Guid());
        if (at->Guid() == goal) break;
        // A negative DirectableNodeID marks a node without a switch. It must be tested before the
        // index is used, and such a node takes the false state.
        const bool state =
            at->DirectableNodeID >= 0 && switches[static_cast<std::size_t>(at->DirectableNodeID)];
        at = at->NextFor(player, state);
    }
    return path;
}

TEST(LaneGraph, ShippedGraphLeadsEverySideDownEveryLaneIntoTheOtherBase) {
    auto g = LoadShipped();
    ASSERT_NE(g->map, nullptr);
    const MapNodesAsset& map = *g->map;
    EXPECT_EQ(map.TurretSpawnPoints.size(), 4u);
    for (E_TurretLoc loc :
         {E_TurretLoc::LOCAL_TOP, E_TurretLoc::LOCAL_BOT, E_TurretLoc::RIVAL_TOP, E_TurretLoc::RIVAL_BOT}) {
        EXPECT_NE(map.FindTurretSpot(loc), nullptr);
    }
    // Default: the middle lane. Switching a side junction opens its lane; the base junction picks the side.
    const auto mid0 = Walk(map, 0, {});
    EXPECT_NE(std::find(mid0.begin(), mid0.end(), "PN_MidCentre"), mid0.end());
    // The array index is the node's DirectableNodeID. The top lane needs one switch, 1 for player
    // 0 and 3 for player 1; the bottom lane needs two, 0 and 4 or 2 and 5.
    const auto top0 = Walk(map, 0, {false, true, false, false, false, false});
    EXPECT_NE(std::find(top0.begin(), top0.end(), "PN_TopCentre"), top0.end());
    const auto bot0 = Walk(map, 0, {true, false, false, false, true, false});
    EXPECT_NE(std::find(bot0.begin(), bot0.end(), "PN_BotCentre"), bot0.end());
    const auto top1 = Walk(map, 1, {false, false, false, true, false, false});
    EXPECT_NE(std::find(top1.begin(), top1.end(), "PN_TopCentre"), top1.end());
    const auto bot1 = Walk(map, 1, {false, false, true, false, false, true});
    EXPECT_NE(std::find(bot1.begin(), bot1.end(), "PN_BotCentre"), bot1.end());
    for (const auto* path : {&mid0, &top0, &bot0})
        EXPECT_EQ(path->back(), "PN_RivalSpawnPoint");
    for (const auto* path : {&top1, &bot1})
        EXPECT_EQ(path->back(), "PN_LocalSpawnPoint");

    // Spawned formations stand in their own base; the last node for the rival lies inside it too.
    ASSERT_EQ(map.StaticColliders.size(), 2u);
    const auto& blue = map.StaticColliders[0];
    EXPECT_EQ(blue.Tag, "BlueBase");
    const auto spawn = map.FindNode("PN_LocalSpawnPoint")->Position;
    // Tries a point on either side of the spawn point, 1.5 away in x and 1 up in y, so the base
    // collider has to cover the width of a formation and not just its centre.
    for (double dx : {-1.5, 1.5}) {
        const lockstep::FPVector2 p{spawn.X + FP::FromDouble(dx), spawn.Y + FP::FromInt(1)};
        EXPECT_TRUE(lockstep::PhysicsScene2D::TouchStatic(blue, p, FP::FromDouble(0.3)).has_value());
    }
    // Pick-up spots on player 1's side lie on lanes.
    for (auto [x, y] : {std::pair{3.5, 0.0}, {9.0, 6.0}, {9.0, -6.0}}) {
        bool onNode = false;
        // Exact comparison works here because 3.5, 9 and 6 are whole multiples of 1/65536 and
        // convert without rounding.
        for (const PathNodeAsset* n : map.PathNodes)
            onNode = onNode || n->Position == lockstep::FPVector2{FP::FromDouble(x), FP::FromDouble(y)};
        EXPECT_TRUE(onNode) << x << "," << y;
    }
}

// Map data may name a spot or node twice; the later entry is the one that stands.
TEST(LaneGraph, LaterSpotsAndNodesReplaceEarlierOnes) {
    TurretSpawnPointAsset first("TopA"), second("TopB"), other("Bot");
    first.Location = second.Location = E_TurretLoc::LOCAL_TOP;
    other.Location = E_TurretLoc::LOCAL_BOT;
    PathNodeAsset early("PN_LocalSpawnPoint"), late("PN_LocalSpawnPoint");
    MapNodesAsset map;
    // second repeats the location of first, with other between them, so the later entry must win
    // even when the two are not neighbours. The map holds plain pointers to these locals, which
    // have to outlive it.
    map.TurretSpawnPoints = {&first, &other, &second};
    map.PathNodes = {&early, &late};
    EXPECT_EQ(map.FindTurretSpot(E_TurretLoc::LOCAL_TOP), &second);
    EXPECT_EQ(map.FindTurretSpot(E_TurretLoc::LOCAL_BOT), &other);
    EXPECT_EQ(map.FindTurretSpot(E_TurretLoc::RIVAL_TOP), nullptr);
    EXPECT_EQ(map.FindNode("PN_LocalSpawnPoint"), &late);
}

TEST(LaneGraph, RefusesBrokenTextNamingTheLine) {
    // Each pair is a text and a part of the error it must give. The graph that lacks
    // PN_RivalSpawnPoint is well formed line by line, so it can be refused only once the whole
    // text has been read. The limit of 0 to 5 matches the six switch states Walk takes.
    const std::pair<const char*, const char*> cases[] = {
        {"board 0 0 1 1\n", "must come first"},
        {"map MapNodes\nnode PN_LocalSpawnPoint 0 0 - local PN_X rival PN_LocalSpawnPoint\n", "unknown PN_X"},
        {"map MapNodes\nnode A 0 zero - local A rival A\n", "line 2"},
        {"map MapNodes\nnode A 0 0 9 local A rival A\n", "0 to 5"},
        {"map MapNodes\nnode A 0 0 - local - rival A\n", "next node for each side"},
        {"map MapNodes\nturret T SIDEWAYS 0 0\n", "unknown turret location"},
        {"map MapNodes\nnode PN_LocalSpawnPoint 0 0 - local PN_LocalSpawnPoint rival PN_LocalSpawnPoint\n",
         "no node PN_RivalSpawnPoint"},
        {"map MapNodes\nwobble\n", "unknown statement"},
    };
    for (const auto& [text, expected] : cases) {
        // A new database for each case, so a size of 0 afterwards proves that this text added
        // nothing, even where its first lines were good.
        lockstep::AssetDatabase db;
        const auto r = LoadLaneGraph(text, db);
        ASSERT_FALSE(r.Ok()) << text;
        EXPECT_NE(r.Error().find(expected), std::string::npos) << r.Error();
        EXPECT_EQ(db.Size(), 0u) << "a refused graph adds nothing";
    }
}

TEST(LaneGraph, DecimalsBecomeExactFixedPoint) {
    EXPECT_EQ(ParseFixedDecimal("3.5")->Raw(), 229376);
    // The fraction is cut, not rounded, before the sign is applied: 37 * 65536 / 100 is 24248.32
    // and counts as 24248, so the result is -417464. In the same way 0.05 gives 3276 from 3276.8.
    EXPECT_EQ(ParseFixedDecimal("-6.37")->Raw(), -(6 * 65536 + 37 * 65536 / 100));
    EXPECT_EQ(ParseFixedDecimal("0.05")->Raw(), 3276);
    // A lone sign, a second point and an exponent are refused outright; no valid first part is
    // taken from them.
    for (const char* bad : {"", "-", "1.2.3", "x", "1e3"})
        EXPECT_FALSE(ParseFixedDecimal(bad).has_value()) << bad;
}

}  // namespace
}  // namespace ombrel::sim
