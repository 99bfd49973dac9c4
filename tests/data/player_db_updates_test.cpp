/*
 * Checks the changes a PlayerDB makes to its own records when a server reply arrives, such as a
 * battle result, an opened chest or a purchase. The Updates fixture loads a full player through
 * ApplyDynamicData plus a small unit catalogue; each test then sends replies and reads the
 * counters. Replies in one test build on each other, so their order matters. Two rules run through
 * the tests: an enum and its text change together, and a refused reply leaves the records as they
 * were.
 */
#include "core/io/json_value.h"
#include "core/log.h"
#include "data/dynamic_data.h"
#include "data/game_meta_data_db.h"
#include "data/player_db.h"
#include "data/unit_db.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace ombrel::data {
namespace {

using namespace protocol;

class Updates : public testing::Test {
protected:
    void SetUp() override {
        // FreeSlots starts at 4 with slot 2 filled, so the tests see a counter that is moved by
        // one and not recounted from the slots. The friend f1 appears twice with different
        // statuses to show which entry an update picks.
        auto doc = io::JsonDocument::Parse(R"({
            "PlayerEventsData":{"CurrentEventWin":1,"CurrentEventWinStreak":1,"CurrentEventsRewards":[{"ItemType":"CHEST","ItemID":"GOLD"}]},
            "PlayerChestsData":{"FreeSlots":4,"VictoryChestProgress":3,"Slots":[
                {"ChestType":"NONE","ChestStatus":"NONE"},{"ChestType":"NONE","ChestStatus":"NONE"},
                {"ChestType":"GOLD","ChestStatus":"READY","ChestArena":3},{"ChestType":"NONE","ChestStatus":"NONE"}]},
            "PlayerInfoData":{"PlayerID":"me","NickChanged":true,"SoftCurrency":100,"HardCurrency":50,"Ranking":400,"MaxRanking":420,
                              "WinStreak":2,"CurrentArena":2,"CurrentSeasonFreeRewards":[{},{}],"CurrentSeasonPassRewards":[{}]},
            "PlayerShopData":{"PlayerDailyOffers":[{"ItemType":"CARD"},{"ItemType":"CARD"},{"ItemType":"CARD"},{"ItemType":"CARD"},{"ItemType":"CARD"}]},
            "PlayerUnits":{"ActiveDeckID":1,"Decks":[{"DeckUnits":["A"]},{"DeckUnits":["A"]}],"UnlockedUnits":[{"UnitID":"A","UnitAmount":5,"UnitLevel":3}]},
            "PlayerFriendsData":{"PlayerFriendsReq":[{"FriendID":"f1","Status":"ACCEPTED"},{"FriendID":"f1","Status":"PENDING"}]},
            "PlayerMissionsData":{"CurrentChestType":"WOODEN","ActiveMissions":[{"MissionReward":"GOLD","MissionData":{"MissionID":"m1","MissionType":"PLAY","MissionSubType":"WIN"}}],
                                  "DailyRewards":[{"ItemID":"WOODEN"},{"ItemID":"GOLD"}]},
            "PlayerSquadData":{"SquadID":"NONE"},
            "PlayerHordeData":{"CurrentHordeRewards":[{}],"SpecialUnits":[{"SpecialUnitID":"MEGA","Amount":1}]},
            "EventsDynamicData":{"CurrentEventState":"ENABLED","CurrentEvent":"MEGA_BOT"},
            "SeasonsDynamicData":{},"GameCommsData":{},"hasSeasonChanged":false})",
                                           "player data");
        ApplyDynamicData(doc.Root(), player, meta);
        auto units = io::JsonDocument::Parse(
            R"([{"ID":"A","Code":1,"Type":"TROOP","SubType":"MELEE","Rarity":"COMMON","InitLevel":1},
            {"ID":"NEW_U","Code":2,"Type":"TROOP","SubType":"MELEE","Rarity":"EPIC","InitLevel":6}])",
            "units");
        // NEW_U is in the catalogue but not owned, which lets a chest add it with its InitLevel.
        std::vector<io::JsonIn> list = {units.Root().At(0), units.Root().At(1)};
        catalogue.InitUnitsData(list);
    }

    // Results carry the same rewards whatever the outcome, so a test can see which of them the
    // update applies for a given result and mode.
    static BattleResultOutputData Result(E_GameResults result, E_GameMode mode) {
        BattleResultOutputData r;
        r.MatchResultEnum = result;
        r.GameModeEnum = mode;
        r.RankingReward = 25;
        r.GoldReward = 40;
        r.VictoryPointsReward = 1;
        r.CurrentVictoryPoints = 9;
        r.CurrentSeasonStep = 4;
        return r;
    }

    PlayerInfo& Info() { return *player.playerInfo; }

    PlayerDB player;
    GameMetaDataDB meta;
    UnitDB catalogue;
};

TEST_F(Updates, BattleResultsMoveTheRightCounters) {
    auto friendlyWin = Result(E_GameResults::VICTORY, E_GameMode::FRIENDLY);
    friendlyWin.ChestTypeRewardEnum = E_ChestType::SILVER;
    friendlyWin.ChestSlotFilled = 1;
    friendlyWin.ArenaPromotion = true;
    // Gold goes 100 + 40 and FreeSlots 4 - 1. The ranking stays at 400 although the result offers
    // 25.
    player.UpdatePlayerDataAfterBattle(friendlyWin, false, true);
    EXPECT_EQ(player.playerChests->Slots[1].ChestType, "SILVER") << "the text is written with its twin";
    EXPECT_EQ(player.playerChests->Slots[1].ChestStatusEnum, E_ChestStatus::IDLE);
    EXPECT_EQ(player.playerChests->FreeSlots, 3);
    EXPECT_EQ(Info().SoftCurrency, 140);
    EXPECT_EQ(Info().Ranking, 400);
    EXPECT_EQ(Info().CurrentArena, 2) << "friendly matches move no arena";

    // These lost and drawn tutorial rounds pay nothing, though both results carry 40 gold.
    player.UpdatePlayerDataAfterBattle(Result(E_GameResults::DEFEAT, E_GameMode::TUTORIAL1), true, false);
    player.UpdatePlayerDataAfterBattle(Result(E_GameResults::DRAW, E_GameMode::TUTORIAL1), true, false);
    EXPECT_EQ(Info().SoftCurrency, 140);
    EXPECT_EQ(player.playerChests->VictoryChestProgress, 3);

    auto win = Result(E_GameResults::VICTORY, E_GameMode::ONLINE);
    win.ArenaPromotion = true;
    win.ArenaDemotion = true;
    // Ranking 400 + 25 = 425 passes the old maximum of 420, which follows it. VictoryChestProgress
    // becomes CurrentVictoryPoints, 9, not 3 + 1.
    player.UpdatePlayerDataAfterBattle(win, false, false);
    EXPECT_EQ(Info().Wins, 1);
    EXPECT_EQ(Info().Ranking, 425);
    EXPECT_EQ(Info().MaxRanking, 425);
    EXPECT_EQ(Info().CurrentArena, 3) << "promotion wins over demotion";
    EXPECT_EQ(player.playerChests->VictoryChestProgress, 9) << "the server's progress is copied";

    // An event draw adds to the ranking and moves the chest progress by its reward, 9 + 1, where
    // the online win copied the total. It pays no gold, which is why the last check of this test
    // still finds 180.
    player.UpdatePlayerDataAfterBattle(Result(E_GameResults::DRAW, E_GameMode::ONLINE_EVENT), false, false);
    EXPECT_EQ(Info().WinStreak, 0) << "an event draw ends the general streak";
    EXPECT_EQ(Info().Ranking, 450);
    EXPECT_EQ(player.playerChests->VictoryChestProgress, 10);

    player.UpdatePlayerDataAfterBattle(Result(E_GameResults::DEFEAT, E_GameMode::ONLINE_EVENT), false, false);
    EXPECT_EQ(player.playerEvents->CurrentEventLoses, 1);
    EXPECT_EQ(player.playerEvents->CurrentEventWinStreak, 0);
    EXPECT_EQ(Info().Ranking, 450) << "an event defeat leaves the ranking";
    EXPECT_EQ(Info().Loses, 0);

    auto badSlot = Result(E_GameResults::VICTORY, E_GameMode::ONLINE);
    badSlot.ChestTypeRewardEnum = E_ChestType::GOLD;
    // Slots run from 0 to 3. The slot is checked before the counters move, so Wins and gold keep
    // their values.
    badSlot.ChestSlotFilled = 4;
    EXPECT_THROW(player.UpdatePlayerDataAfterBattle(badSlot, false, false), std::out_of_range);
    EXPECT_EQ(Info().Wins, 1) << "a bad slot changes nothing";
    EXPECT_EQ(Info().SoftCurrency, 180);
}

TEST_F(Updates, ChestOpeningsEmptyTheirSlotAndAddCards) {
    ChestRewardOutputData reply;
    // Slot 2 holds the READY gold chest. HardCurrencyToForceOpen is a price, 50 - 20 = 30, while
    // SoftCurrencyAmount is a gain, 100 + 30.
    reply.OpenedSlot = 2;
    reply.SoftCurrencyAmount = 30;
    reply.HardCurrencyToForceOpen = 20;
    // The first NEW_U stack creates the entry with 2 cards and the second raises it to 5; A goes
    // from 5 to 9. The entry with an empty id is skipped, so the list ends with two cards.
    reply.UnitsRewarded = {{"NEW_U", 2, true}, {"NEW_U", 3, false}, {"A", 4, false}, {"", 0, false}};
    reply.DeckWasModified = true;
    reply.DeckUnitsAdded = {{"NEW_U", 1}};
    // Records the calls; the star marks that the second argument was true, so one comparison
    // checks both arguments.
    struct Deck : DeckPlacementListener {
        std::vector<std::string> placed;
        void PlaceCardWhenEmpty(const std::string& id, bool all) override {
            placed.push_back(id + (all ? "*" : ""));
        }
    } deck;
    player.UpdatePlayerDataAfterChestReward(reply, catalogue, &deck);
    const auto& slot = player.playerChests->Slots[2];
    EXPECT_EQ(slot.ChestType, "NONE");
    EXPECT_EQ(slot.ChestTypeEnum, E_ChestType::NONE);
    EXPECT_EQ(slot.ChestArena, -1);
    EXPECT_EQ(slot.ActivationDateTimeStamp, -1);
    EXPECT_EQ(player.playerChests->FreeSlots, 5);
    EXPECT_EQ(Info().HardCurrency, 30);
    EXPECT_EQ(Info().SoftCurrency, 130);
    const auto& cards = player.playerUnits->UnlockedUnits;
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0].UnitAmount, 9);
    EXPECT_EQ(cards[1].UnitID, "NEW_U");
    EXPECT_EQ(cards[1].UnitAmount, 5) << "the second stack joins the new entry";
    EXPECT_EQ(cards[1].UnitLevel, 6);
    EXPECT_TRUE(cards[1].IsNew);
    EXPECT_EQ(player.playerUnits->Decks[0].DeckUnits.size(), 2u);
    EXPECT_EQ(deck.placed, std::vector<std::string>{"NEW_U*"});

    ChestRewardOutputData free;
    // The free chest has no slot among the four: it sets the time of the next one and leaves
    // FreeSlots at 5.
    free.OpenedSlot = kFreeChestSlot;
    free.NextFreeChestTimeStamp = 777;
    // The card has to be found in the catalogue first, because a new entry takes its level from
    // there; the lookup fails before the time is written.
    free.UnitsRewarded = {{"GHOST_U", 1, true}};
    EXPECT_THROW(player.UpdatePlayerDataAfterChestReward(free, catalogue, nullptr), std::out_of_range)
        << "a card the catalogue lacks";
    EXPECT_EQ(player.playerChests->FreeChestNextTimeStamp, 0) << "and nothing else changed";
    free.UnitsRewarded.clear();
    player.UpdatePlayerDataAfterChestReward(free, catalogue, nullptr);
    EXPECT_EQ(player.playerChests->FreeChestNextTimeStamp, 777);
    EXPECT_EQ(player.playerChests->FreeSlots, 5);
}

TEST_F(Updates, ShopMissionAndRewardReplies) {
    // HardCurrencyBalance is a signed change, not a total: once the purchase is completed, 50 - 10
    // gives 40.
    DailyOfferPurchaseOutputData refused;
    refused.PurchasedSlot = 0;
    refused.HardCurrencyBalance = -10;
    player.UpdatePlayerDataAfterDailyOfferReward(refused, catalogue);
    EXPECT_FALSE(player.playerShop->PlayerDailyOffers[0].ItemPurchased)
        << "an incomplete purchase applies nothing";
    EXPECT_EQ(Info().HardCurrency, 50);
    auto bought = refused;
    bought.PurchaseCompleted = true;
    player.UpdatePlayerDataAfterDailyOfferReward(bought, catalogue);
    EXPECT_TRUE(player.playerShop->PlayerDailyOffers[0].ItemPurchased);
    EXPECT_EQ(Info().HardCurrency, 40);

    MissionRewardOutputData daily;
    // With this id RewardIndex points into DailyRewards, so no active mission is removed.
    daily.MissionID = kDailyRewardMissionId;
    daily.RewardIndex = 1;
    daily.LastCollectionTimestamp = 123;
    daily.MissionPoints = 5;
    player.UpdatePlayerDataAfterMissionReward(daily, catalogue);
    EXPECT_TRUE(player.playerMissions->DailyRewards[1].Collected);
    EXPECT_EQ(player.playerMissions->ActiveMissions.size(), 1u);
    EXPECT_EQ(player.playerMissions->CurrentMissionChestPoints, 5);

    RefreshMissionOutputData refreshed;
    refreshed.MissionRefreshedIndex = 0;
    refreshed.NewMission.MissionReward = "HARD_CURRENCY";
    // The twins arrive as NONE and are filled from the texts. That happens before the old mission
    // is replaced, so the wrong name below leaves it standing.
    refreshed.NewMission.MissionData = {
        "m2", "COMBAT", E_MissionType::NONE, "TROOPS", E_MissionSubType::NONE, 3, 1, 0, "", {}};
    player.UpdatePlayerDataAfterMissionRefreshed(refreshed);
    EXPECT_EQ(player.playerMissions->ActiveMissions[0].MissionData.MissionTypeEnum, E_MissionType::COMBAT);
    EXPECT_EQ(player.playerMissions->ActiveMissions[0].MissionRewardEnum, E_RewardItem::HARD_CURRENCY);
    refreshed.NewMission.MissionReward = "gold";
    EXPECT_ANY_THROW(player.UpdatePlayerDataAfterMissionRefreshed(refreshed));
    EXPECT_EQ(player.playerMissions->ActiveMissions[0].MissionReward, "HARD_CURRENCY");

    EventRewardOutputData special;
    special.IsSpecialUnit = true;
    special.ItemID = "MEGA";
    special.ItemAmount = 2;
    // The true before the catalogue sends this reward to the horde: the amount of MEGA grows from
    // 1 by 2 and the first horde reward is marked collected.
    player.UpdatePlayerDataAfterEventReward(special, false, 0, true, catalogue);
    EXPECT_EQ(player.playerHorde->SpecialUnits[0].Amount, 3);
    EXPECT_TRUE(player.playerHorde->CurrentHordeRewards[0].Collected);
    EventRewardOutputData pass;
    pass.RewardIndex = 0;
    // This call marks the season pass list and leaves the free list alone. Index 5 below is beyond
    // each reward list of the fixture.
    player.UpdatePlayerDataAfterEventReward(pass, true, 1, false, catalogue);
    EXPECT_TRUE(Info().CurrentSeasonPassRewards[0].Collected);
    EXPECT_FALSE(Info().CurrentSeasonFreeRewards[0].Collected);
    pass.RewardIndex = 5;
    EXPECT_THROW(player.UpdatePlayerDataAfterEventReward(pass, false, 0, false, catalogue),
                 std::out_of_range);
}

TEST_F(Updates, ChestStatusFriendsAndSquad) {
    log::Capture capture;
    // A zero time for OPENING is logged, yet the status is still set. The time is stored when a
    // chest starts opening, so the 5 passed with READY is ignored.
    player.UpdateChestStatus(0, E_ChestStatus::OPENING, 0);
    EXPECT_TRUE(capture.Contains("Missing activationTimestamp"));
    EXPECT_EQ(player.playerChests->Slots[0].ChestStatus, "OPENING");
    player.UpdateChestStatus(0, E_ChestStatus::OPENING, 99);
    EXPECT_EQ(player.playerChests->Slots[0].ActivationDateTimeStamp, 99);
    player.UpdateChestStatus(0, E_ChestStatus::READY, 5);
    EXPECT_EQ(player.playerChests->Slots[0].ActivationDateTimeStamp, 99);

    player.RemoveFriendLocally("nobody");
    EXPECT_EQ(player.playerFriends->PlayerFriendsReq.size(), 2u);
    // With f1 listed twice, both the status update and the removal take the last entry, which
    // leaves the accepted one.
    player.UpdateFriendStatus("f1", "match-1", true, 880, false, 1767225600000);
    EXPECT_EQ(player.playerFriends->PlayerFriendsReq[1].LastConnectionDate, "1767225600000");
    player.RemoveFriendLocally("f1");
    ASSERT_EQ(player.playerFriends->PlayerFriendsReq.size(), 1u);
    EXPECT_EQ(player.playerFriends->PlayerFriendsReq[0].StatusEnum, E_FriendRequestStatus::ACCEPTED);

    player.UpdateSquadInfo("hi", E_SquadPrivacyType::PRIVATE, 300, 1, 2, 3, 4, 5, 6);
    EXPECT_EQ(player.playerSquad->SquadPrivacyType, "PRIVATE");
    EXPECT_EQ(player.playerSquad->ColorB, 6);

    UnitUpgrdeOutputData upgrade;
    upgrade.UpgradeSuccessful = true;
    // Cards go 5 - 4 = 1, the level 3 to 4, and the level-up adds 7 to the 50 hard currency.
    // Without UpgradeSuccessful the same reply leaves the level at 4.
    upgrade.SoftCurrencySpent = 20;
    upgrade.UnitCardsSpent = 4;
    upgrade.CurrentPlayerLevel = 3;
    upgrade.PlayerLevelUp = true;
    upgrade.LevelUpHardCurrencyReward = 7;
    player.UpdatePlayerDataAfterUnitUpgraded("A", upgrade);
    EXPECT_EQ(player.playerUnits->UnlockedUnits[0].UnitLevel, 4);
    EXPECT_EQ(player.playerUnits->UnlockedUnits[0].UnitAmount, 1);
    EXPECT_EQ(Info().HardCurrency, 57);
    upgrade.UpgradeSuccessful = false;
    player.UpdatePlayerDataAfterUnitUpgraded("A", upgrade);
    EXPECT_EQ(player.playerUnits->UnlockedUnits[0].UnitLevel, 4);

    // No data was ever parsed into this one, so there is no record to update and the call throws.
    PlayerDB empty;
    EXPECT_THROW(empty.UpdatePlayerDataAfterCoresShopReward({}), std::logic_error);
}

}  // namespace
}  // namespace ombrel::data
