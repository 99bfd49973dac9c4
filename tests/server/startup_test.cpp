/*
 * Logs one new player in to a fresh server and checks the first downloads and the early requests
 * of a career. Each test has its own folder, server and player, so none depends on what another
 * changed. Most look straight at the JSON of the replies, while one passes them to the game's own
 * readers, which also catches a field that is present but written in a form the game cannot load.
 */
#include "core/io/json_value.h"
#include "data/dynamic_data.h"
#include "data/game_meta_data_db.h"
#include "data/player_db.h"
#include "server_fixture.h"

#include <gtest/gtest.h>

namespace ombrel::server::testing {
namespace {

namespace wire = protocol::wire;

struct LoggedIn : ::testing::Test {
    // The members are set up from top to bottom, and each needs the one before: the client needs
    // the port, and the login needs the client. Changing their order would break that.
    RunningServer server{FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name())};
    TestClient client{server.Port()};
    std::string userId = client.LogIn("startup-device-0123456789");
};

TEST_F(LoggedIn, StartUpDownloadsCarryTheGameFiles) {
    auto version = client.Ok(Event("GET_SERVER_VERSION"));
    EXPECT_EQ(version["MinClientVersion"]["MinClientVersion"], "1.0.0");
    EXPECT_TRUE(version["MinClientVersion"].contains("Manteinance"));
    EXPECT_TRUE(version["MinClientVersion"].contains("LiveClientVersion"));

    auto meta = client.Ok(Event("GetGameMetaData"))["Game_Meta_Data"];
    ASSERT_TRUE(meta.is_array());
    // Searches the whole list, so the entry may stand anywhere, unlike the units below, where the
    // first place matters.
    EXPECT_TRUE(
        std::any_of(meta.begin(), meta.end(), [](auto& d) { return d["DataID"] == "CardUpgradeCost"; }));
    EXPECT_EQ(client.Ok(Event("GetChestsRatesData"))["ChestsRatesData"]["ChestData"].size(), 8u);
    auto units = client.Ok(Event("GetUnitsMetaData"))["Units_Data"];
    ASSERT_TRUE(units.is_array());
    EXPECT_EQ(units[0]["ID"], "RUSH_U") << "the catalogue keeps its order";
    // Only a time in milliseconds passes this bound. The same moment in seconds would be a
    // thousand times too small.
    EXPECT_GT(client.Ok(Event("GetServerTime"))["ServerTime"].get<std::int64_t>(), 1700000000000);
}

TEST_F(LoggedIn, ANewPlayerStartsAtTheTutorialWithFourSlotsAndFullDecks) {
    auto info = client.Ok(Event("GetPlayerInfo"))["PlayerInfoData"];
    EXPECT_EQ(info["TutorialStep"], 0);
    EXPECT_EQ(info["CurrentArena"], 0);
    EXPECT_EQ(info["CreatorCode"], "NONE");
    auto chests = client.Ok(Event("GetPlayerChests"))["PlayerChestsData"];
    ASSERT_EQ(chests["Slots"].size(), 4u);
    for (const auto& slot : chests["Slots"])
        EXPECT_EQ(slot["ChestType"], "NONE");
    auto units = client.Ok(Event("GetPlayerUnits"))["PlayerUnitsData"];
    ASSERT_FALSE(units["Decks"].empty());
    for (const auto& deck : units["Decks"]) {
        EXPECT_FALSE(deck["TopTurret"].get<std::string>().empty());
        EXPECT_FALSE(deck["BotTurret"].get<std::string>().empty());
        // A set drops duplicates, so equal sizes mean that no card appears twice.
        std::set<std::string> cards(deck["DeckUnits"].begin(), deck["DeckUnits"].end());
        EXPECT_EQ(cards.size(), deck["DeckUnits"].size()) << "cards in a deck are distinct";
    }
}

TEST_F(LoggedIn, TheTutorialMovesForwardOnlyAndItsEndOpensTheFirstArena) {
    struct Case {
        protocol::EventRequest request;
        // Empty when the request must succeed, otherwise the exact error code.
        std::optional<std::string_view> error;
    };
    auto step = [](auto value) { return Event("UPDATE_TUTORIAL_PROGRESS").Set("TUTORIAL", value); };
    // Run in order on one player: the first case moves to step 3 and none of the others may change
    // it. Step 2 is a valid number but goes backwards, so it is refused, while 7 and -1 lie
    // outside 0 to 6 and count as bad requests. The value 1 << 40 would turn into 0 if it were cut
    // to 32 bits, and so must be caught before that.
    std::vector<Case> cases = {
        {step(3), std::nullopt},
        {step(3), std::nullopt},  // a repeated report
        {step(2), wire::error_code::kRefused},
        {step(7), wire::error_code::kBadRequest},
        {step(-1), wire::error_code::kBadRequest},
        {step(std::int64_t{1} << 40), wire::error_code::kBadRequest},
        {step("6"), wire::error_code::kBadRequest},
        {Event("UPDATE_TUTORIAL_PROGRESS"), wire::error_code::kBadRequest},
    };
    for (auto& c : cases) {
        auto reply = client.Call(c.request);
        EXPECT_EQ(reply.error ? std::optional<std::string_view>(reply.error->code) : std::nullopt, c.error)
            << c.request.ToJson();
        // Checked after each case, so an error reply that still changed the step would be noticed.
        EXPECT_EQ(client.Ok(Event("GetPlayerInfo"))["PlayerInfoData"]["TutorialStep"], 3)
            << c.request.ToJson();
    }
    client.Ok(step(6));
    auto info = client.Ok(Event("GetPlayerInfo"))["PlayerInfoData"];
    EXPECT_EQ(info["TutorialStep"], 6);
    EXPECT_EQ(info["CurrentArena"], 1);
}

TEST_F(LoggedIn, TheGameReadsEveryDownloadWithItsOwnReaders) {
    data::GameMetaDataDB meta;
    auto list = io::JsonDocument::Parse(client.Ok(Event("GetGameMetaData"))["Game_Meta_Data"].dump(), "meta");
    std::vector<io::JsonIn> entries;
    for (std::size_t i = 0; i < list.Root().Size(); ++i)
        entries.push_back(list.Root().At(i));
    ASSERT_NO_THROW(meta.ParseGameMetaData(entries));
    ASSERT_NO_THROW(meta.ParseChestsRatesData(
        io::JsonDocument::Parse(client.Ok(Event("GetChestsRatesData"))["ChestsRatesData"].dump(), "rates")
            .Root()));

    auto state = client.Ok(Event("GetEventsDynamicData"))["EventsDynamicData"];
    data::PlayerDB player;
    auto document = io::JsonDocument::Parse(state.dump(), "state");
    ASSERT_NO_THROW(data::ApplyDynamicData(document.Root(), player, meta));
    EXPECT_EQ(player.playerMedals->Medals.size(), 3u);
    EXPECT_EQ(player.playerHorde->EquipedSpecialUnits, (std::vector<std::string>{"NONE", "NONE"}));
    EXPECT_EQ(player.playerShop->PlayerDailyOffers.size(), 6u);
    EXPECT_EQ(player.playerMissions->ActiveMissions.size(), 3u);
    EXPECT_EQ(player.playerSquad->SquadID, "NONE");
    EXPECT_FALSE(player.HasSeasonChanged);
    EXPECT_GT(meta.SeasonsData->CurrentSeasonExpireTimestamp,
              client.Ok(Event("GetServerTime"))["ServerTime"].get<std::int64_t>())
        << "an expired season would restart the game for ever";
    EXPECT_EQ(player.playerInfo->CurrentSeasonFreeRewards.size(),
              player.playerInfo->CurrentSeasonPassRewards.size());
    // Two empty lists would also have equal sizes, so this rules them out.
    EXPECT_FALSE(player.playerInfo->CurrentSeasonFreeRewards.empty());
    auto& shop = *player.playerShop;
    // Either part alone may be 0, so both are added up in minutes: 2h 0m counts as 120 and 0h 1m
    // as 1, the least allowed.
    EXPECT_GE(shop.HoursToNextRefresh * 60 + shop.MinutesToNextRefresh, 1)
        << "a refresh never reads as 0h 0m";

    // Missions keep their ids and order between fetches of one day.
    auto again = client.Ok(Event("GetPlayerMissions"))["PlayerMissionsData"]["ActiveMissions"];
    ASSERT_EQ(again.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(again[i]["MissionData"]["MissionID"],
                  player.playerMissions->ActiveMissions[i].MissionData.MissionID);
}

TEST_F(LoggedIn, TheActiveDeckMustExist) {
    // Decks count from 0, and 2 is the last one, so 3 is the first number past the end. The
    // refused calls must leave 2 active.
    client.Ok(Event("UPDATE_ACTIVE_DECK").Set("DECK_NUMBER", 2));
    for (std::int64_t deck : {-1, 3, 1000})
        EXPECT_TRUE(client.Call(Event("UPDATE_ACTIVE_DECK").Set("DECK_NUMBER", deck)).error);
    EXPECT_EQ(client.Ok(Event("GetPlayerUnits"))["PlayerUnitsData"]["ActiveDeckID"], 2);
}

}  // namespace
}  // namespace ombrel::server::testing
