#pragma once
// The game's configuration as the server serves and applies it, read from the folder of game
// files at start. Every file is checked before the server opens its port; a bad one is a
// ConfigError that names the file and the field.

#include "protocol/meta_records.h"
#include "protocol/unit_records.h"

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
BOOST_DESCRIBE_STRUCT(ServerVersionInfo, (), (MinClientVersion, Manteinance, ManteinanceDurationHours, LiveClientVersion))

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
BOOST_DESCRIBE_STRUCT(NewPlayerRules, (), (SoftCurrency, HardCurrency, DeckCount, DeckUnits, TopTurret, BotTurret,
    StartingUnitLevel))

struct GameConfig {
    ServerVersionInfo version;
    std::string metaDataJson;  // the meta-data list, served as read
    std::vector<protocol::ArenaInfo> arenas;  // from the list's ArenaRankings, by arena number
    protocol::ChestRatesData chestRates;
    std::string chestRatesJson;
    std::vector<protocol::UnitData> units;
    std::string unitsJson;
    NewPlayerRules newPlayer;

    const protocol::UnitData* FindUnit(std::string_view id) const;

    // Reads and checks every file of the folder.
    static GameConfig Load(const std::filesystem::path& folder);
};

}  // namespace ombrel::server
