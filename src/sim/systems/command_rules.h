#pragma once
// What a player may ask of the battle. Commands come from peers, so every one is checked against
// the frame, the start configuration and the assets alone: both devices refuse the same commands in
// the same tick, and always before anything is charged. Matches with a human on each side are
// checked most strictly; bot and tutorial games drive both sides from one device and send some
// commands on the other side's behalf.

#include <string_view>

#include "lockstep/fixed_point.h"
#include "sim/assets/map_nodes_asset.h"
#include "sim/assets/unit_data_asset.h"
#include "sim/frame.h"

namespace ombrel::sim {

class CommandRules {
public:
    // Development shortcuts (taking a base point, switching every unit off) have no place in a
    // match between two people; tutorials still need them.
    static bool AllowsDevelopmentCommands(const RuntimeConfig& config);

    // Only the host may start a held match, and never one between two people.
    static bool AllowsRemoteStart(const RuntimeConfig& config);

    // A card of the wanted type: troops at the spawn point, turrets on spots, troops or spells by drop.
    static const UnitDataAsset* CardOfType(const Frame& f, std::string_view unitID, E_UnitType a,
                                           E_UnitType b = E_UnitType::NONE);

    // A lane switch the player may flip. In matches between two people only the player's own
    // junctions (those with two next nodes for the player's units) count.
    static bool MaySwitchNode(const Frame& f, int player, std::int32_t nodeId);

    // A turret spot of the player's own side that the map has, that the side has not lost to base
    // hits or overtime, and that holds no turret yet.
    static bool MayBuildTurretAt(Frame& f, int player, std::int32_t turretLoc);

    // A drop point on the board and, for a troop in a match between two people, inside the
    // sender's drop area.
    static bool MayDropAt(const Frame& f, int player, const UnitDataAsset& data, lockstep::FPVector2 point);

    // Whether the pool can take one more entity of the kind; a command that would create none is
    // refused rather than charged.
    static bool HasRoomForUnit(const Frame& f);
    static bool HasRoomForTurret(const Frame& f);

    // The two spots of a side.
    static bool IsOwnTurretSpot(int player, E_TurretLoc loc);
    static bool IsTurretSpotLost(const Frame& f, int player, E_TurretLoc loc);
};

}  // namespace ombrel::sim
