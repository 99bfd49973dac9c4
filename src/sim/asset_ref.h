#pragma once
// References from the frame to read-only assets: the asset's id, 0 for none. The frame resolves
// them through its asset database (Frame::Resolve), so frames stay plain data.

#include "lockstep/asset_database.h"

namespace ombrel::sim {

class UnitDataAsset;
class PathNodeAsset;
class MapNodesAsset;
using AssetRefUnitDataAsset = lockstep::AssetRef<UnitDataAsset>;
using AssetRefPathNodeAsset = lockstep::AssetRef<PathNodeAsset>;
using AssetRefMapNodesAsset = lockstep::AssetRef<MapNodesAsset>;

}  // namespace ombrel::sim
