/*
 * Plays whole battles against a running server through real client connections and checks what is
 * paid, refused or left alone. An online match is registered by its host, joined by a bot or a
 * human, and then reported by each side; a training battle needs only its report. The helpers
 * build those requests, and the tests compare the player's stored state before and after to prove
 * that a refusal moved nothing. Most rules here concern paying a result once and not trusting the
 * reporter's own claim.
 */
#include "server_fixture.h"

#include <gtest/gtest.h>

#include <set>

namespace ombrel::server::testing {
namespace {

namespace wire = protocol::wire;

protocol::EventRequest Register(const std::string& matchId) {
    return Event("SET_PLAYER_BATTLE")
        .Set("MATCH_ID", matchId)
        .Set("GAME_MODE", "NONE")
        .Set("GAME_SUBMODE", "NONE")
        .Set("DECK_ID", 0);
}

// An isPlayer of 0 asks for a bot to fill the room, and 1 means the caller is the human rival. In
// the first case the host sends the request, in the second the guest does.
protocol::EventRequest Joined(int isPlayer, const std::string& matchId) {
    return Event("UPDATE_BATTLE_PLAYER_JOINED")
        .Set("IS_PLAYER", isPlayer)
        .Set("MATCH_ID", matchId)
        .Set("GAME_MODE", "ONLINE")
        .Set("GAME_SUBMODE", "NONE");
}

// Points are given from the reporter's own point of view, so both sides of one match can send 3 to
// 0. The host reports with simId 0 and the guest with 1.
protocol::EventRequest Ended(const std::string& matchId, int local, int rival, int simId = 0) {
    return Event("PLAYER_BATTLE_ENDED")
        .Set("IS_TUTORIAL", 0)
        .Set("LOCAL_VICTORY_POINTS", local)
        .Set("RIVAL_VICTORY_POINTS", rival)
        .Set("MATCH_ID", matchId)
        .Set("RIVAL_RANKING", 0)
        .Set("GAME_MODE", "ONLINE")
        .Set("SIM_ID", simId);
}

// A training report leaves out the game mode and the rival's ranking, and no earlier Register or
// Joined call is needed for it.
protocol::EventRequest TutorialEnded(const std::string& matchId, int local, int rival) {
    return Event("PLAYER_BATTLE_ENDED")
        .Set("IS_TUTORIAL", 1)
        .Set("LOCAL_VICTORY_POINTS", local)
        .Set("RIVAL_VICTORY_POINTS", rival)
        .Set("MATCH_ID", matchId)
        .Set("SIM_ID", 0);
}

// The member order matters: the server must be running before the client asks for its port, and
// the client must exist before it logs in. Destruction runs the other way, so the client goes
// before the server. The running test's name picks the folder, which keeps one test's players and
// matches out of the next.
struct Battles : ::testing::Test {
    RunningServer server{FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name())};
    TestClient host{server.Port()};
    std::string hostId = host.LogIn("battle-host-0123456789");
};

TEST_F(Battles, ABotTakesAnUnansweredRoomAndItsResultIsPaidOnce) {
    host.Ok(Register("MATCH-BOT-1"));
    auto bot = host.Ok(Joined(0, "MATCH-BOT-1"))["PlayerJoinedOutputData"];
    EXPECT_NE(bot["BotID"].get<std::string>().find("BOT"), std::string::npos);
    EXPECT_GE(bot["RivalNickName"].get<std::string>().size(), 3u);
    ASSERT_EQ(bot["RivalBattleUnits"].size(), 8u);
    // A set drops duplicates, so eight entries from eight cards prove that no card was dealt
    // twice.
    std::set<std::string> cards;
    for (const auto& card : bot["RivalBattleUnits"])
        cards.insert(card["DeckIUnitID"].get<std::string>());
    EXPECT_EQ(cards.size(), 8u) << "distinct cards";
    EXPECT_FALSE(bot["RivalTopTurret"]["DeckIUnitID"].get<std::string>().empty());

    auto before = host.Ok(Event("GetPlayerInfo"))["PlayerInfoData"];
    auto result = host.Ok(Ended("MATCH-BOT-1", 3, 1))["BattleResultData"];
    EXPECT_EQ(result["MatchResult"], "VICTORY");
    // The report said ONLINE, but the server answers with ONLINE_BOT because it knows who joined
    // the room.
    EXPECT_EQ(result["GameMode"], "ONLINE_BOT");
    EXPECT_GT(result["RankingReward"].get<int>(), 0);
    EXPECT_EQ(result["ChestSlotFilled"], 0);
    EXPECT_NE(result["ChestReward"], "NONE");
    EXPECT_EQ(result["CurrentVictoryPoints"], 3);
    auto after = host.Ok(Event("GetPlayerInfo"))["PlayerInfoData"];
    // The reply's rewards must equal the change in the stored player. A reply that promises one
    // amount while another is booked would fail here.
    EXPECT_EQ(after["Ranking"], before["Ranking"].get<int>() + result["RankingReward"].get<int>());
    EXPECT_EQ(after["SoftCurrency"], before["SoftCurrency"].get<int>() + result["GoldReward"].get<int>());

    // The second report uses a different score, so the refusal depends on the match id and not on
    // the report being identical.
    auto again = host.Call(Ended("MATCH-BOT-1", 3, 0));
    ASSERT_TRUE(again.error);
    EXPECT_EQ(again.error->code, wire::error_code::kRefused);
    EXPECT_EQ(host.Ok(Event("GetPlayerInfo"))["PlayerInfoData"], after) << "a second report changes nothing";
}

TEST_F(Battles, TwoHumansWhoBothClaimTheWinAreNotBothPaid) {
    TestClient guest(server.Port());
    guest.LogIn("battle-guest-0123456789");
    host.Ok(Register("MATCH-PVP-1"));
    auto rival = guest.Ok(Joined(1, "MATCH-PVP-1"))["PlayerJoinedOutputData"];
    EXPECT_EQ(rival["BotID"], "");
    EXPECT_EQ(rival["RivalBattleUnits"].size(), 6u) << "the host's own deck";

    TestClient third(server.Port());
    third.LogIn("battle-third-0123456789");
    // The match already has its host and guest, so a third player can neither join it nor report a
    // result for it.
    EXPECT_TRUE(third.Call(Joined(1, "MATCH-PVP-1")).error) << "the match is full";
    EXPECT_TRUE(third.Call(Ended("MATCH-PVP-1", 3, 0)).error) << "a stranger is not paid";

    EXPECT_EQ(host.Ok(Ended("MATCH-PVP-1", 3, 0))["BattleResultData"]["MatchResult"], "VICTORY");
    // Both sides claim 3 to 0. The host reported first and was paid as the winner, so the guest's
    // claim is turned into a defeat with no chest or gold, yet the call itself succeeds.
    auto guestResult = guest.Ok(Ended("MATCH-PVP-1", 3, 0, 1))["BattleResultData"];
    EXPECT_EQ(guestResult["MatchResult"], "DEFEAT");
    EXPECT_EQ(guestResult["GameMode"], "ONLINE");
    EXPECT_EQ(guestResult["ChestReward"], "NONE");
    EXPECT_EQ(guestResult["GoldReward"], 0);
}

TEST_F(Battles, BadReportsAreRefusedAndChangeNothing) {
    host.Ok(Register("MATCH-BAD-1"));
    host.Ok(Joined(0, "MATCH-BAD-1"));
    auto before = host.Ok(Event("GetPlayerInfo"));
    // Starting from a valid match, the rows each break one thing: an unknown id, 4 points,
    // negative points, a simId of 2, an id with spaces, and a report without scores. The match
    // must stay unsettled through all of them.
    for (const auto& request :
         {Ended("MATCH-NOPE", 3, 0), Ended("MATCH-BAD-1", 4, 0), Ended("MATCH-BAD-1", -1, 0),
          Ended("MATCH-BAD-1", 3, 0, 2), Ended("bad id with spaces", 3, 0),
          Event("PLAYER_BATTLE_ENDED").Set("IS_TUTORIAL", 0).Set("MATCH_ID", "MATCH-BAD-1")}) {
        EXPECT_TRUE(host.Call(request).error) << request.ToJson();
    }
    // Comparing the entire reply catches a change in any field, not just in the currencies.
    EXPECT_EQ(host.Ok(Event("GetPlayerInfo")), before);

    TestClient other(server.Port());
    other.LogIn("battle-other-0123456789");
    EXPECT_TRUE(other.Call(Register("MATCH-BAD-1")).error) << "another's match id";
    EXPECT_TRUE(other.Call(Joined(0, "MATCH-BAD-1")).error);
}

TEST_F(Battles, TutorialResultsAreSettledOncePerPlayerAndGiveAQuickChest) {
    auto result = host.Ok(TutorialEnded("TUTORIAL_1", 3, 0))["BattleResultData"];
    EXPECT_EQ(result["MatchResult"], "VICTORY");
    EXPECT_EQ(result["ChestReward"], "WOODEN");
    EXPECT_EQ(result["RankingReward"], 0);
    // The same player cannot settle this id twice, while the newcomer below can use it, so settled
    // training ids are kept per player.
    EXPECT_TRUE(host.Call(TutorialEnded("TUTORIAL_1", 3, 0)).error);

    TestClient newcomer(server.Port());
    newcomer.LogIn("battle-newcomer-0123456789");
    EXPECT_FALSE(newcomer.Call(TutorialEnded("TUTORIAL_1", 3, 0)).error)
        << "tutorial ids repeat between players";
}

// The game draws a new id for every training battle, so a made-up id must not be a way to more
// chests and gold: each training battle pays its win once, however often it was lost before,
// and nothing is paid once the training battles are over.
TEST_F(Battles, EachTrainingBattlePaysOneWinAndNoneArePaidOnceTheTrainingIsOver) {
    // These lambdas ask the server again on every call, so a stored result is a snapshot and does
    // not follow later changes.
    auto info = [&] { return host.Ok(Event("GetPlayerInfo"))["PlayerInfoData"]; };
    auto chests = [&] { return host.Ok(Event("GetPlayerChests"))["PlayerChestsData"]; };
    auto progress = [&](int step) { host.Ok(Event("UPDATE_TUTORIAL_PROGRESS").Set("TUTORIAL", step)); };
    // What a battle may pay or count; the last match's id and time change with every report.
    auto purse = [&] {
        auto now = info();
        // The braces build a JSON array, and comparing two of them compares every value in depth,
        // chests included.
        return nlohmann::json{now["SoftCurrency"], now["HardCurrency"], now["Ranking"], now["TutorialStep"],
                              now["Wins"],         now["Loses"],        chests()};
    };

    // The loss comes first to show that it neither pays nor uses up the single win: T1-WON still
    // earns its chest afterwards.
    const auto start = purse();
    const auto lost = host.Ok(TutorialEnded("T1-LOST", 0, 3))["BattleResultData"];
    EXPECT_EQ(lost["MatchResult"], "DEFEAT");
    EXPECT_EQ(lost["ChestReward"], "NONE");
    EXPECT_EQ(lost["GoldReward"], 0);
    EXPECT_EQ(purse(), start) << "a lost training battle moves nothing";
    ASSERT_EQ(host.Ok(TutorialEnded("T1-WON", 3, 0))["BattleResultData"]["ChestReward"], "WOODEN");

    const auto won = info();
    const auto slots = chests();
    // Fresh ids do not help: the win belongs to the tutorial step, which has not moved since
    // T1-WON.
    for (const char* id : {"T1-WON-AGAIN", "T1-WON-ONCE-MORE"}) {
        auto again = host.Call(TutorialEnded(id, 3, 0));
        ASSERT_TRUE(again.error) << id;
        EXPECT_EQ(again.error->code, wire::error_code::kRefused);
    }
    EXPECT_EQ(info(), won);
    EXPECT_EQ(chests(), slots);
    // Only a further win is refused at this step; a loss is still accepted, so a player who
    // replays the battle gets an answer.
    EXPECT_FALSE(host.Call(TutorialEnded("T1-LOST-AFTER", 1, 2)).error) << "a loss still settles";

    // Moving to the next step opens one new paid win.
    progress(1);
    EXPECT_EQ(host.Ok(TutorialEnded("T2-WON", 3, 0))["BattleResultData"]["MatchResult"], "VICTORY");

    progress(5);
    const auto trained = info();
    // From step 5 on there is no training battle left, so even a loss is refused, unlike at the
    // earlier step.
    for (const auto& request : {TutorialEnded("T6-WON", 3, 0), TutorialEnded("T6-LOST", 0, 3)})
        EXPECT_TRUE(host.Call(request).error) << request.ToJson();
    EXPECT_EQ(info(), trained);
    progress(6);
    const auto done = purse();
    EXPECT_TRUE(host.Call(TutorialEnded("T7-WON", 3, 0)).error);
    EXPECT_EQ(purse(), done);
}

}  // namespace
}  // namespace ombrel::server::testing
