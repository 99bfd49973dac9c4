/*
 * Checks how a list of entries, told apart by DataID, becomes cost tables and config records, and
 * how lookups and chest contents are computed from them. ParseList does the loading and kMetaData
 * is the good list the tests start from; a list with a fault must leave the earlier result in
 * place. Chest rates are loaded by a second call and combined with that list, because victory
 * chests need its ArenaLeagueStart.
 */
#include "data/game_meta_data_db.h"
#include "core/io/json_value.h"
#include "core/log.h"
#include "data/data_error.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace ombrel::data {
namespace {

using protocol::E_CardRarity;
using protocol::E_ChestType;

void ParseList(GameMetaDataDB& meta, const char* json) {
    auto doc = io::JsonDocument::Parse(json, "meta-data");
    std::vector<io::JsonIn> entries;
    for (std::size_t i = 0; i < doc.Root().Size(); ++i)
        entries.push_back(doc.Root().At(i));
    meta.ParseGameMetaData(entries);
}

// Three upgrade costs lead through four levels. RARE has a gold row without values and EPIC has no
// row, which the lookups treat differently.
constexpr const char* kMetaData = R"([
    {"DataID":"CardUpgradeCost","DataContent":[10,20,50]},
    {"DataID":"CardUpgradeGoldCost","DataContent":[{"Rarity":"COMMON","Values":[5,15,40]},{"Rarity":"RARE","Values":[]}]},
    {"DataID":"CardUpgradeXP","DataContent":[{"Rarity":"COMMON","Values":[4,8,16]}]},
    {"DataID":"ArenaRankings","DataContent":[{"ArenaID":0,"RequiredRanking":0,"GoldReward":5}]},
    {"DataID":"Mystery","Anything":1},
    {"DataID":"SeasonsConfig","ArenaLeagueStart":4},
    {"DataID":"EventsConfig","EventsOrder":["SUPER_SPEED","MEGA_BOT"]},
    {"DataID":"SquadsData","DonationRewardsGold":[{"Rarity":"RARE","Value":100}]},
    {"DataID":"HordeConfig","HordeType":"HORDE_ZOMBIE","OverridedMatchesReward":[{"ItemType":"CARD","ItemID":"SHIELD_BOT"}],
     "SpecialUnits":[{"SpecialUnitID":"SHIELD_BOT","Currency":"HARD_CURRENCY"}]}])";

TEST(GameMetaDataDB, TablesAndRecordsComeFromTheList) {
    GameMetaDataDB meta;
    log::Capture capture;
    ParseList(meta, kMetaData);
    EXPECT_TRUE(capture.Contains("Careful, GameMetaData ID Not being parsed; Mystery"));
    EXPECT_EQ(meta.MaxUnitLevel, 4);
    // GetUpgradeCost counts from the first level of the rarity: a rare at 3 is on its first step
    // and costs 10, not 50. GetGoldCost takes the level as given, so index 3 - 1 in the empty RARE
    // row is out of range, and an epic at 6 is past the top level 4.
    EXPECT_EQ(meta.GetUpgradeCost(E_CardRarity::RARE, 3), 10);
    EXPECT_EQ(meta.GetUpgradeCost(E_CardRarity::COMMON, 4), -1);
    EXPECT_EQ(meta.GetGoldCost(E_CardRarity::COMMON, 2), 15);
    EXPECT_EQ(meta.GetGoldCost(E_CardRarity::EPIC, 3), 0) << "no row for the rarity";
    EXPECT_EQ(meta.GetGoldCost(E_CardRarity::EPIC, 6), -1) << "at or past the top level";
    EXPECT_EQ(meta.GetXP(E_CardRarity::COMMON, 0), 4) << "level 0 answers for level 1";
    EXPECT_TRUE(capture.Contains("LEVEL VALUE MUST BE 1 OR ABOVE"));
    EXPECT_THROW(meta.GetGoldCost(E_CardRarity::COMMON, 0), std::out_of_range);
    EXPECT_THROW(meta.GetGoldCost(E_CardRarity::RARE, 3), std::out_of_range);
    EXPECT_EQ(meta.GetArenaInfo(0).GoldReward, 5);
    EXPECT_THROW(meta.GetArenaInfo(1), std::out_of_range);
    EXPECT_EQ(meta.EventsConfig->EventsOrderEnum.at(1), protocol::E_GameSubMode::MEGA_BOT);
    EXPECT_EQ(meta.SquadsConfigData->DonationRewardsGold.at(0).RarityEnum, E_CardRarity::RARE);
    EXPECT_EQ(meta.HordeConfig->HordeTypeEnum, protocol::E_GameSubMode::HORDE_ZOMBIE);
    // SHIELD_BOT comes with ItemType CARD, so it is not looked up as a reward and the twin stays
    // NONE.
    EXPECT_EQ(meta.HordeConfig->OverridedMatchesReward.at(0).ItemIDEnum, protocol::E_RewardItem::NONE);
    EXPECT_EQ(meta.HordeConfig->SpecialUnits.at(0).CurrencyEnum, protocol::E_Currencies::HARD_CURRENCY);
}

TEST(GameMetaDataDB, ABadListChangesNothing) {
    GameMetaDataDB meta;
    ParseList(meta, kMetaData);
    auto costs = meta.CardUpgradeCost;
    auto squads = meta.SquadsConfigData;
    // The first list is bad only in its second entry: six valid costs precede it and would raise
    // MaxUnitLevel to 7 if they were kept.
    const char* bad[] = {
        R"([{"DataID":"CardUpgradeCost","DataContent":[1,2,3,4,5,6]},{"DataID":"SquadsData","DonationRewardsExp":[{"Rarity":"Rare"}]}])",
        R"([{"DataID":"SquadsData"}])",  // no upgrade table
        R"([{"DataID":"CardUpgradeCost","DataContent":[1]},{"DataID":"EventsConfig","EventsOrder":["SUPERSPEED"]}])",
        R"([{"DataID":"CardUpgradeCost","DataContent":["1"]}])",
        R"([{"DataContent":[1]}])",
    };
    for (const char* list : bad) {
        EXPECT_ANY_THROW(ParseList(meta, list)) << list;
        EXPECT_EQ(meta.CardUpgradeCost, costs) << list;
        EXPECT_EQ(meta.SquadsConfigData, squads) << list;
        EXPECT_EQ(meta.MaxUnitLevel, 4) << list;
    }
}

TEST(GameMetaDataDB, ChestContentsGrowWithTheArena) {
    GameMetaDataDB meta;
    ParseList(meta, kMetaData);
    auto rates = io::JsonDocument::Parse(R"({"ArenaIncrementalMultiplier":0.25,"ChestData":[
        {"ChestType":"GOLD","TotalCards":7,"MinGoldPerCard":2,"MaxGoldPerCard":3,"MinRares":2,"AdReduceMins":30},
        {"ChestType":"VICTORY","TotalCards":4}]})",
                                         "rates");
    meta.ParseChestsRatesData(rates.Root());

    // The factor is 1 + 0.25 * (arena - 1), with arena 0 counted as 1. At arena 3 it is 1.5: 7
    // cards become 10.5, cut to 10, and gold is worked out per card on the cut count, 10 * 2 and
    // 10 * 3. Ad minutes do not grow with the arena; a true last argument doubles them.
    EXPECT_EQ(meta.GetChestMetaData(E_ChestType::GOLD, 0, false).TotalCards, 7);
    EXPECT_EQ(meta.GetChestMetaData(E_ChestType::GOLD, 1, false).TotalCards, 7);
    ChestInfo arena3 = meta.GetChestMetaData(E_ChestType::GOLD, 3, false);
    EXPECT_EQ(arena3.TotalCards, 10);
    EXPECT_EQ(arena3.MinGold, 20);
    EXPECT_EQ(arena3.MaxGold, 30);
    EXPECT_EQ(arena3.MinRares, 3);
    EXPECT_EQ(arena3.AdReduceMins, 30);
    EXPECT_EQ(meta.GetChestMetaData(E_ChestType::GOLD, 3, true).AdReduceMins, 60);
    // Victory chests count at most the arena before the league (4 - 1 = 3: factor 1.5).
    EXPECT_EQ(meta.GetChestMetaData(E_ChestType::VICTORY, 8, false).TotalCards, 6);
    // The rates hold no SEASON entry, so the answer is a ChestInfo without cards, not an error.
    EXPECT_EQ(meta.GetChestMetaData(E_ChestType::SEASON, 2, false).TotalCards, 0);

    auto badRates = io::JsonDocument::Parse(R"({"ChestData":[{"ChestType":"gold"}]})", "rates");
    auto kept = meta.ChestsRates;
    EXPECT_THROW(meta.ParseChestsRatesData(badRates.Root()), io::JsonError);
    EXPECT_EQ(meta.ChestsRates, kept);
}

}  // namespace
}  // namespace ombrel::data
