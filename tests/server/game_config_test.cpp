/*
 * Checks that the game's own config files load, and that one wrong field in any of several files
 * makes loading fail with a useful message. The second test is table driven: for each case it
 * copies the real files to a new folder, damages one field, loads the folder and searches the
 * error text for the file and field names.
 */
#include "server/game_config.h"
#include "server_fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace ombrel::server::testing {
namespace {

TEST(GameConfig, TheShippedFilesAreValid) {
    GameConfig config = GameConfig::Load(GameDir());
    EXPECT_FALSE(config.units.empty());
    for (const auto& id : config.newPlayer.DeckUnits)
        EXPECT_NE(config.FindUnit(id), nullptr) << id;
}

// Each case breaks one field of one file; the error must name both.
TEST(GameConfig, ABadFileIsNamedWithItsField) {
    struct Case {
        std::string file;
        std::function<void(nlohmann::json&)> breakIt;
        std::string field;
    };
    // The expected field is matched as a substring, so "TotalCards" also matches a longer path.
    // Indexes count from 0, and for the repeated unit ID the later entry, [2], is the one blamed.
    std::vector<Case> cases = {
        {"server_version.json", [](auto& j) { j["MinClientVersion"] = "one"; }, "MinClientVersion"},
        {"chest_rates.json", [](auto& j) { j["ChestData"][1]["ChestType"] = "PLATINUM"; },
         "ChestData[1].ChestType"},
        {"chest_rates.json", [](auto& j) { j["HardCurrencyTimeReducerSeconds"] = 0; },
         "HardCurrencyTimeReducerSeconds"},
        {"chest_rates.json", [](auto& j) { j["ChestData"][0]["TotalCards"] = "many"; }, "TotalCards"},
        {"units.json", [](auto& j) { j[2]["ID"] = j[1]["ID"]; }, "[2].ID"},
        {"new_player.json", [](auto& j) { j["DeckUnits"][0] = "NOBODY_U"; }, "DeckUnits"},
        {"missions.json", [](auto& j) { j.back()["CardID"] = "NOBODY_U"; }, "CardID"},
        {"new_player.json", [](auto& j) { j["SoftCurrency"] = -5; }, "SoftCurrency"},
        {"meta_data.json",
         [](auto& j) {
             // The entry is found by its DataID, so the case doesn't depend on its position in the
             // array.
             for (auto& d : j)
                 if (d["DataID"] == "GeneralConfig") d["ProjectileGravity"] = 1;
         },
         "ProjectileGravity"},
        {"meta_data.json",
         [](auto& j) {
             for (auto& d : j)
                 if (d["DataID"] == "GeneralConfig") d["MaxBattleSearchTime"] = 16;
         },
         "MaxBattleSearchTime"},
    };
    for (const auto& c : cases) {
        // A new folder per case keeps one case's damage out of the next; copy_file also fails if
        // the target already exists.
        auto folder = FreshFolder("config");
        for (const auto& entry : std::filesystem::directory_iterator(GameDir()))
            std::filesystem::copy_file(entry.path(), folder / entry.path().filename());
        nlohmann::json json = nlohmann::json::parse(std::ifstream(folder / c.file));
        c.breakIt(json);
        // The temporary stream closes at the end of this statement, so the whole file is on disk
        // before Load reads it.
        std::ofstream(folder / c.file) << json.dump();
        try {
            GameConfig::Load(folder);
            // This failure isn't fatal, so the remaining cases still run.
            ADD_FAILURE() << c.file << " " << c.field << " was accepted";
        } catch (const ConfigError& e) {
            std::string message = e.what();
            EXPECT_NE(message.find(c.file), std::string::npos) << message;
            EXPECT_NE(message.find(c.field), std::string::npos) << message;
        }
    }
}

}  // namespace
}  // namespace ombrel::server::testing
