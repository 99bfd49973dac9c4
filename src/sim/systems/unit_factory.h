#pragma once
// Bringing units and turrets onto the board.
//
// A unit comes from a card deployed at its side's spawn point, from a landed drop pod, from a skill
// or as a pick-up of the event modes. Its stats are its card's level-1 stats grown by a tenth per
// level, its level capped by the match except in horde games. Units that arrive by pod or skill
// stand where they land and pick the lane node that suits them; spawn-point units join the lane at
// their spawn point. Groups of two to five stand in fixed formations, which player 1's side mirrors.
//
// Two unit ids are not units but orders: "bombardment_u" calls a line of drops along the lanes and
// "gatling_drop_u" lands a pair of gatlings on the middle lane.

#include <string_view>

#include "lockstep/fixed_point.h"
#include "sim/assets/map_nodes_asset.h"
#include "sim/assets/unit_data_asset.h"
#include "sim/frame.h"

namespace ombrel::sim {

inline constexpr int kMaxFormationSize = 5;

struct UnitSpawnRequest {
    int playerID = 0;
    std::string_view unitID;
    std::int32_t unitLevel = 1;
    bool droping = false;
    lockstep::FPVector2 position;  // the landing point, or the offset from the spawn point
    EntityRef InstigatorUnit;
    bool spawnSound = true;
    bool fromSkill = false;
    std::int32_t triggerSpawnPos = -1;
};

class UnitFactory {
public:
    static constexpr std::string_view kBombardmentId = "bombardment_u";
    static constexpr std::string_view kGatlingDropId = "gatling_drop_u";
    static constexpr std::string_view kGatlingId = "gatling_u";
    static constexpr std::string_view kMegabotId = "megabot_u";

    // Creates the unit; none when its data is missing, the pool is full or the id is an order.
    static Unit* CreateUnit(Frame& f, const UnitSpawnRequest& request);

    // Creates a turret at the map's spot for `loc`; nothing when the data is missing or the pool full.
    static void CreateTurret(Frame& f, int playerID, std::string_view unitID, std::int32_t unitLevel,
                             E_TurretLoc loc);

    // The id of the first unit asset whose code matches, in the database's order; empty when none.
    static std::string_view FindUnitByCode(const Frame& f, std::int32_t code);

    // The unit data for a unit id: the asset named by the id followed by "Data".
    static const UnitDataAsset* FindUnitData(const Frame& f, std::string_view unitID);

    // Points a dropped or skill-made unit at the lane node it should walk to from where it stands.
    static void SetClosestNodeAsTarget(Frame& f, Unit& unit);

    // The level a unit or turret gets: the match cap applies outside horde games.
    static std::int32_t EffectiveLevel(const Frame& f, std::int64_t requested);

    // Fills the formation offsets of groups of two to five in the globals.
    static void InitMultipleSpawnPositions(Globals& g);
};

// Every unit body lies on the board's unit layer, whether or not it takes part in the physics.
inline constexpr std::int32_t kUnitLayer = layers::kGround;

// The view template of a name: the client finds its templates under the same stable id.
inline ViewTemplateRef ViewTemplateOf(std::string_view name) {
    return ViewTemplateRef{lockstep::AssetDatabase::IdForGuid(name)};
}

// The reference the frame stores for an asset; the null reference for none.
template <class T>
lockstep::AssetRef<T> RefTo(const T* asset) {
    return lockstep::AssetRef<T>{asset == nullptr ? 0 : asset->Id()};
}

// Entry i of the formation for a group of n (2..5); the origin for a single unit.
lockstep::FPVector2 FormationOffset(const Globals& g, int n, int i);

}  // namespace ombrel::sim
