#pragma once
// The catalogue of every unit, spell and turret card, built once per run from the unit documents
// of the start-up download and emptied by a restart. It indexes the cards by id (in download
// order), by numeric code and by arena, and keeps the stat maxima that the card screens scale
// their bars by. A build either takes every document or fails and leaves the catalogue as it was.

#include "core/io/json_value.h"
#include "data/unit_asset_builder.h"
#include "lockstep/asset_database.h"
#include "protocol/unit_records.h"

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ombrel::data {

struct Colour {
    float r = 0, g = 0, b = 0, a = 1;
};

class UnitDB {
public:
    // Display-level offsets by rarity: a card's shown level minus its internal level.
    static constexpr std::int32_t commonIncrementBaseLevel = 0;
    static constexpr std::int32_t rareIncrementBaseLevel = 2;
    static constexpr std::int32_t epicIncrementBaseLevel = 5;
    static constexpr std::int32_t legendaryIncrementBaseLevel = 8;
    // Highest troop health a stat bar shows.
    static constexpr std::int32_t kMaxShownHP = 2500;

    // By rarity - 1: common, rare, epic, legendary.
    static const std::array<Colour, 4> RarityColors;

    // Texts are read as enumeration names after upper-casing, except the archetype (exact case,
    // NONE when unknown) and the target (ENEMY when absent or unknown). A text naming no member, a
    // repeated ID or Code, an ID unfit for a resource name, or a value the battle cannot hold is
    // a DataError. The general settings give the defaults of zero projectile and target values;
    // a zero target delay is written back into the record as the default.
    void InitUnitsData(std::span<const io::JsonIn> documents, const UnitAssetDefaults& defaults = {});
    // Empties the catalogue; the next battle's asset database then receives no unit assets of it.
    void ClearDictionaries();
    // Moves on with every build and every clearing, so that a battle asset database filled from an
    // earlier catalogue can tell it is stale and be loaded again.
    std::uint64_t Generation() const { return generation_; }

    // The asset-database hook: adds the battle asset of every catalogue unit that the database
    // does not hold yet, in catalogue order. Registering it twice adds each asset once.
    lockstep::Result<lockstep::Done> FillAssets(lockstep::AssetDatabase& database) const;

    bool Empty() const { return units_.empty(); }
    const std::vector<protocol::UnitData>& UnitsData() const { return units_; }  // download order

    // std::out_of_range for an id or code not in the catalogue.
    const protocol::UnitData& GetUnitData(std::string_view id) const;
    const protocol::UnitData& GetUnitDataByCode(std::int32_t code) const;
    // The ids of exactly that arena, or nothing when it has none.
    const std::vector<std::string>* GetArenaUnitsID(std::int32_t arena) const;
    // All ids (NONE) or those of one type, in catalogue order.
    std::vector<std::string> GetUnitsID(protocol::E_UnitType type) const;
    std::vector<std::string> GetUnitsIDByRarityArena(protocol::E_CardRarity rarity, std::int32_t arena) const;
    std::vector<std::string> GetUnlockedUnitsAtArena(std::int32_t arena, protocol::E_UnitType type) const;

    // -1 (logged) for an id not in the catalogue; 1 (logged) for a card of no rarity.
    std::int32_t GetUnitRarityIncrementalDisplayLevel(std::string_view id) const;
    std::int32_t GetUnitInternalLevel(std::string_view id, std::int32_t unitLevel) const;

    void FindHighestValues();
    float MaxDPS = 0;
    std::int32_t MaxSpellAttack = 0;
    std::int32_t MaxHP = 0;
    // Bar fills; 0 while the maximum is 0.
    float GetDPSFillValue(float dps) const;
    float GetHPFillValue(std::int32_t hp) const;
    float GetAttackFillValue(std::int32_t attack) const;

private:
    std::uint64_t generation_ = 0;
    UnitAssetDefaults defaults_;
    std::vector<protocol::UnitData> units_;
    std::unordered_map<std::string, std::size_t> byId_;
    std::unordered_map<std::int32_t, std::size_t> byCode_;
    std::map<std::int32_t, std::vector<std::string>> byArena_;
};

}  // namespace ombrel::data
