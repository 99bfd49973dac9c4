// The quests pop-up through real taps on the game server: supplies collected in order hours
// apart, a mission advanced by playing and collected, a new mission bought, the mission chest
// filled and opened; a new download shows the same, and nothing is paid twice.

#include "quests_game.h"

#include "data/player_db.h"
#include "meta/cards/open_chest_gui.h"
#include "meta/progression/quests_gui.h"
#include "meta/progression/quests_links.h"
#include "meta/progression/quests_observer.h"

#include <gtest/gtest.h>

namespace ombrel::progression::testing {
namespace {

using Supply = QuestDailyRewardContainer::E_DailyRewardStatus;
constexpr double kSupplyWait = 4 * 3600 + 63;

// Taps through the chest opening until it closes.
void FinishChestOpening(QuestsGame& game) {
    auto& opening = game.Menus().OpenChest();
    for (int i = 0; i < 30 && opening.IsOpen(); ++i) {
        game.Menus().Skip(2.0);
        if (opening.IsOpen()) {
            ASSERT_EQ(game.Play("tap GeneralButton\nframes 2"), "");
        }
    }
    ASSERT_FALSE(opening.IsOpen());
}

// Lets a claim's chain end: its chest opening, the flights and the redraw.
void SettleClaim(QuestsGame& game) {
    game.Menus().Frames(10);
    FinishChestOpening(game);
    game.Menus().Skip(3.0);
    ASSERT_FALSE(game.Quests().GivingRewards());
}

TEST(QuestsJourney, SuppliesComeInOrderMissionsAreCollectedAndTheChestOpens) {
    QuestsGame game;
    game.FinishTutorial();
    game.OpenMenus();
    auto& quests = game.Quests();
    auto& player = game.Menus().Data().player;
    ASSERT_EQ(game.Play("tap OpenButton\nframes 20"), "");
    ASSERT_TRUE(quests.IsOpen());
    ASSERT_EQ(quests.Supplies().size(), player.playerMissions->DailyRewards.size());
    // The first supply has been waiting since the day began.
    EXPECT_EQ(quests.Supplies()[0].GetCurrentStatus(), Supply::COMPLETED);
    EXPECT_EQ(quests.Supplies()[1].GetCurrentStatus(), Supply::PENDING);
    EXPECT_TRUE(quests.DailyReady());
    game.Menus().Screenshot("quests_open_fresh");

    const std::int32_t gold = player.playerInfo->SoftCurrency;
    ASSERT_EQ(game.Play("tap Supply0\ntap Supply0\nframes 2"), "");
    EXPECT_EQ(game.Menus().Server().Count("GET_MISSION_REWARD"), 1)
        << "a second tap during a claim sends nothing";
    SettleClaim(game);
    EXPECT_EQ(player.playerInfo->SoftCurrency, gold + 60);
    EXPECT_EQ(quests.Supplies()[0].GetCurrentStatus(), Supply::COLLECTED);
    ASSERT_EQ(quests.Supplies()[1].GetCurrentStatus(), Supply::TIMING);
    EXPECT_NEAR(quests.Supplies()[1].SecondsToOpen(), kSupplyWait - 3.5, 1.5);
    EXPECT_EQ(quests.ShownChestPoints(), 1);
    game.Menus().Screenshot("quests_supply_timing");

    // Not ready yet: a tap does nothing.
    ASSERT_EQ(game.Play("tap Supply1\nframes 4"), "");
    EXPECT_EQ(game.Menus().Server().Count("GET_MISSION_REWARD"), 1);
    for (int next = 1; next < 4; ++next) {
        ASSERT_EQ(game.Play("skip " + std::to_string(static_cast<int>(kSupplyWait) + 1) + "s"), "");
        const std::string tile = "Supply" + std::to_string(next);
        ASSERT_EQ(quests.Supplies()[static_cast<std::size_t>(next)].GetCurrentStatus(), Supply::COMPLETED)
            << tile;
        ASSERT_EQ(game.Play("tap " + tile + "\nframes 2"), "");
        SettleClaim(game);
        EXPECT_EQ(quests.Supplies()[static_cast<std::size_t>(next)].GetCurrentStatus(),
                  next == 3 ? Supply::HIDDEN : Supply::COLLECTED)
            << tile;
    }
    EXPECT_FALSE(quests.DailyReady());
    EXPECT_EQ(quests.ShownChestPoints(), 5);
    EXPECT_EQ(player.playerMissions->CurrentMissionChestPoints, 5);
    game.Menus().Screenshot("quests_supplies_done");
    // Every supply of the day is taken: the server refuses another.
    game.Server(protocol::EventRequest("GET_MISSION_REWARD").Set("MISSION_ID", "DAILY"), false);

    // Play a mission to its goal, collect it; a second tap during the claim does nothing.
    std::int32_t points = 5;
    while (points < player.playerMissions->NeededMissionChestPoints) {
        auto& mission = player.playerMissions->ActiveMissions.at(0);
        const std::string id = mission.MissionData.MissionID;
        game.Server(protocol::EventRequest("UPDATE_MISSION_PROGRESS")
                        .Set("MISSION_ID", id)
                        .Set("PROGRESS_AMOUNT", mission.MissionData.MissionRequiredAmount));
        game.Download();
        quests.RefreshData();
        ASSERT_TRUE(quests.QuestReady());
        const std::int32_t gained = player.playerMissions->ActiveMissions.at(0).MissionData.MissionPoints;
        const int claims = game.Menus().Server().Count("GET_MISSION_REWARD");
        game.Menus().Screenshot("quests_mission_completed");
        ASSERT_EQ(game.Play("tap CollectButton0"), "");
        quests.ActiveQuests()[0]->Collect();  // pressed again while the claim is handed out
        EXPECT_EQ(game.Menus().Server().Count("GET_MISSION_REWARD"), claims + 1);
        SettleClaim(game);
        points += gained;
        EXPECT_EQ(quests.ShownChestPoints(),
                  std::min(points, player.playerMissions->NeededMissionChestPoints));
        // Claimed once: the server no longer knows the mission.
        game.Server(protocol::EventRequest("GET_MISSION_REWARD").Set("MISSION_ID", id), false);
        // The empty place offers a new mission for cores.
        ASSERT_LT(player.playerMissions->ActiveMissions.size(), 3u);
        EXPECT_FALSE(quests.TimeTextShown().empty());
        const std::int32_t cores = player.playerInfo->HardCurrency;
        if (cores >= QuestsGUI::kNewMissionCores) {
            ASSERT_EQ(game.Play("tap NewButton\nframes 10"), "");
            EXPECT_EQ(player.playerMissions->ActiveMissions.size(), 3u);
            EXPECT_EQ(player.playerInfo->HardCurrency, cores - QuestsGUI::kNewMissionCores);
        }
    }
    ASSERT_TRUE(quests.ChestReady());
    game.Menus().Screenshot("quests_chest_ready");

    // The chest opens for its content, the next chest starts empty.
    ASSERT_EQ(game.Play("tap MissionChestButton\nframes 6"), "");
    EXPECT_EQ(game.Menus().Server().Count("GET_MISSION_CHEST"), 1);
    FinishChestOpening(game);
    game.Menus().Skip(2.5);
    EXPECT_EQ(player.playerMissions->CurrentMissionChestPoints, 0);
    EXPECT_EQ(quests.ShownChestPoints(), 0);
    EXPECT_FALSE(quests.ChestReady());
    game.Server(protocol::EventRequest("GET_MISSION_CHEST"), false);
    game.Menus().Screenshot("quests_next_chest");

    // A new start shows the same.
    auto state = game.Server(protocol::EventRequest("GetPlayerMissions"))["PlayerMissionsData"];
    EXPECT_EQ(state["CurrentMissionChestPoints"], 0);
    for (const auto& supply : state["DailyRewards"])
        EXPECT_TRUE(supply["Collected"].get<bool>());
    EXPECT_EQ(state["ActiveMissions"].size(), player.playerMissions->ActiveMissions.size());
}

TEST(QuestsJourney, TooFewCoresForANewMissionSendNothingAndAReplacementTakesThePlace) {
    QuestsGame game;
    game.FinishTutorial();
    game.OpenMenus();
    auto& player = game.Menus().Data().player;
    auto& missions = player.playerMissions->ActiveMissions;
    ASSERT_EQ(missions.size(), 3u);
    ASSERT_EQ(game.Play("tap OpenButton\nframes 10"), "");
    EXPECT_FALSE(game.Quests().InactiveSlot().root->Active()) << "three missions leave no empty place";
    // Replace the second mission: it keeps its place, the free replacement is used.
    const std::string old = missions[1].MissionData.MissionID;
    const std::string kept = missions[0].MissionData.MissionID;
    ASSERT_EQ(game.Play("tap RefreshButton1\nframes 10"), "");
    EXPECT_EQ(game.Menus().Server().Count("REFRESH_PLAYER_MISSION"), 1);
    EXPECT_NE(missions[1].MissionData.MissionID, old);
    EXPECT_EQ(missions[0].MissionData.MissionID, kept);
    EXPECT_FALSE(player.playerMissions->FreeRefresh);
    EXPECT_EQ(game.Quests().ActiveQuests()[1]->ID, missions[1].MissionData.MissionID);

    // With 24 cores the empty place asks for one more and sends nothing.
    missions.pop_back();
    game.Quests().RefreshData();
    ASSERT_TRUE(game.Quests().InactiveSlot().root->Active());
    player.playerInfo->HardCurrency = 24;
    ASSERT_EQ(game.Play("tap NewButton\nframes 10"), "");
    EXPECT_EQ(game.Menus().Server().Count("FORCE_NEW_MISSION"), 0);
    EXPECT_EQ(missions.size(), 2u);
}

TEST(QuestsTexts, CountdownsAndTextKeysReadAsTheScreensWriteThem) {
    struct Case {
        double seconds;
        bool hideZeroSeconds;
        const char* text;
    };
    const Case cases[] = {
        {26 * 3600 + 3 * 60 + 20, false, "26h 3m "},  // a day and more: hours and minutes only
        {5 * 60 + 7, false, "5m 7s"},
        {2 * 3600, false, "2h "},
        {3600 + 5, true, "1h "},  // supplies: seconds only below an hour
        {59 * 60, true, "59m "},
        {59 * 60, false, "59m 0s"},
        {-4, false, "0s"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CountdownText(c.seconds, c.hideZeroSeconds), c.text) << c.seconds;
    EXPECT_EQ(MissionTextKey("PLAY_TROOPS_20"), "PLAY_TROOPS");
    EXPECT_EQ(MissionTextKey("COMBAT_WIN_3_B"), "COMBAT_WIN");
}

TEST(QuestsPoints, PointsFlyAsFewSpritesThatAddUpExactly) {
    struct Case {
        std::int32_t points;
        std::size_t sprites;
        std::int32_t share, last;
    };
    for (const auto& c : {Case{9, 9, 1, 1}, Case{10, 10, 1, 1}, Case{40, 10, 4, 4}, Case{41, 15, 2, 13},
                          Case{100, 15, 6, 16}, Case{101, 20, 5, 6}}) {
        const auto shares = QuestsGUI::PointShares(c.points);
        ASSERT_EQ(shares.size(), c.sprites) << c.points;
        EXPECT_EQ(shares.front(), c.share) << c.points;
        EXPECT_EQ(shares.back(), c.last) << c.points;
        std::int32_t sum = 0;
        for (auto s : shares)
            sum += s;
        EXPECT_EQ(sum, c.points);
    }
    EXPECT_TRUE(QuestsGUI::PointShares(0).empty());
}

}  // namespace
}  // namespace ombrel::progression::testing
