#pragma once
// The battle's assets: the lane graph every arena shares and the unit assets built from the unit
// catalogue, loaded once and shared by every battle of the run (a replay plays on the same ones)
// until a restart builds the catalogue again.

#include <memory>
#include <optional>
#include <string>

#include "lockstep/asset_database.h"

namespace ombrel::match {

class BattleAssets {
public:
    // The services' database, built and loaded on first use when the host gave none.
    static std::shared_ptr<lockstep::AssetDatabase> Ensure();
    // The lane map of an arena: all nine share one lane plan and differ only in their look.
    static std::optional<std::string> MapAssetFor(const std::string& arena);
};

}  // namespace ombrel::match
