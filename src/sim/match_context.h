#pragma once
// What every frame of one match shares and nothing changes during it: the start configuration,
// the assets, the systems, the tick length, the lane graph with its spawn points and the board's
// physics scene. Built once before the first tick; a frame rebuilt from bytes gets the same
// context, so it needs nothing that only set-up would have found.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "lockstep/asset_database.h"
#include "lockstep/fixed_point.h"
#include "lockstep/physics_components.h"
#include "lockstep/physics_scene_2d.h"
#include "lockstep/result.h"
#include "sim/runtime_config.h"
#include "sim/system_list.h"

namespace ombrel::sim {

class MapNodesAsset;
class PathNodeAsset;
class UnitDataAsset;

// The board's physics layers: every unit body lives on one of them.
namespace layers {
inline constexpr std::int32_t kGround = 0;  // walking units
inline constexpr std::int32_t kAir = 1;     // units that fly over the crowd
}  // namespace layers

struct MatchSettings {
    // 60 ticks a second: 1092 raw seconds a tick, so a second takes 61 ticks.
    static constexpr std::int32_t kDefaultRate = 60;

    std::int32_t PlayerCount = 2;
    std::int32_t SimulationRate = kDefaultRate;
    // Checksums over the byte form rather than the memory image: slower, independent of layout.
    bool CrossPlatformChecksum = false;
    lockstep::PhysicsSettings Physics;
};

class MatchContext {
public:
    // Resolves the map and its spawn points; refuses a configuration whose map is missing.
    static lockstep::Result<std::shared_ptr<MatchContext>> Create(
        RuntimeConfig config, std::shared_ptr<const lockstep::AssetDatabase> assets,
        std::shared_ptr<SystemList> systems, MatchSettings settings = {});

    const RuntimeConfig& Config() const { return config_; }
    const lockstep::AssetDatabase& Assets() const { return *assets_; }
    const SystemList& Systems() const { return *systems_; }
    const MatchSettings& Settings() const { return settings_; }
    lockstep::FP TickDuration() const { return tickDuration_; }

    const MapNodesAsset* Map() const { return map_; }
    const PathNodeAsset* LocalSpawnPoint() const { return localSpawn_; }
    const PathNodeAsset* RivalSpawnPoint() const { return rivalSpawn_; }
    const PathNodeAsset* SpawnPoint(int player) const { return player == 0 ? localSpawn_ : rivalSpawn_; }

    // The unit data with this code; none for an unknown code.
    const UnitDataAsset* UnitDataByCode(std::int32_t code) const;

    // The scene holds only the layers and static colliders; the bodies stay in the frames.
    lockstep::PhysicsScene2D& Physics() const { return physics_; }

private:
    MatchContext() = default;

    RuntimeConfig config_;
    std::shared_ptr<const lockstep::AssetDatabase> assets_;
    std::shared_ptr<SystemList> systems_;
    MatchSettings settings_;
    lockstep::FP tickDuration_;
    const MapNodesAsset* map_ = nullptr;
    const PathNodeAsset* localSpawn_ = nullptr;
    const PathNodeAsset* rivalSpawn_ = nullptr;
    std::vector<std::pair<std::int32_t, const UnitDataAsset*>> byCode_;  // sorted by code
    mutable lockstep::PhysicsScene2D physics_;                           // its step keeps scratch only
};

}  // namespace ombrel::sim
