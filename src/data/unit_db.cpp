/*
 * Builds the card catalogue from JSON documents and answers lookups on it. InitUnitsData takes
 * each document through reading, enumeration filling, defaults and a trial battle conversion, then
 * indexes it; the whole is assembled in a separate object that replaces this one only at the end.
 * The records live in one vector, the id and code maps hold positions in it, and the arena map
 * holds ids, so they must change together. FillAssets later converts the same records with the
 * stored defaults. The stat maxima are computed once per build, and the bar fills divide by them.
 */
#include "data/unit_db.h"

#include "core/enum_names.h"
#include "core/io/json_mapping.h"
#include "core/log.h"
#include "data/data_error.h"
#include "data/unit_scaling.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace ombrel::data {
namespace {

using namespace protocol;

// The unsigned char parameter matters: std::toupper is undefined for negative values, which a
// plain char can hold for bytes above 127.
std::string Upper(std::string_view text) {
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    return upper;
}

// For texts that have no fallback. The error quotes the text as it was given, before upper-casing,
// so it can be found in the document.
template <DescribedEnum E>
E Strict(std::string_view text, const std::string& where) {
    auto value = EnumFromName<E>(Upper(text));
    if (!value) throw DataError(where + ": " + io::QuoteForMessage(text) + " is not a known name");
    return *value;
}

// Unit ids name resource files and battle assets: letters, digits and underscores only.
bool IsResourceName(std::string_view id) {
    return !id.empty() &&
           std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

// Fills the enumeration twin of each state in place; BuildUnitAsset reads those twins and not the
// texts, so this has to run before it.
void FillStates(std::vector<AlteredStateData>& states, const std::string& where) {
    for (std::size_t i = 0; i < states.size(); ++i)
        states[i].StateTypeEnum =
            Strict<E_AlteredState>(states[i].StateType, where + "[" + std::to_string(i) + "].StateType");
}

// Fills the twins for the unit, its states and its skills. `hasTarget` tells an absent field from
// an empty one, which the record alone cannot show once it is read.
void FillUnitEnums(UnitData& unit, bool hasTarget, const std::string& where) {
    unit.TypeEnum = Strict<E_UnitType>(unit.Type, where + ".Type");
    unit.SubTypeEnum = Strict<E_UnitSubType>(unit.SubType, where + ".SubType");
    unit.RarityEnum = Strict<E_CardRarity>(unit.Rarity, where + ".Rarity");
    // Unlike the fields above, this text is matched without upper-casing and an unknown one does
    // not throw.
    unit.ArchetypeEnum = EnumFromName<E_UnitArchetype>(unit.Archetype).value_or(E_UnitArchetype::NONE);
    if (!hasTarget) unit.Target = "ENEMY";  // an empty text stays empty, and aims at enemies all the same
    unit.TargetEnum = EnumFromName<E_UnitTarget>(Upper(unit.Target)).value_or(E_UnitTarget::ENEMY);
    FillStates(unit.AlteredStateData, where + ".AlteredStateData");
    for (std::size_t i = 0; i < unit.SkillData.size(); ++i) {
        auto& skill = unit.SkillData[i];
        std::string at = where + ".SkillData[" + std::to_string(i) + "]";
        skill.SkillIDEnum = Strict<E_SkillID>(skill.SkillID, at + ".SkillID");
        skill.SkillTriggerEnum = Strict<E_SkillTrigger>(skill.SkillTrigger, at + ".SkillTrigger");
        skill.SkillTypeEnum = Strict<E_SkillType>(skill.SkillType, at + ".SkillType");
        skill.SkillModeEnum = Strict<E_SkillMode>(skill.SkillMode, at + ".SkillMode");
        skill.SkillBuffTypeEnum = Strict<E_AlteredState>(skill.SkillBuffType, at + ".SkillBuffType");
        FillStates(skill.AlteredStateData, at + ".AlteredStateData");
    }
}

std::int32_t TopLevelSteps(E_CardRarity rarity) {
    switch (rarity) {
        case E_CardRarity::COMMON:
            return 9;
        case E_CardRarity::RARE:
            return 6;
        case E_CardRarity::EPIC:
            return 3;
        case E_CardRarity::LEGENDARY:
            return 1;
        default:
            return 0;
    }
}

}  // namespace

// The channels are written as bytes over 255 to give the 0 to 1 range, so 164 becomes about 0.643.
// The order of the rows must follow the rarity order, since the index is the rarity minus 1.
const std::array<Colour, 4> UnitDB::RarityColors = {{
    {164 / 255.0f, 164 / 255.0f, 164 / 255.0f, 1},
    {255 / 255.0f, 167 / 255.0f, 47 / 255.0f, 1},
    {200 / 255.0f, 88 / 255.0f, 255 / 255.0f, 1},
    {255 / 255.0f, 253 / 255.0f, 64 / 255.0f, 1},
}};

// All work goes into `built`, so an exception from any document leaves the current catalogue
// untouched.
void UnitDB::InitUnitsData(std::span<const io::JsonIn> documents, const UnitAssetDefaults& defaults) {
    UnitDB built;
    // The counter has to be carried over because the final move replaces it too. From generation 4
    // the new catalogue is 5; a fresh object's 0 would break the forward count.
    built.generation_ = generation_ + 1;
    built.defaults_ = defaults;
    for (std::size_t i = 0; i < documents.size(); ++i) {
        UnitData unit;
        try {
            unit = io::ReadRecord<UnitData>(documents[i]);
        } catch (const io::JsonError& error) {
            // Reading errors are rethrown as DataError with the document's position, since the ID
            // may not be known at this point.
            throw DataError(std::string("unit document ") + std::to_string(i) + ": " + error.what());
        }
        std::string where = "unit " + (unit.ID.empty() ? std::to_string(i) : unit.ID);
        if (!IsResourceName(unit.ID))
            throw DataError(where + ": the ID must be letters, digits and underscores");
        FillUnitEnums(unit, documents[i].Find("Target").has_value(), where);
        // Must come before the trial conversion and the move into the vector: BuildUnitAsset
        // applies no default to this field, and FillAssets later converts the stored record.
        if (unit.TargetDelay == 0.0f) unit.TargetDelay = defaults.StandardTargetDelay;
        BuildUnitAsset(unit, defaults);  // a unit the battle cannot hold stops the build here, not in a match
        if (built.byId_.count(unit.ID)) throw DataError(where + ": the ID is given twice");
        if (built.byCode_.count(unit.Code))
            throw DataError(where + ": the Code " + std::to_string(unit.Code) + " is given twice");
        // The size before the push_back is the position this unit will get, so both maps must be
        // filled first. The ID, Code and Arena are also read before the move empties the record.
        built.byId_.emplace(unit.ID, built.units_.size());
        built.byCode_.emplace(unit.Code, built.units_.size());
        built.byArena_[unit.Arena].push_back(unit.ID);
        built.units_.push_back(std::move(unit));
    }
    built.FindHighestValues();
    *this = std::move(built);
}

// Stops at the first asset the database refuses and passes its error on; assets added before that
// stay in the database.
lockstep::Result<lockstep::Done> UnitDB::FillAssets(lockstep::AssetDatabase& database) const {
    for (const auto& unit : units_) {
        // This must be the GUID the built asset registers under, or the check for assets already
        // held would miss them.
        std::string guid = unit.ID + sim::UnitDataAsset::kGuidSuffix;
        if (database.FindByGuid(guid)) continue;
        auto added = database.Add(BuildUnitAsset(unit, defaults_));
        if (!added) return lockstep::Result<lockstep::Done>::Failure(added.Error());
    }
    return lockstep::Done{};
}

// The counter moves forward instead of returning to 0, so a database filled earlier does not match
// by accident.
void UnitDB::ClearDictionaries() {
    ++generation_;
    units_.clear();
    byId_.clear();
    byCode_.clear();
    byArena_.clear();
}

// The reference points into the catalogue's vector and must not be kept across a rebuild or a
// clearing.
const UnitData& UnitDB::GetUnitData(std::string_view id) const {
    auto it = byId_.find(std::string(id));
    if (it == byId_.end()) throw std::out_of_range("no unit \"" + std::string(id) + "\" in the catalogue");
    return units_[it->second];
}

const UnitData& UnitDB::GetUnitDataByCode(std::int32_t code) const {
    auto it = byCode_.find(code);
    if (it == byCode_.end())
        throw std::out_of_range("no unit of code " + std::to_string(code) + " in the catalogue");
    return units_[it->second];
}

// The pointer is null for an arena without units, so check it before use. It stays valid only
// until the next rebuild or clearing.
const std::vector<std::string>* UnitDB::GetArenaUnitsID(std::int32_t arena) const {
    auto it = byArena_.find(arena);
    return it == byArena_.end() ? nullptr : &it->second;
}

std::vector<std::string> UnitDB::GetUnitsID(E_UnitType type) const {
    std::vector<std::string> ids;
    for (const auto& unit : units_)
        if (type == E_UnitType::NONE || unit.TypeEnum == type) ids.push_back(unit.ID);
    return ids;
}

// Counts every arena up to and including the given one, whereas GetArenaUnitsID takes that arena
// alone.
std::vector<std::string> UnitDB::GetUnitsIDByRarityArena(E_CardRarity rarity, std::int32_t arena) const {
    std::vector<std::string> ids;
    for (const auto& unit : units_)
        if (unit.RarityEnum == rarity && unit.Arena <= arena) ids.push_back(unit.ID);
    return ids;
}

std::vector<std::string> UnitDB::GetUnlockedUnitsAtArena(std::int32_t arena, E_UnitType type) const {
    std::vector<std::string> ids;
    for (const auto& unit : units_)
        if (unit.Arena <= arena && (type == E_UnitType::NONE || unit.TypeEnum == type))
            ids.push_back(unit.ID);
    return ids;
}

std::int32_t UnitDB::GetUnitRarityIncrementalDisplayLevel(std::string_view id) const {
    auto it = byId_.find(std::string(id));
    if (id.empty() || it == byId_.end()) {
        log::Error("Couldn't find " + std::string(id));
        return -1;
    }
    switch (units_[it->second].RarityEnum) {
        case E_CardRarity::COMMON:
            return commonIncrementBaseLevel;
        case E_CardRarity::RARE:
            return rareIncrementBaseLevel;
        case E_CardRarity::EPIC:
            return epicIncrementBaseLevel;
        case E_CardRarity::LEGENDARY:
            return legendaryIncrementBaseLevel;
        default:
            log::Error("Unable to find Rarity for unit> " + std::string(id));
            return 1;
    }
}

// Turns a shown level into the internal one by removing the rarity's offset: a rare card shown at
// level 7 is at internal level 5.
std::int32_t UnitDB::GetUnitInternalLevel(std::string_view id, std::int32_t unitLevel) const {
    return unitLevel - GetUnitRarityIncrementalDisplayLevel(id);
}

// Only collectable cards count. Spells feed MaxSpellAttack alone, other cards feed MaxDPS, and of
// those only troops feed MaxHP, each measured at the steps TopLevelSteps gives for its rarity.
void UnitDB::FindHighestValues() {
    MaxDPS = 0;
    MaxSpellAttack = 0;
    MaxHP = 0;
    for (const auto& unit : units_) {
        if (!unit.Collectable) continue;
        std::int32_t steps = TopLevelSteps(unit.RarityEnum);
        if (unit.TypeEnum == E_UnitType::SPELL) {
            MaxSpellAttack = std::max(MaxSpellAttack, GetRealValue(static_cast<float>(unit.MainDmg), steps));
            continue;
        }
        if (unit.SubTypeEnum == E_UnitSubType::LASER &&
            static_cast<float>(GetFakeLaserDPS(unit, steps)) > MaxDPS)
            MaxDPS = static_cast<float>(GetFakeLaserDPS(unit, steps));
        else if (static_cast<float>(GetDPS(unit, steps)) > MaxDPS)
            MaxDPS = static_cast<float>(GetDPS(unit, steps));
        if (unit.TypeEnum == E_UnitType::TROOP)
            MaxHP = std::max(MaxHP, GetRealValue(static_cast<float>(unit.HP), steps));
    }
    // The cap comes after the loop, on the scaled figure: a common troop of 1200 health reaches
    // 2829 and the maximum becomes 2500.
    MaxHP = std::min(MaxHP, kMaxShownHP);
}

// The zero test prevents a division by zero when no card has raised the maximum.
float UnitDB::GetDPSFillValue(float dps) const {
    return MaxDPS == 0 ? 0.0f : dps / MaxDPS;
}

// Both sides are cast because integer division would drop the fraction: 1250 of 2500 must give
// 0.5, not 0.
float UnitDB::GetHPFillValue(std::int32_t hp) const {
    return MaxHP == 0 ? 0.0f : static_cast<float>(hp) / static_cast<float>(MaxHP);
}

float UnitDB::GetAttackFillValue(std::int32_t attack) const {
    return MaxSpellAttack == 0 ? 0.0f : static_cast<float>(attack) / static_cast<float>(MaxSpellAttack);
}

}  // namespace ombrel::data
