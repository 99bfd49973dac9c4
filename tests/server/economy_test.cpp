/*
 * Drives the game's economy through a running server: currency exchange, shop offers, missions,
 * supplies, the season pass, event and horde battles, and the turn of a season. The Economy
 * fixture holds a server with the sandbox store, one player and a manual clock; the season tests
 * build their own, because they need several clients, a restart or another start time. Most tests
 * follow one pattern: read the balance or state, send a request, compare the exact change, then
 * repeat the request and expect a refusal that changes nothing.
 */
#include "core/clock.h"
#include "server_fixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace ombrel::server::testing {
namespace {

namespace wire = protocol::wire;

// The clock comes first so that it is installed before the server starts, and the client comes
// after the server whose port it needs. Destruction runs the other way round.
struct Economy : ::testing::Test {
    ManualClock clock{ManualClock::kDefaultStart + 10LL * 3600 * 1000};
    ScopedClock installed{clock};
    // The last argument turns on the sandbox store; without it PURCHASE_CORES is refused.
    RunningServer server{FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name()), true};
    TestClient client{server.Port()};
    std::string userId = client.LogIn("economy-player-0123456789");

    nlohmann::json Info() { return client.Ok(Event("GetPlayerInfo"))["PlayerInfoData"]; }
    nlohmann::json State() { return client.Ok(Event("GetEventsDynamicData"))["EventsDynamicData"]; }
    // The amount must be one of the store's packs, such as 80 or 500; 81 is refused.
    void Buy(int cores) { client.Ok(Event("PURCHASE_CORES").Set("CORES_AMMOUNT", cores)); }
    // Compares the events download before and after the call, so a request that reports an error
    // but still takes or gives something shown there fails. The clock must not move between the
    // two reads.
    void ExpectRefusedAndUnchanged(const protocol::EventRequest& request) {
        auto before = State();
        auto reply = client.Call(request);
        EXPECT_TRUE(reply.error) << request.ToJson();
        EXPECT_EQ(State(), before) << request.ToJson();
    }
};

TEST_F(Economy, GoldAndCoresChangeHandsOnlyAtTheirPrices) {
    int cores = Info()["HardCurrency"];
    int gold = Info()["SoftCurrency"];
    // Missing gold costs one core per started ten.
    auto exchange =
        client.Ok(Event("EXCHANGE_CURRENCY").Set("SOFT_CURRENCY_NEEDED", 95))["ExchangeCurrencyOutputData"];
    // 95 gold is nine full tens and one started, so it costs 10 cores, yet exactly 95 gold is paid
    // out and not 100.
    EXPECT_EQ(exchange["HardCurrencySpent"], 10);
    EXPECT_EQ(exchange["SoftCurrencyRewarded"], 95);
    EXPECT_EQ(Info()["HardCurrency"], cores - 10);
    EXPECT_EQ(Info()["SoftCurrency"], gold + 95);

    // At one core per ten gold, 100000 gold would cost 10000 cores. The last amount, 2^40, does
    // not fit in 32 bits and must not be cut down to something that looks valid.
    for (const auto& request : {
             Event("EXCHANGE_CURRENCY").Set("SOFT_CURRENCY_NEEDED", 0),
             Event("EXCHANGE_CURRENCY").Set("SOFT_CURRENCY_NEEDED", -50),
             Event("EXCHANGE_CURRENCY").Set("SOFT_CURRENCY_NEEDED", 100000),  // more cores than held
             Event("GET_SHOP_GOLD_REWARD").Set("GOLD_REWARD", "COIN_VAULT"),
             Event("GET_SHOP_GOLD_REWARD").Set("GOLD_REWARD", "NONE"),
             Event("PURCHASE_CORES").Set("CORES_AMMOUNT", 81),  // not a pack of the store
             Event("PURCHASE_CORES").Set("CORES_AMMOUNT", std::int64_t{1} << 40),
         })
        ExpectRefusedAndUnchanged(request);

    // The pile costs 60 cores, so a pack of 80 covers it whatever the exchange above left over.
    Buy(80);
    auto pile =
        client.Ok(Event("GET_SHOP_GOLD_REWARD").Set("GOLD_REWARD", "COIN_PILE"))["GoldPurchaseOutputData"];
    EXPECT_EQ(pile["HardCurrencySpent"], 60);
    EXPECT_EQ(pile["SoftCurrencyRewarded"], 1000);
}

// The same purchase of 80 cores that the fixture's server accepts; only the missing sandbox flag
// differs. The event itself is known, so the code is kRefused and not kUnknownEvent.
TEST(EconomyStore, StorePurchasesNeedTheSandboxStore) {
    RunningServer server(FreshFolder("no-sandbox"));
    TestClient client(server.Port());
    client.LogIn("store-player-0123456789");
    auto reply = client.Call(Event("PURCHASE_CORES").Set("CORES_AMMOUNT", 80));
    ASSERT_TRUE(reply.error);
    EXPECT_EQ(reply.error->code, wire::error_code::kRefused);
}

TEST_F(Economy, DailyOffersAreSoldOnceADayAndTheirChestsOpenAsPaid) {
    auto shop = client.Ok(Event("GET_PLAYER_SHOP_CONFIG"))["PlayerShopData"];
    ASSERT_EQ(shop["PlayerDailyOffers"].size(), 6u);
    // Reading the shop a second time must not draw new offers, so the two replies are compared
    // whole.
    EXPECT_EQ(client.Ok(Event("GET_PLAYER_SHOP_CONFIG"))["PlayerShopData"], shop)
        << "the same offers all day";
    int gold = Info()["SoftCurrency"];
    int cores = Info()["HardCurrency"];
    auto free =
        client.Ok(Event("PURCHASE_DAILY_OFFER").Set("SLOT_NUMBER", 0))["DailyOfferPurchaseOutputData"];
    EXPECT_EQ(free["PurchaseCompleted"], true);
    EXPECT_EQ(free["PurchasedSlot"], 0);
    // The balances in the reply are the changes the purchase made, not the new totals, so they are
    // added to the amounts read before it.
    EXPECT_EQ(Info()["SoftCurrency"], gold + free["SoftCurrencyBalance"].get<int>());
    EXPECT_EQ(Info()["HardCurrency"], cores + free["HardCurrencyBalance"].get<int>());
    EXPECT_GE(free["SoftCurrencyBalance"].get<int>(), 0) << "the first offer is free";
    // The offer's content is not fixed, so the chest is opened only when there is one. Slot -3
    // means a chest that was bought, and FORCE_WITH_CURRENCY is true, yet the price must be 0
    // because the offer already covered it.
    if (free["ItemType"] == "CHEST") {
        auto chest = client.Ok(Event("GET_CHEST_OPEN_REWARDS")
                                   .Set("CHEST_SLOT", -3)
                                   .Set("CHEST_FAMILY", "DAILY_OFFER")
                                   .Set("FORCE_WITH_CURRENCY", "true")
                                   .Set("CHEST_TYPE", free["ItemID"].get<std::string>()));
        EXPECT_EQ(chest["ChestRewardOutputData"]["HardCurrencyToForceOpen"], 0) << "already paid";
    }
    ExpectRefusedAndUnchanged(Event("PURCHASE_DAILY_OFFER").Set("SLOT_NUMBER", 0));
    ExpectRefusedAndUnchanged(Event("PURCHASE_DAILY_OFFER").Set("SLOT_NUMBER", 5));  // needs level 9
    // The six offers have slots 0 to 5, so 6 is the first number outside.
    ExpectRefusedAndUnchanged(Event("PURCHASE_DAILY_OFFER").Set("SLOT_NUMBER", 6));

    clock.AdvanceSeconds(24 * 3600);
    auto tomorrow = client.Ok(Event("GET_PLAYER_SHOP_CONFIG"))["PlayerShopData"];
    EXPECT_EQ(tomorrow["PlayerDailyOffers"][0]["ItemPurchased"], false) << "a new day, new offers";
    // The test began ten hours after a refresh, and a whole day has passed since, so 14 hours
    // remain. Hours and minutes are joined into one number, 840, before the comparison.
    int minutes =
        tomorrow["HoursToNextRefresh"].get<int>() * 60 + tomorrow["MinutesToNextRefresh"].get<int>();
    EXPECT_EQ(minutes, 14 * 60);
}

TEST_F(Economy, ASpecialOfferIsGrantedOnceWithItsChestsQueued) {
    auto offers = client.Ok(Event("GET_PLAYER_SHOP_CONFIG"))["PlayerShopData"]["ActiveDynamicOffers"];
    ASSERT_EQ(offers.size(), 1u);
    // Both IDs are taken from the shop reply, since the claim must name the offer and one of its
    // store entries.
    std::string offerId = offers[0]["OfferData"]["OfferID"];
    std::string storeId = offers[0]["OfferData"]["OfferStoreIDs"][0]["OfferStoreID"];
    // Sent twice because a repeat must be accepted even when nothing is new any more.
    client.Ok(Event("REMOVE_OFFERS_NOVELTY"));
    client.Ok(Event("REMOVE_OFFERS_NOVELTY"));
    EXPECT_EQ(client.Ok(Event("GET_PLAYER_SHOP_CONFIG"))["PlayerShopData"]["ActiveDynamicOffers"][0]["IsNew"],
              false);

    // Builds the same claim each time, so the second use tests a true repeat.
    auto grant = [&] {
        return Event("GET_DYNAMIC_OFFER_REWARD").Set("OFFER_ID", offerId).Set("OFFER_STORE_ID", storeId);
    };
    auto reward = client.Ok(grant())["DynamicOfferPurchaseOutputData"];
    EXPECT_NE(reward["UnitRewarded"]["UnitRewardID"], "NONE");
    ExpectRefusedAndUnchanged(grant());
    ExpectRefusedAndUnchanged(
        Event("GET_DYNAMIC_OFFER_REWARD").Set("OFFER_ID", offerId).Set("OFFER_STORE_ID", "so_t9_99"));
    // Whatever chests the offer held wait in the queue, each opened once.
    for (const auto& queued : reward["QueuedOfferChests"]) {
        // Slot -1 with DAILY_OFFER takes a chest from the queue, unlike -3, which opens one bought
        // in the shop. An entry with ChestAmount 2 is opened twice, and the third try must be
        // refused.
        auto open = Event("GET_CHEST_OPEN_REWARDS")
                        .Set("CHEST_SLOT", -1)
                        .Set("CHEST_FAMILY", "DAILY_OFFER")
                        .Set("FORCE_WITH_CURRENCY", "false")
                        .Set("CHEST_TYPE", queued["ChestType"].get<std::string>());
        for (int i = 0; i < queued["ChestAmount"].get<int>(); ++i)
            client.Ok(open);
        ExpectRefusedAndUnchanged(open);
    }
}

TEST_F(Economy, MissionsKeepTheirPlacesAndPayOnceWhenDone) {
    auto missions = client.Ok(Event("GetPlayerMissions"))["PlayerMissionsData"];
    ASSERT_EQ(missions["ActiveMissions"].size(), 3u);
    std::string first = missions["ActiveMissions"][0]["MissionData"]["MissionID"];
    std::string second = missions["ActiveMissions"][1]["MissionData"]["MissionID"];
    // Taken from the mission itself, because the amount depends on which mission the player was
    // given.
    int required = missions["ActiveMissions"][1]["MissionData"]["MissionRequiredAmount"];
    auto progress = [&](const std::string& id, std::int64_t amount) {
        return Event("UPDATE_MISSION_PROGRESS").Set("MISSION_ID", id).Set("PROGRESS_AMOUNT", amount);
    };
    // All three places are taken at this point, so FORCE_NEW_MISSION has nowhere to put another.
    // It succeeds further down, once a claimed mission has left a place free.
    for (const auto& request : {progress(second, 0), progress(second, -3), progress("NOT_MINE", 1),
                                Event("GET_MISSION_REWARD").Set("MISSION_ID", second),  // not done yet
                                Event("FORCE_NEW_MISSION"),                             // no free place
                                Event("GET_MISSION_CHEST")})
        ExpectRefusedAndUnchanged(request);

    client.Ok(progress(second, required + 5));  // overshooting is fine
    // Progress reported for a mission that is already done is accepted, not refused, and the
    // reward can still be claimed only once.
    client.Ok(progress(second, 1'000'000));
    auto reward = client.Ok(Event("GET_MISSION_REWARD").Set("MISSION_ID", second))["MissionRewardOutputData"];
    EXPECT_EQ(reward["RewardIndex"], 1) << "the claim names the mission's place";
    // Missions and supplies are claimed through the same event. The timestamp belongs to the
    // supplies alone, and none has been collected here, so it stays 0.
    EXPECT_EQ(reward["LastCollectionTimestamp"], 0) << "the supplies' time, unchanged";
    EXPECT_NE(reward["UnitRewarded"]["UnitRewardID"], "NONE");
    ExpectRefusedAndUnchanged(Event("GET_MISSION_REWARD").Set("MISSION_ID", second));
    // The claimed mission is gone, and the one before it still stands at index 0.
    auto left = client.Ok(Event("GetPlayerMissions"))["PlayerMissionsData"]["ActiveMissions"];
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0]["MissionData"]["MissionID"], first);

    // A new mission costs cores; replacing one is free once a day and keeps its place.
    int cores = Info()["HardCurrency"];
    // The new mission fills the place the claim left free, at a price of 25 cores.
    auto bought = client.Ok(Event("FORCE_NEW_MISSION"))["ForceMissionOutputData"];
    EXPECT_EQ(bought["HardCurrencySpent"], 25);
    EXPECT_EQ(Info()["HardCurrency"], cores - 25);
    auto replaced =
        client.Ok(Event("REFRESH_PLAYER_MISSION").Set("MISSION_ID", first))["RefreshMissionOutputData"];
    EXPECT_EQ(replaced["MissionRefreshedIndex"], 0);
    EXPECT_EQ(replaced["HardCurrencySpent"], 0);
    // The replacement has its own ID, and the day's free replacement is used up for it too: the
    // limit belongs to the player, not to the mission.
    std::string newFirst = replaced["NewMission"]["MissionData"]["MissionID"];
    ExpectRefusedAndUnchanged(Event("REFRESH_PLAYER_MISSION").Set("MISSION_ID", newFirst));
}

TEST_F(Economy, SuppliesComeInOrderHoursApartAndFillTheMissionChest) {
    // Returns the raw reply instead of using Ok, because both a grant and a refusal are expected
    // here. A grant's scriptData then has to be parsed by hand.
    auto supply = [&] { return client.Call(Event("GET_MISSION_REWARD").Set("MISSION_ID", "DAILY")); };
    client.Ok(Event("GetPlayerMissions"));
    auto first = supply();
    ASSERT_FALSE(first.error);
    auto reward = nlohmann::json::parse(first.scriptData)["MissionRewardOutputData"];
    EXPECT_EQ(reward["RewardIndex"], 0);
    EXPECT_EQ(reward["LastCollectionTimestamp"], clock.UtcMilliseconds());
    EXPECT_TRUE(supply().error) << "four hours apart";
    // Starts at 1 for the supply taken above. The loop collects those with index 1, 2 and 3, and
    // the next request is refused while collected is 4. The bound of 8 only keeps the loop from
    // running on if no refusal comes.
    int collected = 1;
    for (; collected < 8; ++collected) {
        clock.AdvanceSeconds(4 * 3600);
        auto next = supply();
        if (next.error) break;
        EXPECT_EQ(nlohmann::json::parse(next.scriptData)["MissionRewardOutputData"]["RewardIndex"],
                  collected);
    }
    EXPECT_EQ(collected, 4) << "all of the day's supplies, then no more";
}

TEST_F(Economy, TheSeasonPassAndEventLadderPayEachStepOnce) {
    client.Ok(Event("UPDATE_TUTORIAL_PROGRESS").Set("TUTORIAL", 6));
    // Free and pass rewards of a step are separate claims, chosen by the second argument: 0 for
    // free, 1 for pass.
    auto season = [](std::int64_t step, std::int64_t pass) {
        return Event("GET_SEASON_REWARD").Set("REWARD_NUMBER", step).Set("IS_PASS_REWARD", pass);
    };
    client.Ok(season(0, 0));  // step 0 is there from the start
    // Covers a step already claimed, one not yet reached, the pass side without a pass, a step
    // beyond the track and a pass flag that is neither 0 nor 1. The pass itself is refused as
    // well, because the player cannot pay 500 cores yet.
    for (const auto& request : {season(0, 0), season(1, 0), season(0, 1), season(999, 0), season(0, 2),
                                Event("ACTIVATE_SEASON_PASS"),  // 500 cores
                                Event("GET_EVENT_REWARD").Set("REWARD_NUMBER", 0), Event("RESET_EVENT_LOSES"),
                                Event("REMOVE_EVENT_DEFEAT")})
        ExpectRefusedAndUnchanged(request);
    // Bought only after the refusals, since the pass must be unaffordable there. The balance is
    // read after the purchase, so the check below sees only the 500 for the pass and the 20 for
    // the step.
    Buy(500);
    int cores = Info()["HardCurrency"];
    client.Ok(Event("ACTIVATE_SEASON_PASS"));
    client.Ok(Event("UNLOCK_SEASON_STEP"));
    auto info = Info();
    EXPECT_EQ(info["HardCurrency"], cores - 500 - 20);
    EXPECT_EQ(info["CurrentSeasonStep"], 1);
    // Step 1 pays twice in all, once on each side, and taking the pass reward first does not block
    // the free one.
    client.Ok(season(1, 1));
    client.Ok(season(1, 0));
    ExpectRefusedAndUnchanged(Event("ACTIVATE_SEASON_PASS"));

    client.Ok(Event("UPDATE_LAST_SEEN_EVENT"));
    auto state = State();
    EXPECT_EQ(state["PlayerEventsData"]["LastSeenEvent"], state["EventsDynamicData"]["TotalCompletedEvents"]);
}

// The second client logs in with the same device while the first is still connected, so the same
// player is loaded again. The claim must show in the player's data and must also be enforced,
// hence the two checks.
TEST_F(Economy, ClaimedTrackRewardsStayClaimedAfterTheNextLogin) {
    client.Ok(Event("UPDATE_TUTORIAL_PROGRESS").Set("TUTORIAL", 6));
    client.Ok(Event("GET_SEASON_REWARD").Set("REWARD_NUMBER", 0).Set("IS_PASS_REWARD", 0));
    TestClient again{server.Port()};
    again.LogIn("economy-player-0123456789");
    EXPECT_TRUE(
        again.Ok(Event("GetPlayerInfo"))["PlayerInfoData"]["CurrentSeasonFreeRewards"][0]["Collected"]);
    EXPECT_TRUE(
        again.Call(Event("GET_SEASON_REWARD").Set("REWARD_NUMBER", 0).Set("IS_PASS_REWARD", 0)).error);
}

TEST_F(Economy, HordeWavesArePaidOnlyForABattleBegunWithAHordeBot) {
    // Names no match: the server has to know from GET_HORDE_BOT that a horde battle is open.
    auto ended = [](int local, int rival) {
        return Event("PLAYER_HORDEBATTLE_ENDED")
            .Set("LOCAL_VICTORY_POINTS", local)
            .Set("RIVAL_VICTORY_POINTS", rival);
    };
    // No bot has been asked for yet, so a reported win has no battle to belong to.
    ExpectRefusedAndUnchanged(ended(3, 0));
    auto bot = client.Ok(Event("GET_HORDE_BOT")
                             .Set("GAME_MODE", "HORDE")
                             .Set("GAME_SUBMODE", "MEGA_BOT"))["PlayerJoinedOutputData"];
    EXPECT_EQ(bot["RivalBattleUnits"].size(), 8u);
    EXPECT_NE(bot["BotID"].get<std::string>().find("BOT"), std::string::npos);
    auto result = client.Ok(ended(3, 0))["BattleHordeResultData"];
    EXPECT_EQ(result["CurrentHordeLevel"], 1);
    // The first report closed the battle, so the same win cannot be counted again.
    ExpectRefusedAndUnchanged(ended(3, 0));
    auto reward = client.Ok(Event("GET_HORDE_REWARD").Set("REWARD_NUMBER", 0))["HordeRewardOutputData"];
    EXPECT_EQ(reward["RewardIndex"], 0);
    ExpectRefusedAndUnchanged(Event("GET_HORDE_REWARD").Set("REWARD_NUMBER", 0));
    // One win brought the horde level to 1, which opens reward 0 but not reward 1.
    ExpectRefusedAndUnchanged(Event("GET_HORDE_REWARD").Set("REWARD_NUMBER", 1));

    // Special units are earned by videos, equipped in the first slot, and used up. A video unit
    // takes its configured number of videos for one copy and costs no currency.
    for (int video = 0; video < 2; ++video) {
        // Three videos buy one copy. The first two raise AdsUsed to 1 and 2 with Amount still 0,
        // and equipping is refused meanwhile. The third, after the loop, gives Amount 1 and sets
        // AdsUsed back to 0.
        auto counted = client.Ok(
            Event("PURCHASE_SPECIAL_UNIT").Set("SPECIAL_UNIT_ID", "gatling_u"))["PurchaseUnitOutput"];
        EXPECT_EQ(counted["PlayerHorde"]["SpecialUnits"][0]["AdsUsed"], video + 1);
        EXPECT_EQ(counted["PlayerHorde"]["SpecialUnits"][0]["Amount"], 0);
        EXPECT_EQ(counted["GoldSpent"], 0);
        EXPECT_EQ(counted["CoresSpent"], 0);
        ExpectRefusedAndUnchanged(
            Event("EQUIP_SPECIAL_UNIT").Set("SPECIAL_UNIT_ID", "gatling_u").Set("SLOT_NUMBER", 0));
    }
    auto earned =
        client.Ok(Event("PURCHASE_SPECIAL_UNIT").Set("SPECIAL_UNIT_ID", "gatling_u"))["PurchaseUnitOutput"];
    EXPECT_EQ(earned["PlayerHorde"]["SpecialUnits"][0]["Amount"], 1);
    EXPECT_EQ(earned["PlayerHorde"]["SpecialUnits"][0]["AdsUsed"], 0);
    // The player owns a copy now, so this refusal is about slot 1 alone; the same request for slot
    // 0 succeeds next.
    ExpectRefusedAndUnchanged(
        Event("EQUIP_SPECIAL_UNIT").Set("SPECIAL_UNIT_ID", "gatling_u").Set("SLOT_NUMBER", 1));
    client.Ok(Event("EQUIP_SPECIAL_UNIT").Set("SPECIAL_UNIT_ID", "gatling_u").Set("SLOT_NUMBER", 0));
    auto used =
        client.Ok(Event("USE_SPECIAL_UNIT").Set("SLOT_NUMBER", 0))["UseSpecialUnitOutput"]["PlayerHorde"];
    // Both equipment slots read NONE after use. The extra parentheses keep the comma inside the
    // braces from splitting the macro's arguments.
    EXPECT_EQ(used["EquipedSpecialUnits"], (nlohmann::json{"NONE", "NONE"}));
    ExpectRefusedAndUnchanged(Event("USE_SPECIAL_UNIT").Set("SLOT_NUMBER", 0));
    // There are two equipment slots, 0 and 1, so 2 is outside.
    ExpectRefusedAndUnchanged(Event("USE_SPECIAL_UNIT").Set("SLOT_NUMBER", 2));
}

}  // namespace
}  // namespace ombrel::server::testing

namespace ombrel::server::testing {
namespace {

// A game whose line dropped takes its login up again. That is no new start: the events page's
// download after it must leave a finished season to the next start, whose ceremony shows it.
TEST(Seasons, AResumedLoginLeavesASeasonEndToTheNextStart) {
    ManualClock clock{ManualClock::kDefaultStart + 3LL * 3600 * 1000};
    ScopedClock installed{clock};
    const auto folder = FreshFolder("season-resume");
    // Held in an optional so that the server can be destroyed and a new one started over the same
    // folder in the middle of the test.
    std::optional<RunningServer> server(std::in_place, folder);
    const std::string device = "season-resumer-0123456789";
    auto state = [](TestClient& c) { return c.Ok(Event("GetEventsDynamicData"))["EventsDynamicData"]; };
    std::string loginId;
    // Read inside the block below and needed after it, when the client of that block is gone.
    std::int64_t expiry = 0;
    {
        TestClient client(server->Port());
        auto login = client.Ok(protocol::wire::DeviceAuth{device});
        EXPECT_FALSE(login["resumed"].get<bool>());
        loginId = login["loginId"];
        client.Ok(Event("UPDATE_TUTORIAL_PROGRESS").Set("TUTORIAL", 6));
        expiry = state(client)["SeasonsDynamicData"]["CurrentSeasonExpireTimestamp"];
    }
    // The season ends while no client is connected, so the player cannot have seen it before
    // logging in again.
    clock.SetUtc(expiry + 1000);
    // The server restarts while the line is down; the login is kept with the player.
    server.reset();
    server.emplace(folder);
    {
        TestClient client(server->Port());
        // The kept login ID goes along with the device. The server recognises it even after its
        // restart, so this counts as the same login going on.
        auto back = client.Ok(protocol::wire::DeviceAuth{device, loginId});
        EXPECT_TRUE(back["resumed"].get<bool>());
        EXPECT_EQ(back["loginId"], loginId);
        EXPECT_FALSE(back["roomTicket"].get<std::string>().empty());
        // Had the resumed login used up the report, the fresh login at the end of the test would
        // see false instead of true.
        EXPECT_EQ(state(client)["hasSeasonChanged"], false);
    }
    TestClient client(server->Port());
    // An unknown login ID is not an error: the device is still logged in, under a new login ID,
    // and the season's end is reported to it.
    auto fresh = client.Ok(protocol::wire::DeviceAuth{device, "L-SOME-OTHER-LOGIN"});
    EXPECT_FALSE(fresh["resumed"].get<bool>()) << "a login the server does not hold is a fresh start";
    EXPECT_NE(fresh["loginId"], loginId);
    EXPECT_EQ(state(client)["hasSeasonChanged"], true);
}

// A season's end is reported once, on the first download of a login, with the bank paid out.
TEST(Seasons, ASeasonEndsForEveryoneOnTheClockAndIsReportedOnceALogin) {
    ManualClock clock{ManualClock::kDefaultStart + 3LL * 3600 * 1000};
    ScopedClock installed{clock};
    RunningServer server(FreshFolder("season-end"));
    std::string device = "season-player-0123456789";
    auto state = [](TestClient& c) { return c.Ok(Event("GetEventsDynamicData"))["EventsDynamicData"]; };
    std::int64_t expiry = 0;
    {
        // The block ends this client, so the season is over before the player logs in again.
        TestClient client(server.Port());
        client.LogIn(device);
        client.Ok(Event("UPDATE_TUTORIAL_PROGRESS").Set("TUTORIAL", 6));
        auto first = state(client);
        EXPECT_EQ(first["hasSeasonChanged"], false) << "a new player starts in the running season";
        expiry = first["SeasonsDynamicData"]["CurrentSeasonExpireTimestamp"];
        // Shows that the expiry lies ahead, so setting the clock to one second past it really ends
        // the running season.
        EXPECT_GT(expiry, clock.UtcMilliseconds());
        // Win once to put gold in the season bank.
        client.Ok(Event("SET_PLAYER_BATTLE")
                      .Set("MATCH_ID", "SEASON-1")
                      .Set("GAME_MODE", "NONE")
                      .Set("GAME_SUBMODE", "NONE")
                      .Set("DECK_ID", 0));
        client.Ok(Event("UPDATE_BATTLE_PLAYER_JOINED")
                      .Set("IS_PLAYER", 0)
                      .Set("MATCH_ID", "SEASON-1")
                      .Set("GAME_MODE", "ONLINE")
                      .Set("GAME_SUBMODE", "NONE"));
        auto won = client.Ok(Event("PLAYER_BATTLE_ENDED")
                                 .Set("IS_TUTORIAL", 0)
                                 .Set("LOCAL_VICTORY_POINTS", 3)
                                 .Set("RIVAL_VICTORY_POINTS", 0)
                                 .Set("MATCH_ID", "SEASON-1")
                                 .Set("RIVAL_RANKING", 0)
                                 .Set("GAME_MODE", "ONLINE")
                                 .Set("SIM_ID", 0))["BattleResultData"];
        // The bank must hold something here; otherwise the payout checked below would be 0 and
        // prove nothing.
        EXPECT_GT(won["BankGoldTotal"].get<int>(), 0);
    }
    clock.SetUtc(expiry + 1000);
    TestClient client(server.Port());
    client.LogIn(device);
    auto changed = state(client);
    EXPECT_EQ(changed["hasSeasonChanged"], true);
    int bank = changed["LastSeasonBankGold"];
    EXPECT_GT(bank, 0);
    auto info = client.Ok(Event("GetPlayerInfo"))["PlayerInfoData"];
    // With a bank of 50 and 1050 gold stored, the download says 1000 and names the 50 separately.
    // Showing 1050 would make the game count the bank twice.
    EXPECT_EQ(changed["PlayerInfoData"]["SoftCurrency"], info["SoftCurrency"].get<int>() - bank)
        << "the bank is paid, but the download leaves it out, for the game adds it";
    EXPECT_EQ(changed["PlayerInfoData"]["CurrentSeasonStep"], 0);
    EXPECT_GT(changed["SeasonsDynamicData"]["CurrentSeasonExpireTimestamp"].get<std::int64_t>(),
              clock.UtcMilliseconds());
    // The first season a player meets may have any number from 1 up, so after one change it must
    // be above 1.
    EXPECT_GT(changed["SeasonsDynamicData"]["CurrentSeasonNumber"].get<int>(), 1);
    EXPECT_EQ(state(client)["hasSeasonChanged"], false) << "reported once";

    // Years later the calendar still turns.
    clock.SetUtc(expiry + 3LL * 365 * 24 * 3600 * 1000);
    // Read over the same connection after a jump of three years, many seasons at once. The
    // calendar must end up at a season and an event that lie around the new time, not at the one
    // after the last seen.
    auto later = state(client);
    EXPECT_GT(later["SeasonsDynamicData"]["CurrentSeasonExpireTimestamp"].get<std::int64_t>(),
              clock.UtcMilliseconds());
    EXPECT_GT(later["EventsDynamicData"]["NextEventStartTimestamp"].get<std::int64_t>(),
              clock.UtcMilliseconds());
}

// The server writes down a finished season's best players as they stood, before any reset, once.
TEST(Seasons, TheHallOfFameKeepsAFinishedSeasonsBestPlayersOnce) {
    ManualClock clock{ManualClock::kDefaultStart + 3LL * 3600 * 1000};
    ScopedClock installed{clock};
    RunningServer server(FreshFolder("season-hall"));
    auto seasons = [](TestClient& c) {
        return c.Ok(Event("GetEventsDynamicData"))["EventsDynamicData"]["SeasonsDynamicData"];
    };
    // One battle against a bot, won with three stars. The caller passes a new match ID for each,
    // as the three events are tied together by it.
    auto win = [](TestClient& c, const std::string& match) {
        c.Ok(Event("SET_PLAYER_BATTLE")
                 .Set("MATCH_ID", match)
                 .Set("GAME_MODE", "NONE")
                 .Set("GAME_SUBMODE", "NONE")
                 .Set("DECK_ID", 0));
        c.Ok(Event("UPDATE_BATTLE_PLAYER_JOINED")
                 .Set("IS_PLAYER", 0)
                 .Set("MATCH_ID", match)
                 .Set("GAME_MODE", "ONLINE")
                 .Set("GAME_SUBMODE", "NONE"));
        c.Ok(Event("PLAYER_BATTLE_ENDED")
                 .Set("IS_TUTORIAL", 0)
                 .Set("LOCAL_VICTORY_POINTS", 3)
                 .Set("RIVAL_VICTORY_POINTS", 0)
                 .Set("MATCH_ID", match)
                 .Set("RIVAL_RANKING", 0)
                 .Set("GAME_MODE", "ONLINE")
                 .Set("SIM_ID", 0));
    };
    // Three players on one server: one wins twice, one wins once and one never plays, which gives
    // a clear order and someone who should be left out.
    TestClient best(server.Port()), second(server.Port()), idle(server.Port());
    const std::string bestId = best.LogIn("hall-best-0123456789"),
                      secondId = second.LogIn("hall-second-0123456789");
    idle.LogIn("hall-idle-0123456789");
    for (auto* c : {&best, &second})
        c->Ok(Event("UPDATE_TUTORIAL_PROGRESS").Set("TUTORIAL", 6));
    best.Ok(Event("SET_USER_NICKNAME").Set("NICK_NAME", "TopGun7"));
    win(best, "HALL-1");
    win(best, "HALL-2");
    win(second, "HALL-3");
    const int bestTrophies = best.Ok(Event("GetPlayerInfo"))["PlayerInfoData"]["Ranking"];
    const int secondTrophies = second.Ok(Event("GetPlayerInfo"))["PlayerInfoData"]["Ranking"];
    // The order of the winners below is only certain if the two totals differ, and both must be
    // above 0 to be listed at all.
    ASSERT_GT(bestTrophies, secondTrophies);
    ASSERT_GT(secondTrophies, 0);
    auto running = seasons(best);
    EXPECT_TRUE(running["SeasonsTopPlayers"].empty()) << "no season has ended yet";

    // The season ends on the clock; the first to ask after it is the one who did least.
    const std::int64_t expiry = running["CurrentSeasonExpireTimestamp"];
    clock.SetUtc(expiry + 1000);
    // The idle player asks first, so the list has to come from all players' standings and not from
    // the one who asks.
    auto hall = seasons(idle)["SeasonsTopPlayers"];
    ASSERT_EQ(hall.size(), 1u);
    auto winners = hall[0]["SeasonWinners"];
    ASSERT_EQ(winners.size(), 2u) << "a player without trophies is left out: " << hall.dump();
    // Winners come in order of trophies, highest first, with the totals read before the season
    // ended.
    EXPECT_EQ(winners[0]["UserID"], bestId);
    EXPECT_EQ(winners[0]["UserName"], "TopGun7");
    EXPECT_EQ(winners[0]["UserRanking"], bestTrophies);
    EXPECT_EQ(winners[1]["UserID"], secondId);
    EXPECT_EQ(winners[1]["UserRanking"], secondTrophies);
    EXPECT_EQ(hall[0]["SeasonDate"].get<std::string>().size(), 10u) << hall[0]["SeasonDate"];
    EXPECT_EQ(hall[0]["SeasonNumber"], running["CurrentSeasonNumber"])
        << "the block names the season that ended";

    // Later downloads, and trophies won in the new season, leave the finished season as it was.
    win(second, "HALL-4");
    // Two wins put the second player ahead in the new season, while the finished block must still
    // name the other as best.
    win(second, "HALL-5");
    EXPECT_EQ(seasons(second)["SeasonsTopPlayers"], hall);
    EXPECT_EQ(seasons(best)["SeasonsTopPlayers"], hall);

    // Another season's end adds its own block after the first.
    clock.SetUtc(seasons(best)["CurrentSeasonExpireTimestamp"].get<std::int64_t>() + 1000);
    auto two = seasons(best)["SeasonsTopPlayers"];
    ASSERT_EQ(two.size(), 2u);
    // The older block stays first and unchanged, and the newer one is added behind it.
    EXPECT_EQ(two[0], hall[0]);
    // Only the second player won battles in this season, so the order is now the other way round.
    EXPECT_EQ(two[1]["SeasonWinners"][0]["UserID"], secondId);
    EXPECT_EQ(two[1]["SeasonNumber"], running["CurrentSeasonNumber"].get<int>() + 1);
}

TEST_F(Economy, EventBattlesClimbTheLadderAndDefeatsCanBeCleared) {
    client.Ok(Event("UPDATE_TUTORIAL_PROGRESS").Set("TUTORIAL", 6));
    // Plays an event battle against a bot with the given score. The rival joins in mode
    // ONLINE_EVENT, and the end has to name the same mode and match ID.
    auto play = [&](const std::string& id, int local, int rival) {
        client.Ok(Event("SET_PLAYER_BATTLE")
                      .Set("MATCH_ID", id)
                      .Set("GAME_MODE", "NONE")
                      .Set("GAME_SUBMODE", "NONE")
                      .Set("DECK_ID", 0));
        client.Ok(Event("UPDATE_BATTLE_PLAYER_JOINED")
                      .Set("IS_PLAYER", 0)
                      .Set("MATCH_ID", id)
                      .Set("GAME_MODE", "ONLINE_EVENT")
                      .Set("GAME_SUBMODE", "SUPER_SPEED"));
        return client.Ok(Event("PLAYER_BATTLE_ENDED")
                             .Set("IS_TUTORIAL", 0)
                             .Set("LOCAL_VICTORY_POINTS", local)
                             .Set("RIVAL_VICTORY_POINTS", rival)
                             .Set("MATCH_ID", id)
                             .Set("RIVAL_RANKING", 0)
                             .Set("GAME_MODE", "ONLINE_EVENT")
                             .Set("SIM_ID", 0))["BattleResultData"];
    };
    auto won = play("EVENT-1", 2, 0);
    // The server adds the rival's kind itself: the client reported ONLINE_EVENT, and the result
    // says ONLINE_EVENT_BOT.
    EXPECT_EQ(won["GameMode"], "ONLINE_EVENT_BOT");
    EXPECT_EQ(won["RankingReward"], 0) << "events leave the trophies alone";
    client.Ok(Event("GET_EVENT_REWARD").Set("REWARD_NUMBER", 0));
    ExpectRefusedAndUnchanged(Event("GET_EVENT_REWARD").Set("REWARD_NUMBER", 0));
    // One win reaches reward 0 only, so reward 1 is refused although no reward is left to claim
    // before it.
    ExpectRefusedAndUnchanged(Event("GET_EVENT_REWARD").Set("REWARD_NUMBER", 1));

    play("EVENT-2", 0, 1);
    play("EVENT-3", 0, 1);
    // Two defeats are needed for what follows: one for the single removal and one left over for
    // the paid reset.
    EXPECT_EQ(State()["PlayerEventsData"]["CurrentEventLoses"], 2);
    client.Ok(Event("REMOVE_EVENT_DEFEAT"));
    // A defeat is still on record here, so the refusal means the removal itself cannot be used
    // again.
    ExpectRefusedAndUnchanged(Event("REMOVE_EVENT_DEFEAT"));
    int cores = Info()["HardCurrency"];
    // The reset costs 30 cores and clears the defeats that remain, whereas the removal took away a
    // single one.
    client.Ok(Event("RESET_EVENT_LOSES"));
    EXPECT_EQ(Info()["HardCurrency"], cores - 30);
    EXPECT_EQ(State()["PlayerEventsData"]["CurrentEventLoses"], 0);
}

}  // namespace
}  // namespace ombrel::server::testing
