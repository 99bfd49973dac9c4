#pragma once
// Turns a unit document into the battle's unit asset. Every device builds its assets itself from
// the same documents, so the conversion is fixed rule by rule to give identical bits everywhere:
// a float goes to fixed point as the single-precision value times 65536, truncated toward zero
// (0.3 becomes 19660 on every machine), and enumerations cross by member name.

#include "protocol/meta_records.h"
#include "protocol/unit_records.h"
#include "sim/assets/unit_data_asset.h"

#include <memory>
#include <string_view>

namespace ombrel::data {

// The general settings a unit falls back on where its own value is 0.
struct UnitAssetDefaults {
    float ProjectileHeight = 0;
    float ProjectileGravity = 0;
    float StandardTargetDelay = 0;

    static UnitAssetDefaults From(const protocol::GeneralGameConfigData& general);
};

// The single-precision value times 65536, truncated; a value beyond the fixed-point range (or not
// a number) is a DataError naming `where`.
lockstep::FP ToFixed(float value, std::string_view where);

// The unit's TargetDelay must already carry the default (the catalogue writes it back). Texts of
// enumerations must already be filled into their twins.
std::unique_ptr<sim::UnitDataAsset> BuildUnitAsset(const protocol::UnitData& unit,
                                                   const UnitAssetDefaults& defaults);

}  // namespace ombrel::data
