/*
 * Builds the state that one match shares and looks up unit data by code. Create checks its
 * arguments, resolves the map and both spawn points, indexes the unit data and fills the physics
 * scene; a failed check returns a message, so a caller gets a complete context or none.
 * UnitDataByCode relies on the index that Create leaves sorted.
 */
#include "sim/match_context.h"

#include <algorithm>

#include "sim/assets/map_nodes_asset.h"
#include "sim/assets/unit_data_asset.h"

namespace ombrel::sim {

using lockstep::Result;

Result<std::shared_ptr<MatchContext>> MatchContext::Create(
    RuntimeConfig config, std::shared_ptr<const lockstep::AssetDatabase> assets,
    std::shared_ptr<SystemList> systems, MatchSettings settings) {
    using Failure = Result<std::shared_ptr<MatchContext>>;
    if (assets == nullptr || systems == nullptr)
        return Failure::Failure("a match needs its assets and systems");
    if (settings.SimulationRate <= 0 || settings.PlayerCount < 1 || settings.PlayerCount > 6) {
        return Failure::Failure("a match needs a positive tick rate and one to six players");
    }
    // The constructor is private, so std::make_shared could not call it.
    std::shared_ptr<MatchContext> context(new MatchContext());
    context->config_ = std::move(config);
    context->assets_ = std::move(assets);
    context->systems_ = std::move(systems);
    context->settings_ = settings;
    context->tickDuration_ = lockstep::fp::One / settings.SimulationRate;

    // The default applies only when no identifier is set; one that is set but unknown fails below.
    const std::string mapGuid = context->config_.Map.value_or(MapNodesAsset::kGuid);
    context->map_ = context->assets_->GetByGuid<MapNodesAsset>(mapGuid);
    if (context->map_ == nullptr)
        return Failure::Failure("the battle map \"" + mapGuid + "\" is not among the assets");
    context->localSpawn_ = context->map_->FindNode(MapNodesAsset::kLocalSpawnPoint);
    context->rivalSpawn_ = context->map_->FindNode(MapNodesAsset::kRivalSpawnPoint);
    if (context->localSpawn_ == nullptr || context->rivalSpawn_ == nullptr) {
        return Failure::Failure("the battle map \"" + mapGuid + "\" lacks a spawn point");
    }

    for (const lockstep::Asset* asset : context->assets_->All()) {
        if (const auto* unit = dynamic_cast<const UnitDataAsset*>(asset))
            context->byCode_.emplace_back(unit->Code, unit);
    }
    // Ties keep the lower asset id, which every device agrees on.
    std::stable_sort(context->byCode_.begin(), context->byCode_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    lockstep::PhysicsScene2D& physics = context->physics_;
    // Keep this order in step with layers::kGround (0) and layers::kAir (1).
    static_cast<void>(physics.AddLayer("Ground"));
    static_cast<void>(physics.AddLayer("Air"));
    for (const lockstep::StaticCollider& collider : context->map_->StaticColliders) {
        if (auto added = physics.AddStaticCollider(collider); !added) return Failure::Failure(added.Error());
    }
    return context;
}

const UnitDataAsset* MatchContext::UnitDataByCode(std::int32_t code) const {
    // The search stops at the first code not below the wanted one, so equality is still tested:
    // with codes 3, 7, 7, 9, asking for 7 gives the first 7, while 8 lands on 9 and gives null.
    const auto found = std::lower_bound(byCode_.begin(), byCode_.end(), code,
                                        [](const auto& entry, std::int32_t c) { return entry.first < c; });
    return found != byCode_.end() && found->first == code ? found->second : nullptr;
}

}  // namespace ombrel::sim
