/*
 * Turns the authored identifier lists of the lane graph into pointers and answers lookups on them.
 * The two OnLoaded overrides fill the pointer lists through ResolveAll, so NextFor, FindNode and
 * FindTurretSpot have nothing to work on until those have run.
 */
#include "sim/assets/map_nodes_asset.h"

namespace ombrel::sim {

namespace {

// The result keeps the length and order of the links, nulls included. NextFor picks a child by
// index, so dropping an unresolved entry would move the second child into the first place.
template <class Target, class Link>
std::vector<const Target*> ResolveAll(const std::vector<Link>& links, const AssetDatabase& database) {
    std::vector<const Target*> resolved;
    resolved.reserve(links.size());
    for (const Link& link : links)
        resolved.push_back(link.Resolve(database));
    return resolved;
}

}  // namespace

const PathNodeAsset* PathNodeAssetLink::Resolve(const AssetDatabase& database) const {
    return database.GetByGuid<PathNodeAsset>(Guid);
}

const TurretSpawnPointAsset* TurretSpawnPointAssetLink::Resolve(const AssetDatabase& database) const {
    return database.GetByGuid<TurretSpawnPointAsset>(Guid);
}

const PathNodeAsset* PathNodeAsset::NextFor(int player, bool switchState) const {
    // Player 0 follows the local list; every other number takes the rival one.
    const auto& children = player == 0 ? LocalChildNodes : RivalChildNodes;
    if (children.empty()) return nullptr;
    // With a single child the switch is ignored, so a set switch never reads past the end. The
    // chosen entry may still be null.
    if (children.size() >= 2 && switchState) return children[1];
    return children[0];
}

lockstep::Result<lockstep::Done> PathNodeAsset::OnLoaded(const AssetDatabase& database) {
    LocalChildNodes = ResolveAll<PathNodeAsset>(LocalChildNodesLinks, database);
    RivalChildNodes = ResolveAll<PathNodeAsset>(RivalChildNodesLinks, database);
    return lockstep::Success();
}

const PathNodeAsset* MapNodesAsset::FindNode(const std::string& guid) const {
    const PathNodeAsset* found = nullptr;
    for (const PathNodeAsset* node : PathNodes) {
        // There is no early exit, because the last match has to win.
        if (node != nullptr && node->Guid() == guid) found = node;
    }
    return found;
}

const TurretSpawnPointAsset* MapNodesAsset::FindTurretSpot(E_TurretLoc location) const {
    const TurretSpawnPointAsset* found = nullptr;
    for (const TurretSpawnPointAsset* spot : TurretSpawnPoints) {
        if (spot != nullptr && spot->Location == location) found = spot;
    }
    return found;
}

lockstep::Result<lockstep::Done> MapNodesAsset::OnLoaded(const AssetDatabase& database) {
    PathNodes = ResolveAll<PathNodeAsset>(PathNodesLinks, database);
    TurretSpawnPoints = ResolveAll<TurretSpawnPointAsset>(TurretSpawnPointLinks, database);
    return lockstep::Success();
}

}  // namespace ombrel::sim
