#pragma once
// The lane graph of the battle map: path nodes with the next nodes for each side, and the turret
// spots. Links are authored as identifiers and resolved when the database is sealed; a link whose
// identifier is unknown leaves its list entry empty (null), which followers must check.

#include <array>
#include <string>
#include <vector>

#include "lockstep/physics_scene_2d.h"

#include "lockstep/asset_database.h"
#include "sim/battle_enums.h"
#include "sim/combat_records.h"

namespace ombrel::sim {

using lockstep::AssetDatabase;

class PathNodeAsset;
class TurretSpawnPointAsset;

struct PathNodeAssetLink {
    std::string Guid;
    const PathNodeAsset* Resolve(const AssetDatabase& database) const;
};

struct TurretSpawnPointAssetLink {
    std::string Guid;
    const TurretSpawnPointAsset* Resolve(const AssetDatabase& database) const;
};

class PathNodeAsset : public lockstep::Asset {
public:
    explicit PathNodeAsset(std::string guid, std::string path = {})
        : Asset(std::move(guid), std::move(path)) {}

    std::vector<PathNodeAssetLink> LocalChildNodesLinks;
    std::vector<PathNodeAssetLink> RivalChildNodesLinks;
    std::int32_t DirectableNodeID = -1;  // switch index 0..5 of a node with two next nodes
    FPVector2 Position;

    std::vector<const PathNodeAsset*> LocalChildNodes;
    std::vector<const PathNodeAsset*> RivalChildNodes;

    // The next node for a player's units: with two children the switch picks the second when set.
    const PathNodeAsset* NextFor(int player, bool switchState) const;

protected:
    lockstep::Result<lockstep::Done> OnLoaded(const AssetDatabase& database) override;
};

class TurretSpawnPointAsset : public lockstep::Asset {
public:
    explicit TurretSpawnPointAsset(std::string guid, std::string path = {})
        : Asset(std::move(guid), std::move(path)) {}

    E_TurretLoc Location = E_TurretLoc::NONE;
    FPVector2 Position;
};

// An axis-aligned rectangle of the board, edges included.
struct BoardArea {
    FPVector2 Min;
    FPVector2 Max;
    constexpr bool Contains(FPVector2 p) const {
        return p.X >= Min.X && p.X <= Max.X && p.Y >= Min.Y && p.Y <= Max.Y;
    }
};

class MapNodesAsset : public lockstep::Asset {
public:
    explicit MapNodesAsset(std::string guid = kGuid, std::string path = {})
        : Asset(std::move(guid), std::move(path)) {}

    static constexpr const char* kGuid = "MapNodes";
    static constexpr const char* kLocalSpawnPoint = "PN_LocalSpawnPoint";
    static constexpr const char* kRivalSpawnPoint = "PN_RivalSpawnPoint";

    std::vector<PathNodeAssetLink> PathNodesLinks;
    std::vector<TurretSpawnPointAssetLink> TurretSpawnPointLinks;

    std::vector<const PathNodeAsset*> PathNodes;
    std::vector<const TurretSpawnPointAsset*> TurretSpawnPoints;

    // The playing field: no drop may land outside it.
    BoardArea Board;
    // Where each player may drop troops by command, by player index; client and simulation share it.
    std::array<BoardArea, 2> DropAreas;
    // The tagged trigger areas of the board, such as the two bases ("BlueBase", "RedBase").
    std::vector<lockstep::StaticCollider> StaticColliders;

    // The node among PathNodes with this identifier; a later match replaces an earlier one.
    const PathNodeAsset* FindNode(const std::string& guid) const;
    // The spot for this location among TurretSpawnPoints; as with nodes, a later one replaces an
    // earlier one.
    const TurretSpawnPointAsset* FindTurretSpot(E_TurretLoc location) const;

protected:
    lockstep::Result<lockstep::Done> OnLoaded(const AssetDatabase& database) override;
};

}  // namespace ombrel::sim
