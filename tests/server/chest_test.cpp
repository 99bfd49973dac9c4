/*
 * Plays chest events against a running server through a client and checks how chests are won,
 * unlocked, opened, skipped for cores and deleted. The fixture gives each test its own data
 * folder, server, logged-in player and manual clock, so waits of hours pass by moving that clock.
 * Free helpers build the requests, the fixture's helpers win battles to earn chests, and one
 * shared check adds up a reward. The steps within a test build on one another, since slots, stars
 * and currency carry over from step to step.
 */
#include "core/clock.h"
#include "server_fixture.h"

#include <gtest/gtest.h>

#include <set>

namespace ombrel::server::testing {
namespace {

namespace wire = protocol::wire;

// Slots 0 to 3 are the player's own chest slots. Chests outside them use negative codes: -1 for
// victory, event, season and queued offer chests, -2 for the free chest and -3 for chests bought
// in the shop. The free chest asked for under -1 is refused.
protocol::EventRequest Open(const std::string& family, const std::string& type, std::int64_t slot,
                            bool force) {
    return Event("GET_CHEST_OPEN_REWARDS")
        .Set("CHEST_SLOT", slot)
        .Set("CHEST_FAMILY", family)
        .Set("FORCE_WITH_CURRENCY", force ? "true" : "false")
        .Set("CHEST_TYPE", type);
}

protocol::EventRequest Activate(std::int64_t slot) {
    return Event("SET_CHEST_ACTIVE").Set("CHEST_SLOT", slot);
}

// Members are built in the order written and destroyed in reverse, so the manual clock is
// installed before the server starts and the client goes away before the server. Reordering the
// members would break that.
struct Chests : ::testing::Test {
    ManualClock clock{ManualClock::kDefaultStart + 10LL * 3600 * 1000};
    ScopedClock installed{clock};
    RunningServer server{FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name())};
    TestClient client{server.Port()};
    std::string userId = client.LogIn("chest-player-0123456789");
    // Shared by both win helpers, which raise it before use, so no two battles they play in a test
    // have the same match ID.
    int matches = 0;

    nlohmann::json Info() { return client.Ok(Event("GetPlayerInfo"))["PlayerInfoData"]; }
    nlohmann::json Chest() { return client.Ok(Event("GetPlayerChests"))["PlayerChestsData"]; }

    nlohmann::json WinTutorial() {
        std::string id = "TUTORIAL-" + std::to_string(++matches);
        return client.Ok(Event("PLAYER_BATTLE_ENDED")
                             .Set("IS_TUTORIAL", 1)
                             .Set("LOCAL_VICTORY_POINTS", 3)
                             .Set("RIVAL_VICTORY_POINTS", 0)
                             .Set("MATCH_ID", id)
                             .Set("SIM_ID", 0))["BattleResultData"];
    }
    // A battle against a bot takes three events under one match ID, in this order: the battle is
    // set, a rival joins with IS_PLAYER 0, and the end is reported. The stars are the local
    // victory points and count towards the victory chest.
    nlohmann::json WinAgainstBot(int stars = 3) {
        std::string id = "MATCH-" + std::to_string(++matches);
        client.Ok(Event("SET_PLAYER_BATTLE")
                      .Set("MATCH_ID", id)
                      .Set("GAME_MODE", "NONE")
                      .Set("GAME_SUBMODE", "NONE")
                      .Set("DECK_ID", 0));
        client.Ok(Event("UPDATE_BATTLE_PLAYER_JOINED")
                      .Set("IS_PLAYER", 0)
                      .Set("MATCH_ID", id)
                      .Set("GAME_MODE", "ONLINE")
                      .Set("GAME_SUBMODE", "NONE"));
        return client.Ok(Event("PLAYER_BATTLE_ENDED")
                             .Set("IS_TUTORIAL", 0)
                             .Set("LOCAL_VICTORY_POINTS", stars)
                             .Set("RIVAL_VICTORY_POINTS", 0)
                             .Set("MATCH_ID", id)
                             .Set("RIVAL_RANKING", 0)
                             .Set("GAME_MODE", "ONLINE")
                             .Set("SIM_ID", 0))["BattleResultData"];
    }
    // The events download is taken before and after the call and compared whole, so a refusal that
    // still spent or granted something shown there fails. The test's clock is not moved in
    // between, so timestamps do not cause a difference.
    void ExpectRefusedAndUnchanged(const protocol::EventRequest& request) {
        auto before = client.Ok(Event("GetEventsDynamicData"));
        auto reply = client.Call(request);
        EXPECT_TRUE(reply.error) << request.ToJson();
        EXPECT_EQ(client.Ok(Event("GetEventsDynamicData")), before) << request.ToJson();
    }
};

// TotalRewards counts kinds of reward, not amounts: one for cores, one for gold and one for each
// distinct unit. Cores 0, gold 40 and two units give 0 + 1 + 2 = 3.
void ExpectHonestReward(const nlohmann::json& reward) {
    std::set<std::string> units;
    for (const auto& line : reward["UnitsRewarded"]) {
        EXPECT_TRUE(units.insert(line["UnitRewardID"].get<std::string>()).second)
            << "distinct units: " << reward;
        EXPECT_GT(line["UnitRewardAmount"].get<int>(), 0);
    }
    int total = (reward["HardCurrencyAmount"].get<int>() > 0) +
                (reward["SoftCurrencyAmount"].get<int>() > 0) + static_cast<int>(units.size());
    EXPECT_EQ(reward["TotalRewards"], total);
    EXPECT_GE(total, 1);
}

TEST_F(Chests, TutorialWinsGiveQuickChestsThatCompleteTheDecksAndPayForAFirstUpgrade) {
    auto result = WinTutorial();
    ASSERT_EQ(result["ChestSlotFilled"], 0);
    EXPECT_EQ(client.Ok(Activate(0))["ChestActivationData"]["ActivationSuccessful"], true);
    EXPECT_EQ(client.Call(Open("SLOT", "NONE", 0, false)).error->code, wire::error_code::kRefused)
        << "still locked";
    clock.AdvanceSeconds(5);
    auto reward = client.Ok(Open("SLOT", "NONE", 0, false))["ChestRewardOutputData"];
    ExpectHonestReward(reward);
    EXPECT_EQ(reward["OpenedSlot"], 0);
    EXPECT_EQ(reward["HardCurrencyToForceOpen"], 0);
    EXPECT_EQ(reward["DeckWasModified"], true);

    auto units = client.Ok(Event("GetPlayerUnits"))["PlayerUnitsData"];
    std::set<std::string> owned;
    for (const auto& unit : units["UnlockedUnits"])
        owned.insert(unit["UnitID"].get<std::string>());
    for (const auto& deck : units["Decks"]) {
        // A set drops repeats, so eight entries mean eight different cards; a deck with one card
        // doubled would count seven.
        std::set<std::string> cards(deck["DeckUnits"].begin(), deck["DeckUnits"].end());
        EXPECT_EQ(cards.size(), 8u) << deck;
        for (const auto& card : cards)
            EXPECT_TRUE(owned.contains(card)) << card;
    }
    for (const auto& added : reward["DeckUnitsAdded"]) {
        bool rewarded = false;
        for (const auto& line : reward["UnitsRewarded"])
            rewarded |= line["UnitRewardID"] == added["UnitID"] && line["IsNew"] == true;
        EXPECT_TRUE(rewarded) << "a card added to the decks arrives as a new card: " << added;
    }
    EXPECT_EQ(Chest()["Slots"][0]["ChestType"], "NONE");

    // The chest's cards and gold cover one upgrade of a deck card.
    bool upgraded = false;
    // A card that cannot be upgraded yet still gets a normal reply, with UpgradeSuccessful false,
    // so the loop moves on to the next card and stops at the first success.
    for (const auto& card : units["Decks"][0]["DeckUnits"]) {
        auto up =
            client.Ok(Event("UPDATE_UNIT_LEVEL").Set("UNIT_ID", card.get<std::string>()))["UnitUpgradeData"];
        EXPECT_GE(up["CurrentPlayerLevel"].get<int>(), 1);
        if (up["UpgradeSuccessful"] == true) {
            upgraded = true;
            break;
        }
    }
    EXPECT_TRUE(upgraded);

    // A later tutorial chest with full decks leaves them alone.
    client.Ok(Event("UPDATE_TUTORIAL_PROGRESS").Set("TUTORIAL", 1));
    // Opening the first chest emptied slot 0, so this win's chest lands there again.
    WinTutorial();
    client.Ok(Activate(0));
    clock.AdvanceSeconds(5);
    EXPECT_EQ(client.Ok(Open("SLOT", "NONE", 0, false))["ChestRewardOutputData"]["DeckWasModified"], false);
}

TEST_F(Chests, OneSlotUnlocksAtATimeAndSkipsAreChargedByTheTimeLeft) {
    client.Ok(Event("UPDATE_TUTORIAL_PROGRESS").Set("TUTORIAL", 6));
    ASSERT_EQ(WinAgainstBot()["ChestSlotFilled"], 0);
    ASSERT_EQ(WinAgainstBot()["ChestSlotFilled"], 1);
    auto slots = Chest()["Slots"];
    ASSERT_EQ(slots[0]["ChestType"], "SILVER");

    EXPECT_EQ(client.Ok(Activate(0))["ChestActivationData"]["ActivationSuccessful"], true);
    // A second unlock gets a normal reply that says false, while an empty or impossible slot is an
    // error.
    EXPECT_EQ(client.Ok(Activate(1))["ChestActivationData"]["ActivationSuccessful"], false)
        << "one unlocks at a time";
    EXPECT_TRUE(client.Call(Activate(2)).error) << "an empty slot";
    // Cut down to 32 bits, 2^40 would become 0, the slot of a real chest, so it has to be refused
    // at its full width.
    for (std::int64_t bad : std::initializer_list<std::int64_t>{-1, 4, std::int64_t{1} << 40})
        EXPECT_TRUE(client.Call(Activate(bad)).error);

    // An advert takes its minutes off once.
    auto hurried = client.Ok(Event("Reduce_Chest_Time").Set("SLOT_NUMBER", 0));
    // The advert moves the start of the unlock into the past. The chest was activated at the
    // clock's present time, so the new stamp lies exactly 30 minutes before now.
    EXPECT_EQ(hurried["ActivationDateTimeStamp"].get<std::int64_t>(),
              clock.UtcMilliseconds() - 30LL * 60 * 1000);
    EXPECT_TRUE(client.Call(Event("Reduce_Chest_Time").Set("SLOT_NUMBER", 0)).error);

    // Skipping pays one core per started ten minutes left: 3 h less 30 min is 15 cores.
    int cores = Info()["HardCurrency"];
    auto skipped = client.Ok(Open("SLOT", "NONE", 0, true))["ChestRewardOutputData"];
    EXPECT_EQ(skipped["HardCurrencyToForceOpen"], 15);
    // The chest may hold cores itself, so both the price and the reward enter the balance: 100
    // held, 15 paid and 4 found leave 89.
    EXPECT_EQ(Info()["HardCurrency"], cores - 15 + skipped["HardCurrencyAmount"].get<int>());
    ExpectHonestReward(skipped);

    // An idle chest costs its whole time; a finished one opens free, even a moment early.
    EXPECT_EQ(client.Ok(Open("SLOT", "NONE", 1, true))["ChestRewardOutputData"]["HardCurrencyToForceOpen"],
              18);
    WinAgainstBot();
    client.Ok(Activate(0));
    // This stops one second short of three hours. The open request does not offer to pay, yet it
    // succeeds and costs nothing.
    clock.AdvanceSeconds(3 * 3600 - 1);
    EXPECT_EQ(client.Ok(Open("SLOT", "NONE", 0, false))["ChestRewardOutputData"]["HardCurrencyToForceOpen"],
              0);

    WinAgainstBot();
    client.Ok(Event("DELETE_SLOT_CHEST").Set("SLOT_NUMBER", 0));
    EXPECT_EQ(Chest()["Slots"][0]["ChestType"], "NONE");
    EXPECT_EQ(Chest()["FreeSlots"], 4);
    EXPECT_TRUE(client.Call(Event("DELETE_SLOT_CHEST").Set("SLOT_NUMBER", 0)).error);
}

TEST_F(Chests, ChestsOutsideTheSlotsOpenOnlyAgainstWhatIsOwed) {
    client.Ok(Event("UPDATE_TUTORIAL_PROGRESS").Set("TUTORIAL", 6));
    // Each refusal must leave the state as it was, so every case meets the same player and the
    // order of the list does not matter.
    for (const auto& request : {
             Open("VICTORY", "NONE", -1, false),        // no stars yet
             Open("EVENT", "GOLD", -1, false),          // no event reward claimed
             Open("SEASON", "SEASON", -1, false),       // no season ended
             Open("DAILY_OFFER", "WOODEN", -1, false),  // nothing queued
             Open("DAILY_OFFER", "GOLD", -3, true),     // nothing bought
             Open("SHOP", "SUPER_MAGICAL", -3, true),   // too few cores
             Open("SHOP", "WOODEN", -3, true),          // not sold
             Open("FREE", "NONE", -1, false),           // the wrong slot code
             Open("SLOT", "NONE", -2, false),
             Open("EVENT", "NONE", -1, false),    // a named family names its type
             Open("SLOT", "PLATINUM", 0, false),  // no such type
             Open("CHEST", "NONE", 0, false),     // no such family
             Open("SLOT", "NONE", 0, false).Set("FORCE_WITH_CURRENCY", "yes"),
         })
        ExpectRefusedAndUnchanged(request);

    // The free chest comes back after its cycle.
    auto free = client.Ok(Open("FREE", "NONE", -2, false))["ChestRewardOutputData"];
    EXPECT_EQ(free["OpenedSlot"], -2);
    EXPECT_EQ(free["NextFreeChestTimeStamp"].get<std::int64_t>(),
              clock.UtcMilliseconds() + 4LL * 3600 * 1000);
    ExpectRefusedAndUnchanged(Open("FREE", "NONE", -2, false));
    clock.AdvanceSeconds(4 * 3600);
    client.Ok(Open("FREE", "NONE", -2, false));

    // Ten stars fill the victory chest; the stars beyond stay for the next.
    for (int i = 0; i < 4; ++i)
        WinAgainstBot(3);
    // Four wins of three stars make 12; opening the chest takes ten and leaves 2, too few for
    // another.
    EXPECT_EQ(Chest()["VictoryChestProgress"], 12);
    auto victory = client.Ok(Open("VICTORY", "NONE", -1, false))["ChestRewardOutputData"];
    EXPECT_EQ(victory["OpenedSlot"], -1);
    EXPECT_EQ(Chest()["VictoryChestProgress"], 2);
    ExpectRefusedAndUnchanged(Open("VICTORY", "NONE", -1, false));
}

TEST_F(Chests, TheVictoryChestLocksAfterTwoADayAndOneAdvertLiftsTheLock) {
    client.Ok(Event("UPDATE_TUTORIAL_PROGRESS").Set("TUTORIAL", 6));
    EXPECT_TRUE(client.Call(Event("RESET_VICTORY_CHEST")).error) << "nothing to lift";
    // Each round wins 12 stars, enough for one chest, and then clears the slots the wins filled.
    // The third round leaves its victory chest unopened, so the refusal below comes from the day's
    // limit and not from missing stars: once the lock is lifted, the chest opens without another
    // win.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 4; ++i)
            WinAgainstBot(3);
        // Uses Call rather than Ok because deleting from an empty slot is an error, and not every
        // slot need hold a chest.
        for (std::int64_t slot = 0; slot < 4; ++slot)
            client.Call(Event("DELETE_SLOT_CHEST").Set("SLOT_NUMBER", slot));
        if (round < 2) client.Ok(Open("VICTORY", "NONE", -1, false));
    }
    EXPECT_EQ(Chest()["CurrentVictoryOpened"], 2);
    ExpectRefusedAndUnchanged(Open("VICTORY", "NONE", -1, false));
    client.Ok(Event("RESET_VICTORY_CHEST"));
    EXPECT_EQ(Chest()["AdVictoryResetUsed"], true);
    client.Ok(Open("VICTORY", "NONE", -1, false));
    EXPECT_TRUE(client.Call(Event("RESET_VICTORY_CHEST")).error) << "once a day";
    clock.AdvanceSeconds(24 * 3600);
    auto chests = Chest();
    EXPECT_EQ(chests["CurrentVictoryOpened"], 0) << "a new day lifts the limit";
    EXPECT_EQ(chests["AdVictoryResetUsed"], false);
}

}  // namespace
}  // namespace ombrel::server::testing
