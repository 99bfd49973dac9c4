/*
 * Keeps one asset database in the current battle services, tagged with the unit catalogue's
 * generation, and replaces it when that tag no longer matches.
 */
#include "match/battle_assets.h"

#include "core/log.h"
#include "data/unit_db.h"
#include "engine/assets.h"
#include "match/battle_services.h"
#include "sim/assets/lane_graph_loader.h"
#include "sim/assets/map_nodes_asset.h"

namespace ombrel::match {

std::shared_ptr<lockstep::AssetDatabase> BattleAssets::Ensure() {
    BattleServices& services = BattleServices::Current();
    const data::UnitDB* units = services.units;
    // A restart clears and rebuilds the unit catalogue: assets of the old one would be stale.
    const std::uint64_t generation = units != nullptr ? units->Generation() : 0;
    // A database already in the services is reused only if it is loaded and its generation
    // matches; with no catalogue that means 0.
    if (services.battleAssets != nullptr && services.battleAssets->Loaded() &&
        services.battleAssetsGeneration == generation)
        return services.battleAssets;
    auto database = std::make_shared<lockstep::AssetDatabase>();
    const std::vector<lockstep::AssetDatabase::Provider> providers = {
        [](lockstep::AssetDatabase& db) {
            return sim::LoadLaneGraphFile(engine::Assets::Resolve("game/lane_graph.txt"), db);
        },
        [units](lockstep::AssetDatabase& db) -> lockstep::Result<lockstep::Done> {
            // Having no catalogue counts as success, so the lane graph can load alone.
            if (units == nullptr) return lockstep::Done{};
            return units->FillAssets(db);
        },
    };
    // A failure is only logged: the database is still stored and returned, so callers never get
    // null.
    if (auto loaded = database->Load(providers); !loaded)
        log::Error("The battle assets did not load: " + loaded.Error());
    services.battleAssets = database;
    // Stored with the database, or the next call would rebuild it.
    services.battleAssetsGeneration = generation;
    return database;
}

std::optional<std::string> BattleAssets::MapAssetFor(const std::string&) {
    return std::string(sim::MapNodesAsset::kGuid);
}

}  // namespace ombrel::match
