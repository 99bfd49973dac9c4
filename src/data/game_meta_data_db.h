#pragma once
// The game's configuration as downloaded at start-up: upgrade and experience tables, arenas,
// chest rates, general settings, events, seasons, the season pass, horde mode and squads, and
// (with the player's data) the running event, horde and season and the community messages.
// Each parse reads a fresh record and swaps it in only when the whole document was good; the
// meta-data list is taken all at once or not at all.

#include "core/io/json_value.h"
#include "protocol/meta_records.h"
#include "protocol/world_records.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

namespace ombrel::data {

// The contents of one chest type in one arena.
struct ChestInfo {
    std::int32_t TotalCards = 0;
    std::int32_t MinGold = 0;
    std::int32_t MaxGold = 0;
    std::int32_t MinRares = 0;
    std::int32_t MinEpics = 0;
    std::int32_t MinLegen = 0;
    std::int32_t OpenTimeSeconds = 0;
    std::int32_t AdReduceMins = 0;
};

// The display level at which a card of each rarity starts: 1, 3, 6, 9; 1 for anything else.
std::int32_t GetStartingLevel(protocol::E_CardRarity rarity);

class GameMetaDataDB {
public:
    std::shared_ptr<protocol::CardUpgradeGoldCostData> CardUpgradeGoldCost;
    std::shared_ptr<protocol::CardUpgradeCostData> CardUpgradeCost;
    std::shared_ptr<protocol::CardUpgradeXPData> CardUpgradeXP;
    std::shared_ptr<protocol::ArenaRankingsData> ArenaRankings;
    std::shared_ptr<protocol::LevelExperienceData> LevelExperience;
    std::shared_ptr<protocol::ChestRatesData> ChestsRates;
    std::shared_ptr<protocol::GeneralGameConfigData> GeneralGameConfig;
    std::shared_ptr<protocol::EventsConfig> EventsConfig;
    std::shared_ptr<protocol::EventsDynamicData> EventsData;
    std::shared_ptr<protocol::SeasonsConfig> SeasonsConfig;
    std::shared_ptr<protocol::SeasonsDynamicData> SeasonsData;
    std::shared_ptr<protocol::GameCommunications> GameCommsData;
    std::shared_ptr<protocol::SeasonPassConfig> SeasonPassConfig;
    std::shared_ptr<protocol::HordeConfig> HordeConfig;
    std::shared_ptr<protocol::HordesDynamicData> HordesData;
    std::shared_ptr<protocol::SquadsConfigData> SquadsConfigData;
    std::int32_t MaxUnitLevel = 0;  // length of the card upgrade table + 1

    // The list of meta-data documents, each with its "DataID". An unknown id is logged and
    // skipped; a list without "CardUpgradeCost" is an error.
    void ParseGameMetaData(std::span<const io::JsonIn> documents);
    void ParseChestsRatesData(const io::JsonIn& document);
    void ParseEventsDynamicData(const io::JsonIn& document);
    void ParseHordesDynamicData(const std::optional<io::JsonIn>& document);
    void ParseSeasonsDynamicData(const io::JsonIn& document);
    void ParseGameCommsData(const io::JsonIn& document);

    // All zeros when the chest rates hold no such chest type.
    ChestInfo GetChestMetaData(protocol::E_ChestType type, std::int32_t arena, bool seasonPassOwner) const;

    // Cards, gold and experience of upgrading a card of that rarity from that level; -1 from
    // MaxUnitLevel on. A position outside a table is std::out_of_range.
    std::int32_t GetUpgradeCost(protocol::E_CardRarity rarity, std::int32_t level) const;
    std::int32_t GetGoldCost(protocol::E_CardRarity rarity, std::int32_t level) const;
    std::int32_t GetXP(protocol::E_CardRarity rarity, std::int32_t level) const;

    const protocol::ArenaInfo& GetArenaInfo(std::int32_t arena) const;
};

}  // namespace ombrel::data
