#include "server/game_config.h"

#include "core/io/io_error.h"
#include "core/io/json_access.h"
#include "core/io/json_mapping.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace ombrel::server {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ConfigError(path.filename().string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& field, const std::string& problem) {
    throw ConfigError(file.filename().string() + ": " + field + ": " + problem);
}

template <class T>
T ParseFile(const std::filesystem::path& path, std::string* text = nullptr) {
    std::string content = ReadFile(path);
    try {
        T record = io::ParseRecord<T>(content, path.stem().string());
        if (text) *text = io::JsonDocument::Parse(content, path.stem().string()).Text();
        return record;
    } catch (const io::JsonError& e) {
        throw ConfigError(path.filename().string() + ": " + e.what());
    }
}

void CheckVersion(const std::filesystem::path& file, const ServerVersionInfo& version) {
    static const std::regex kVersion(R"(\d+\.\d+\.\d+)");
    if (!std::regex_match(version.MinClientVersion, kVersion)) Fail(file, "MinClientVersion", "must be x.y.z");
    if (version.ManteinanceDurationHours < 0) Fail(file, "ManteinanceDurationHours", "must not be negative");
}

// The values a battle divides by, waits on or draws arcs with.
void CheckGeneralConfig(const std::filesystem::path& file, const protocol::GeneralGameConfigData& general) {
    const std::string at = "GeneralConfig.";
    if (general.MinBattleSearchTime < 3 || general.MaxBattleSearchTime <= general.MinBattleSearchTime ||
        general.MaxBattleSearchTime > 12)
        Fail(file, at + "MaxBattleSearchTime", "searches last between 3 and 12 seconds, minimum below maximum");
    if (general.MatchTimeSeconds <= 0) Fail(file, at + "MatchTimeSeconds", "must be positive");
    if (general.DoubleEnergyTimeSeconds < 0 || general.DoubleEnergyTimeSeconds >= general.MatchTimeSeconds)
        Fail(file, at + "DoubleEnergyTimeSeconds", "must lie within the match");
    if (general.InitialEnergy < 0 || general.InitialEnergy > 10) Fail(file, at + "InitialEnergy", "must be 0 to 10");
    if (general.CoresToGoldRatio <= 0) Fail(file, at + "CoresToGoldRatio", "must be positive");
    if (general.StandardEnergyRegenTime <= 0) Fail(file, at + "StandardEnergyRegenTime", "must be positive");
    if (general.SuperSpeedEnergyMultiplier <= 0) Fail(file, at + "SuperSpeedEnergyMultiplier", "must be positive");
    if (general.RandomNodesTime <= 0) Fail(file, at + "RandomNodesTime", "must be positive");
    if (general.NuclearTime <= 0) Fail(file, at + "NuclearTime", "must be positive");
    if (general.MegabotCollectablesRequired < 1) Fail(file, at + "MegabotCollectablesRequired", "must be at least 1");
    if (general.ProjectileHeight <= 0) Fail(file, at + "ProjectileHeight", "must be positive");
    if (general.ProjectileGravity >= 0) Fail(file, at + "ProjectileGravity", "must be negative");
}

void CheckEvents(const std::filesystem::path& file, const protocol::EventsConfig& events) {
    if (events.EventsOrder.empty()) Fail(file, "EventsConfig.EventsOrder", "must name the events");
    for (const auto& name : events.EventsOrder)
        if (!EnumFromName<protocol::E_GameSubMode>(name))
            Fail(file, "EventsConfig.EventsOrder", "\"" + name + "\" is not a game mode");
}

void CheckMetaData(const std::filesystem::path& file, const std::string& text) {
    io::JsonDocument document = io::JsonDocument::Parse(text, "meta_data");
    io::JsonIn root = document.Root();
    if (!root.IsArray()) Fail(file, "(top)", "must be a list of documents");
    std::set<std::string> ids;
    for (std::size_t i = 0; i < root.Size(); ++i) {
        std::string id = root.At(i).Get("DataID").String();
        if (!ids.insert(id).second) Fail(file, "[" + std::to_string(i) + "].DataID", "\"" + id + "\" appears twice");
    }
    if (!ids.contains("CardUpgradeCost")) Fail(file, "DataID", "no CardUpgradeCost document");
    if (!ids.contains("GeneralConfig")) Fail(file, "DataID", "no GeneralConfig document");
    for (std::size_t i = 0; i < root.Size(); ++i) {
        std::string id = root.At(i).Get("DataID").String();
        if (id == "GeneralConfig") CheckGeneralConfig(file, io::ReadRecord<protocol::GeneralGameConfigData>(root.At(i)));
        if (id == "EventsConfig") CheckEvents(file, io::ReadRecord<protocol::EventsConfig>(root.At(i)));
    }
}

std::vector<protocol::ArenaInfo> ReadArenas(const std::filesystem::path& file, const std::string& text) {
    io::JsonDocument document = io::JsonDocument::Parse(text, "meta_data");
    io::JsonIn root = document.Root();
    for (std::size_t i = 0; i < root.Size(); ++i) {
        if (root.At(i).Get("DataID").String() != "ArenaRankings") continue;
        auto arenas = io::ReadRecord<std::vector<protocol::ArenaInfo>>(root.At(i).Get("DataContent"));
        if (arenas.size() < 2) Fail(file, "ArenaRankings", "needs the tutorial arena and at least one more");
        for (std::size_t a = 0; a < arenas.size(); ++a) {
            if (arenas[a].ArenaID != static_cast<std::int32_t>(a))
                Fail(file, "ArenaRankings[" + std::to_string(a) + "].ArenaID", "arenas are numbered from 0 in order");
            if (a > 0 && arenas[a].RequiredRanking < arenas[a - 1].RequiredRanking)
                Fail(file, "ArenaRankings[" + std::to_string(a) + "].RequiredRanking", "must not fall");
            if (arenas[a].GoldReward < 0) Fail(file, "ArenaRankings[" + std::to_string(a) + "].GoldReward", "must not be negative");
        }
        return arenas;
    }
    Fail(file, "DataID", "no ArenaRankings document");
}

void CheckChestRates(const std::filesystem::path& file, const protocol::ChestRatesData& rates) {
    if (rates.HardCurrencyTimeReducerSeconds <= 0) Fail(file, "HardCurrencyTimeReducerSeconds", "must be positive");
    if (rates.ChestData.empty()) Fail(file, "ChestData", "must list the chests");
    for (std::size_t i = 0; i < rates.ChestData.size(); ++i) {
        const auto& chest = rates.ChestData[i];
        std::string at = "ChestData[" + std::to_string(i) + "].";
        if (!EnumFromName<protocol::E_ChestType>(chest.ChestType) || chest.ChestType == "NONE")
            Fail(file, at + "ChestType", "\"" + chest.ChestType + "\" is not a chest type");
        if (chest.OpenTimeSeconds < 0) Fail(file, at + "OpenTimeSeconds", "must not be negative");
        if (chest.TotalCards <= 0) Fail(file, at + "TotalCards", "must be positive");
        if (chest.TotalUnitCardStacks <= 0 || chest.TotalUnitCardStacks > chest.TotalCards)
            Fail(file, at + "TotalUnitCardStacks", "must be between 1 and TotalCards");
        if (chest.MinGoldPerCard < 0 || chest.MaxGoldPerCard < chest.MinGoldPerCard)
            Fail(file, at + "MaxGoldPerCard", "must be at least MinGoldPerCard, which must not be negative");
    }
}

void CheckUnits(const std::filesystem::path& file, const std::vector<protocol::UnitData>& units) {
    static const std::regex kId("[A-Za-z0-9_]+");
    if (units.empty()) Fail(file, "(top)", "the catalogue is empty");
    std::set<std::string> ids;
    for (std::size_t i = 0; i < units.size(); ++i) {
        std::string at = "[" + std::to_string(i) + "].";
        if (!std::regex_match(units[i].ID, kId)) Fail(file, at + "ID", "must be letters, digits and underscores");
        if (!ids.insert(units[i].ID).second) Fail(file, at + "ID", "\"" + units[i].ID + "\" appears twice");
    }
}

void CheckNewPlayer(const std::filesystem::path& file, const NewPlayerRules& rules, const GameConfig& config) {
    if (rules.SoftCurrency < 0) Fail(file, "SoftCurrency", "must not be negative");
    if (rules.HardCurrency < 0) Fail(file, "HardCurrency", "must not be negative");
    if (rules.DeckCount < 1) Fail(file, "DeckCount", "must be at least 1");
    if (rules.StartingUnitLevel < 1) Fail(file, "StartingUnitLevel", "must be at least 1");
    std::set<std::string> seen;
    for (const auto& id : rules.DeckUnits) {
        if (!config.FindUnit(id)) Fail(file, "DeckUnits", "\"" + id + "\" is not in the catalogue");
        if (!seen.insert(id).second) Fail(file, "DeckUnits", "\"" + id + "\" appears twice");
    }
    if (rules.DeckUnits.empty()) Fail(file, "DeckUnits", "a deck needs cards");
    for (const auto* turret : {&rules.TopTurret, &rules.BotTurret})
        if (!config.FindUnit(*turret)) Fail(file, turret == &rules.TopTurret ? "TopTurret" : "BotTurret", "\"" + *turret + "\" is not in the catalogue");
}

}  // namespace

const protocol::UnitData* GameConfig::FindUnit(std::string_view id) const {
    auto it = std::find_if(units.begin(), units.end(), [&](const protocol::UnitData& u) { return u.ID == id; });
    return it == units.end() ? nullptr : &*it;
}

GameConfig GameConfig::Load(const std::filesystem::path& folder) {
    GameConfig config;
    auto versionFile = folder / "server_version.json";
    config.version = ParseFile<ServerVersionInfo>(versionFile);
    CheckVersion(versionFile, config.version);

    auto metaFile = folder / "meta_data.json";
    try {
        config.metaDataJson = io::JsonDocument::Parse(ReadFile(metaFile), "meta_data").Text();
        CheckMetaData(metaFile, config.metaDataJson);
        config.arenas = ReadArenas(metaFile, config.metaDataJson);
    } catch (const io::JsonError& e) {
        throw ConfigError(metaFile.filename().string() + ": " + e.what());
    }

    auto ratesFile = folder / "chest_rates.json";
    config.chestRates = ParseFile<protocol::ChestRatesData>(ratesFile, &config.chestRatesJson);
    CheckChestRates(ratesFile, config.chestRates);

    auto unitsFile = folder / "units.json";
    config.units = ParseFile<std::vector<protocol::UnitData>>(unitsFile, &config.unitsJson);
    CheckUnits(unitsFile, config.units);

    auto newPlayerFile = folder / "new_player.json";
    config.newPlayer = ParseFile<NewPlayerRules>(newPlayerFile);
    CheckNewPlayer(newPlayerFile, config.newPlayer, config);
    return config;
}

}  // namespace ombrel::server
