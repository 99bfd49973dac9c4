/*
 * Reads configuration documents into typed records and answers lookups on them. ParseGameMetaData
 * sends each listed document by its id to a handler that fills a staged copy of the store, and the
 * copy replaces the store at the end; the other parse methods replace a single record. Reading
 * also fills the enum twins of fields that arrive as names, so that lookups such as
 * GetChestMetaData can compare enums. The cost lookups depend on MaxUnitLevel, which is derived
 * from the upgrade table during the list parse.
 */
#include "data/game_meta_data_db.h"

#include "core/enum_names.h"
#include "core/io/json_mapping.h"
#include "core/log.h"
#include "data/data_error.h"
#include "data/player_state_reader.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>

namespace ombrel::data {
namespace {

using protocol::E_CardRarity;

template <class Record>
std::shared_ptr<Record> Fresh(Record record) {
    return std::make_shared<Record>(std::move(record));
}

// The five tables carry their entries in "DataContent"; the record's one field takes them.
template <class Record, class Field>
std::shared_ptr<Record> ReadTable(const io::JsonIn& document, Field Record::*field) {
    // Without "DataContent" the record keeps its default value and no error is raised, so an empty
    // table can be a valid result.
    Record record{};
    if (auto content = document.Find("DataContent")) io::ReadJson(*content, record.*field);
    return Fresh(std::move(record));
}

// Rebuilds the enum list so that index i in both lists means the same event; clearing first keeps
// that true if the list already had entries.
void FillEventsOrder(protocol::EventsConfig& config, const std::string& where) {
    config.EventsOrderEnum.clear();
    for (std::size_t i = 0; i < config.EventsOrder.size(); ++i) {
        protocol::E_GameSubMode mode{};
        io::FillTwin(mode, std::string_view(config.EventsOrder[i]),
                     where + ".EventsOrder[" + std::to_string(i) + "]");
        config.EventsOrderEnum.push_back(mode);
    }
}

void FillHordeTwins(protocol::HordeConfig& horde, const std::string& where) {
    io::FillTwins(horde, where);
    io::FillTwins(horde.MatchesReward, where + ".MatchesReward");
    for (auto& reward : horde.OverridedMatchesReward) {
        // The type goes through FillTwin with its path, while the id below falls back to NONE when
        // its name is not in the enum.
        io::FillTwin(reward.ItemTypeEnum, std::string_view(reward.ItemType),
                     where + ".OverridedMatchesReward.ItemType");
        // An override may give a special unit, whose id is no reward item.
        reward.ItemIDEnum =
            EnumFromName<protocol::E_RewardItem>(reward.ItemID).value_or(protocol::E_RewardItem::NONE);
    }
    io::FillTwins(horde.SpecialUnits, where + ".SpecialUnits");
    io::FillTwins(horde.HordesData, where + ".HordesData");
}

// Only logs: the caller goes on with the level it was given.
void LogLevelBelowOne(std::int32_t level) {
    if (level < 1) log::Error("LEVEL VALUE MUST BE 1 OR ABOVE");
}

// Finds the row whose rarity name matches and indexes it from that rarity's starting level: an
// EPIC card of level 7 gives 7 - 6 = 1, the second value. The loop does not stop at a match, so
// with duplicate rows the last one counts, and a matching row that is too short throws. No
// matching row gives 0.
std::int32_t RarityTableValue(const std::vector<protocol::RarityInfo>& table, E_CardRarity rarity,
                              std::int32_t level, const char* what) {
    std::string_view name = EnumName(rarity);
    std::optional<std::int32_t> result;
    for (const auto& entry : table) {
        if (entry.Rarity != name) continue;
        std::int32_t position = level - GetStartingLevel(rarity);
        if (position < 0 || static_cast<std::size_t>(position) >= entry.Values.size())
            throw std::out_of_range(std::string(what) + " has no entry for a " + std::string(name) +
                                    " card of level " + std::to_string(level));
        result = entry.Values[static_cast<std::size_t>(position)];
    }
    return result.value_or(0);
}

}  // namespace

std::int32_t GetStartingLevel(E_CardRarity rarity) {
    switch (rarity) {
        case E_CardRarity::RARE:
            return 3;
        case E_CardRarity::EPIC:
            return 6;
        case E_CardRarity::LEGENDARY:
            return 9;
        default:
            return 1;
    }
}

void GameMetaDataDB::ParseGameMetaData(std::span<const io::JsonIn> documents) {
    // The copy shares the records through their pointers, so it is cheap. Handlers must therefore
    // put a new record in place and never write into an existing one, or a failed parse would show
    // in the live store. Tables that the list does not mention keep their earlier record.
    GameMetaDataDB staged = *this;
    // A null check on the staged table would not do, since it may hold the table of an earlier
    // parse.
    bool sawUpgradeCost = false;
    using Handler = std::function<void(const io::JsonIn&)>;
    struct Entry {
        std::string_view id;
        Handler read;
    };
    // The handlers capture `staged` and the flag by reference, so the table is usable only within
    // this call. Each id here must match a "DataID" exactly.
    const Entry table[] = {
        {"CardUpgradeGoldCost",
         [&](const io::JsonIn& d) {
             staged.CardUpgradeGoldCost =
                 ReadTable(d, &protocol::CardUpgradeGoldCostData::CardUpgradeGoldCost);
         }},
        {"CardUpgradeCost",
         [&](const io::JsonIn& d) {
             staged.CardUpgradeCost = ReadTable(d, &protocol::CardUpgradeCostData::CardUpgradeCost);
             sawUpgradeCost = true;
         }},
        {"CardUpgradeXP",
         [&](const io::JsonIn& d) {
             staged.CardUpgradeXP = ReadTable(d, &protocol::CardUpgradeXPData::CardUpgradeXP);
         }},
        {"LevelExperience",
         [&](const io::JsonIn& d) {
             staged.LevelExperience = ReadTable(d, &protocol::LevelExperienceData::LevelExperience);
         }},
        {"ArenaRankings",
         [&](const io::JsonIn& d) {
             staged.ArenaRankings = ReadTable(d, &protocol::ArenaRankingsData::ArenaRankings);
         }},
        {"GeneralConfig",
         [&](const io::JsonIn& d) {
             staged.GeneralGameConfig = Fresh(io::ReadRecord<protocol::GeneralGameConfigData>(d));
         }},
        {"EventsConfig",
         [&](const io::JsonIn& d) {
             auto config = io::ReadRecord<protocol::EventsConfig>(d);
             FillEventsOrder(config, d.Path());
             staged.EventsConfig = Fresh(std::move(config));
         }},
        {"SeasonsConfig",
         [&](const io::JsonIn& d) {
             staged.SeasonsConfig = Fresh(io::ReadRecord<protocol::SeasonsConfig>(d));
         }},
        {"SquadsData",
         [&](const io::JsonIn& d) {
             auto squads = io::ReadRecord<protocol::SquadsConfigData>(d);
             io::FillTwins(squads.DonationRewardsExp, d.Path() + ".DonationRewardsExp");
             io::FillTwins(squads.DonationRewardsGold, d.Path() + ".DonationRewardsGold");
             staged.SquadsConfigData = Fresh(std::move(squads));
         }},
        {"SeasonPassConfig",
         [&](const io::JsonIn& d) {
             auto pass = io::ReadRecord<protocol::SeasonPassConfig>(d);
             io::FillTwins(pass.SeasonFreeRewards, d.Path() + ".SeasonFreeRewards");
             log::Warning("TotalRewards > " + std::to_string(pass.SeasonFreeRewards.size()));
             staged.SeasonPassConfig = Fresh(std::move(pass));
         }},
        {"HordeConfig",
         [&](const io::JsonIn& d) {
             auto horde = io::ReadRecord<protocol::HordeConfig>(d);
             FillHordeTwins(horde, d.Path());
             staged.HordeConfig = Fresh(std::move(horde));
         }},
    };

    for (const auto& document : documents) {
        // A document without a "DataID" fails the whole list, unlike one whose id is unknown. If
        // an id occurs twice, the later document wins.
        std::string id = document.Get("DataID").String();
        auto entry =
            std::find_if(std::begin(table), std::end(table), [&](const Entry& e) { return e.id == id; });
        if (entry == std::end(table)) {
            log::Warning("Careful, GameMetaData ID Not being parsed; " + id);
            continue;
        }
        // The id becomes the root of the path, so the handlers' d.Path() gives names such as
        // "EventsConfig.EventsOrder[0]".
        entry->read(io::JsonIn(document.Raw(), id));
    }
    if (!sawUpgradeCost) throw DataError("the game meta-data holds no CardUpgradeCost table");
    // Each table entry is the price of one step up, so 12 entries give a top level of 13. An empty
    // table gives 1, and then every level from 1 on counts as the maximum.
    staged.MaxUnitLevel = static_cast<std::int32_t>(staged.CardUpgradeCost->CardUpgradeCost.size()) + 1;
    *this = std::move(staged);
}

// The member is assigned last, so a fault while reading leaves the earlier rates in place; code
// that still holds the old pointer keeps the old record.
void GameMetaDataDB::ParseChestsRatesData(const io::JsonIn& document) {
    auto rates = io::ReadRecord<protocol::ChestRatesData>(document);
    io::FillTwins(rates.ChestData, document.Path() + ".ChestData");
    ChestsRates = Fresh(std::move(rates));
}

void GameMetaDataDB::ParseEventsDynamicData(const io::JsonIn& document) {
    EventsData = Fresh(ReadEventsDynamicData(document));
}

// No document means no news: the earlier horde data stays.
void GameMetaDataDB::ParseHordesDynamicData(const std::optional<io::JsonIn>& document) {
    if (document) HordesData = Fresh(ReadHordesDynamicData(*document));
}

void GameMetaDataDB::ParseSeasonsDynamicData(const io::JsonIn& document) {
    SeasonsData = Fresh(ReadSeasonsDynamicData(document));
}

void GameMetaDataDB::ParseGameCommsData(const io::JsonIn& document) {
    GameCommsData = Fresh(ReadGameCommunications(document));
    log::Debug("Number of comms " + std::to_string(GameCommsData->Communications.size()));
}

ChestInfo GameMetaDataDB::GetChestMetaData(protocol::E_ChestType type, std::int32_t arena,
                                           bool seasonPassOwner) const {
    ChestInfo info;
    if (!ChestsRates) return info;
    // Victory chests stop growing at the last arena before the leagues: if ArenaLeagueStart is 10,
    // arena 14 counts as 9. Without a seasons configuration there is no cap.
    if (type == protocol::E_ChestType::VICTORY && SeasonsConfig)
        arena = std::min(arena, SeasonsConfig->ArenaLeagueStart - 1);
    std::int32_t a = arena == 0 ? 1 : arena;
    // Growth is linear from arena 2 on. With a multiplier of 0.25, arena 3 gives 1 + 0.25 * 2 =
    // 1.5.
    float factor = a >= 2 ? 1.0f + ChestsRates->ArenaIncrementalMultiplier * static_cast<float>(a - 1) : 1.0f;
    auto scaled = [factor](std::int32_t value) {
        // The cast drops the fraction: 5 cards at factor 1.5 are 7.5, which becomes 7.
        return static_cast<std::int32_t>(factor * static_cast<float>(value));
    };
    for (const auto& entry : ChestsRates->ChestData) {
        if (entry.ChestTypeEnum != type) continue;
        info.TotalCards = scaled(entry.TotalCards);
        // Gold follows the card count already scaled and cut, and the price per card is not scaled
        // again: 7 cards at 4 gold give 28.
        info.MinGold = entry.MinGoldPerCard * info.TotalCards;
        info.MaxGold = entry.MaxGoldPerCard * info.TotalCards;
        info.MinRares = scaled(entry.MinRares);
        info.MinEpics = scaled(entry.MinEpics);
        info.MinLegen = scaled(entry.MinLegendaries);
        info.OpenTimeSeconds = entry.OpenTimeSeconds;
        info.AdReduceMins = seasonPassOwner ? entry.AdReduceMins * 2 : entry.AdReduceMins;
    }
    return info;
}

// One table serves all rarities, each reading it from its own starting level: a RARE card of level
// 4 uses position 4 - 3 = 1. A RARE card of level 2 would be at -1 and throws. The maximum is
// tested before the table, so while MaxUnitLevel is still 0, levels from 0 up answer -1 instead of
// throwing.
std::int32_t GameMetaDataDB::GetUpgradeCost(E_CardRarity rarity, std::int32_t level) const {
    LogLevelBelowOne(level);
    if (level >= MaxUnitLevel) return -1;
    if (!CardUpgradeCost) throw std::out_of_range("the card upgrade table is not loaded");
    std::int32_t position = level - GetStartingLevel(rarity);
    const auto& table = CardUpgradeCost->CardUpgradeCost;
    if (position < 0 || static_cast<std::size_t>(position) >= table.size())
        throw std::out_of_range("the card upgrade table has no entry for level " + std::to_string(level));
    return table[static_cast<std::size_t>(position)];
}

std::int32_t GameMetaDataDB::GetGoldCost(E_CardRarity rarity, std::int32_t level) const {
    LogLevelBelowOne(level);
    if (level >= MaxUnitLevel) return -1;
    if (!CardUpgradeGoldCost) throw std::out_of_range("the upgrade gold table is not loaded");
    // Unlike the card cost, gold has a row per rarity, and a rarity without a row costs 0.
    return RarityTableValue(CardUpgradeGoldCost->CardUpgradeGoldCost, rarity, level,
                            "the upgrade gold table");
}

std::int32_t GameMetaDataDB::GetXP(E_CardRarity rarity, std::int32_t level) const {
    LogLevelBelowOne(level);
    // Levels below 1 are logged and then read as level 1; the two cost lookups above do not raise
    // them.
    level = std::max(level, 1);
    if (level >= MaxUnitLevel) return -1;
    if (!CardUpgradeXP) throw std::out_of_range("the upgrade experience table is not loaded");
    return RarityTableValue(CardUpgradeXP->CardUpgradeXP, rarity, level, "the upgrade experience table");
}

// Arenas index the list directly from 0. The reference points into the current ArenaRankings
// record, so do not keep it across a ParseGameMetaData call, which may replace that record.
const protocol::ArenaInfo& GameMetaDataDB::GetArenaInfo(std::int32_t arena) const {
    if (!ArenaRankings || arena < 0 || static_cast<std::size_t>(arena) >= ArenaRankings->ArenaRankings.size())
        throw std::out_of_range("there is no arena " + std::to_string(arena));
    return ArenaRankings->ArenaRankings[static_cast<std::size_t>(arena)];
}

}  // namespace ombrel::data
