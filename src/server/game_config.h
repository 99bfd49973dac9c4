#pragma once
// The game's configuration as the server serves and applies it, read from the folder of game
// files at start. Every file is checked before the server opens its port; a bad one is a
// ConfigError that names the file and the field.

#include "protocol/meta_records.h"
#include "protocol/mission_records.h"
#include "protocol/unit_records.h"
#include "protocol/world_records.h"
#include "server/economy_rules.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace ombrel::server {

class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The versions the server admits ("GET_SERVER_VERSION"). The member names are the format's.
struct ServerVersionInfo {
    std::string MinClientVersion;
    bool Manteinance = false;
    std::int32_t ManteinanceDurationHours = 0;
    std::string LiveClientVersion;
};
BOOST_DESCRIBE_STRUCT(ServerVersionInfo, (),
                      (MinClientVersion, Manteinance, ManteinanceDurationHours, LiveClientVersion))

// What a new player starts with.
struct NewPlayerRules {
    std::int32_t SoftCurrency = 0;
    std::int32_t HardCurrency = 0;
    std::int32_t DeckCount = 0;
    std::vector<std::string> DeckUnits;
    std::string TopTurret;
    std::string BotTurret;
    std::int32_t StartingUnitLevel = 1;
};
BOOST_DESCRIBE_STRUCT(NewPlayerRules, (),
                      (SoftCurrency, HardCurrency, DeckCount, DeckUnits, TopTurret, BotTurret,
                       StartingUnitLevel))

struct GameConfig {
    ServerVersionInfo version;
    std::string metaDataJson;                 // the meta-data list, served as read
    std::vector<protocol::ArenaInfo> arenas;  // from the list's ArenaRankings, by arena number
    protocol::CardUpgradeCostData cardCost;
    protocol::CardUpgradeGoldCostData goldCost;
    protocol::CardUpgradeXPData upgradeXp;
    protocol::LevelExperienceData levels;
    protocol::GeneralGameConfigData general;
    protocol::EventsConfig events;
    protocol::SeasonsConfig seasons;
    protocol::SeasonPassConfig pass;
    protocol::HordeConfig horde;
    // The horde's reward track, built from `horde` once at load: each level's matches, growing per
    // level, with single positions replaced as configured.
    std::vector<protocol::EventReward> hordeTrack;
    protocol::SquadsConfigData squads;
    protocol::ChestRatesData chestRates;
    std::string chestRatesJson;
    std::vector<protocol::UnitData> units;
    std::string unitsJson;
    NewPlayerRules newPlayer;
    EconomyRules economy;
    protocol::GameCommunications news;
    std::vector<CreatorCode> creators;
    std::vector<protocol::MissionData> missions;

    const protocol::UnitData* FindUnit(std::string_view id) const;
    const protocol::ChestMetaData* FindChest(std::string_view type) const;
    // The display level at which cards of a rarity start (1, 3, 6, 9).
    static std::int32_t StartingLevel(std::string_view rarity);
    // The top card level: one past the upgrade table.
    std::int32_t MaxUnitLevel() const {
        return static_cast<std::int32_t>(cardCost.CardUpgradeCost.size()) + 1;
    }

    // Reads and checks every file of the folder.
    static GameConfig Load(const std::filesystem::path& folder);
};

}  // namespace ombrel::server
