/*
 * Answers yes or no to what a player's command asks for, without changing the frame. Each rule
 * reads the frame, its configuration and the map or card assets, and a missing asset leads to
 * refusal where the rule needs it. Several rules loosen when the match is not between two humans,
 * so the same command can pass in one mode and fail in another.
 */
#include "sim/systems/command_rules.h"

#include "sim/systems/unit_factory.h"

namespace ombrel::sim {

namespace {

// Whether the map has a junction with this switch that the player's units choose at.
bool OwnsJunction(const Frame& f, int player, std::int32_t nodeId) {
    const MapNodesAsset* map = f.Map();
    if (map == nullptr) return false;
    for (const PathNodeAsset* node : map->PathNodes) {
        if (node == nullptr || node->DirectableNodeID != nodeId) continue;
        const auto& children = player == 0 ? node->LocalChildNodes : node->RivalChildNodes;
        // A matching node with fewer than two children does not end the search, since another node
        // may carry the same switch id.
        if (children.size() >= 2) return true;
    }
    return false;
}

bool HasRoom(const EntityCollectionHeader& pool, std::int32_t capacity) {
    // A full count alone does not mean a full pool: a FreePtr other than -1 still points to a
    // released slot that can be reused.
    return pool.Count < capacity || pool.FreePtr != -1;
}

}  // namespace

bool CommandRules::HasRoomForUnit(const Frame& f) {
    return HasRoom(f.Entities().Headers[0], Unit::kMaxCount);
}

bool CommandRules::HasRoomForTurret(const Frame& f) {
    return HasRoom(f.Entities().Headers[1], Turret::kMaxCount);
}

bool CommandRules::AllowsDevelopmentCommands(const RuntimeConfig& config) {
    return !config.IsTwoHumanMode();
}

bool CommandRules::AllowsRemoteStart(const RuntimeConfig& config) {
    return !config.IsTwoHumanMode();
}

const UnitDataAsset* CommandRules::CardOfType(const Frame& f, std::string_view unitID, E_UnitType a,
                                              E_UnitType b) {
    const UnitDataAsset* data = UnitFactory::FindUnitData(f, unitID);
    if (data == nullptr) return nullptr;
    // NONE for b means there is no second choice. Without that test, a card whose own type is NONE
    // would match the default. With TROOP and SPELL wanted, a TRIGGER card gives null.
    if (data->UnitType != a && (b == E_UnitType::NONE || data->UnitType != b)) return nullptr;
    return data;
}

bool CommandRules::MaySwitchNode(const Frame& f, int player, std::int32_t nodeId) {
    // The range holds in every mode. Past it, a match without two humans accepts the id without
    // looking at the map.
    if (nodeId < 0 || nodeId >= Globals::kDirectableNodes) return false;
    return !f.Config().IsTwoHumanMode() || OwnsJunction(f, player, nodeId);
}

bool CommandRules::IsOwnTurretSpot(int player, E_TurretLoc loc) {
    if (player == 0) return loc == E_TurretLoc::LOCAL_TOP || loc == E_TurretLoc::LOCAL_BOT;
    if (player == 1) return loc == E_TurretLoc::RIVAL_TOP || loc == E_TurretLoc::RIVAL_BOT;
    return false;
}

bool CommandRules::IsTurretSpotLost(const Frame& f, int player, E_TurretLoc loc) {
    const Globals& g = f.Global();
    if (g.OvertimePlayed && f.Config().OvertimeDisableTurrets) return true;
    // A base hit that leaves two points takes the top spot, one that leaves one the bottom spot.
    const std::int32_t health = player == 0 ? g.Player0Health : g.Player1Health;
    const bool top = loc == E_TurretLoc::LOCAL_TOP || loc == E_TurretLoc::RIVAL_TOP;
    // The thresholds are cumulative: at 2 health the top spot is lost and the bottom one kept, at
    // 1 or below both are lost.
    return top ? health <= 2 : health <= 1;
}

bool CommandRules::MayBuildTurretAt(Frame& f, int player, std::int32_t turretLoc) {
    // The number comes straight from a command, so it is checked before the cast. This relies on
    // RIVAL_TOP being the lowest spot value and LOCAL_BOT the highest.
    if (turretLoc < static_cast<std::int32_t>(E_TurretLoc::RIVAL_TOP) ||
        turretLoc > static_cast<std::int32_t>(E_TurretLoc::LOCAL_BOT)) {
        return false;
    }
    const auto loc = static_cast<E_TurretLoc>(turretLoc);
    // The ownership test has to come first: it turns away players other than 0 and 1, whom
    // IsTurretSpotLost would judge by player 1's health.
    if (!IsOwnTurretSpot(player, loc) || IsTurretSpotLost(f, player, loc)) return false;
    const MapNodesAsset* map = f.Map();
    if (map == nullptr || map->FindTurretSpot(loc) == nullptr) return false;
    for (const Turret* turret : f.GetAllTurrets(false)) {
        if (turret->fields.Loc == loc) return false;
    }
    return true;
}

bool CommandRules::MayDropAt(const Frame& f, int player, const UnitDataAsset& data,
                             lockstep::FPVector2 point) {
    const MapNodesAsset* map = f.Map();
    if (map == nullptr || !map->Board.Contains(point)) return false;
    if (data.UnitType != E_UnitType::TROOP || !f.Config().IsTwoHumanMode()) return true;
    // Guards the DropAreas index below. Spells, and drops outside two-human matches, have already
    // returned and need only a point on the board.
    if (player != 0 && player != 1) return false;
    return map->DropAreas[static_cast<std::size_t>(player)].Contains(point);
}

}  // namespace ombrel::sim
