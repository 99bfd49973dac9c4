#pragma once
// Reads the lane graph of the battle map from its text form and adds its assets (the map, its
// path nodes and turret spots) to an asset database.
//
// One statement a line; '#' starts a comment. Numbers are decimals, turned into fixed point
// exactly (3.5 is 229376), never through floating point, so every device reads the same bits.
//
//   map <guid>                                    the map asset; must come first
//   board <minX> <minY> <maxX> <maxY>             the playing field
//   droparea <player> <minX> <minY> <maxX> <maxY> where a player may drop troops
//   base <tag> <centreX> <centreY> <halfW> <halfH> a tagged trigger box
//   node <guid> <x> <y> <switch|-> local <guid,...|-> rival <guid,...|->
//   turret <guid> <location> <x> <y>
//
// Every error names its line. Links are checked once everything is read: a child that is not a
// node of the map is an error, as is a missing spawn point.

#include <filesystem>
#include <optional>
#include <string_view>

#include "lockstep/asset_database.h"
#include "lockstep/fixed_point.h"
#include "lockstep/result.h"

namespace ombrel::sim {

lockstep::Result<lockstep::Done> LoadLaneGraph(std::string_view text, lockstep::AssetDatabase& database);
lockstep::Result<lockstep::Done> LoadLaneGraphFile(const std::filesystem::path& path,
                                                   lockstep::AssetDatabase& database);

// A decimal such as "-6.37" as fixed point, truncated towards zero; none for anything else.
std::optional<lockstep::FP> ParseFixedDecimal(std::string_view text);

}  // namespace ombrel::sim
