/*
 * Plays battles from two logged-in clients against a running server and checks what the battle
 * history, the replay listing and the horde leaderboard say afterwards. A match is announced with
 * Register, entered with Joined and closed with Ended, and each test then reads the result back
 * through further events. StoreReplay works over two channels: the address and the finished id
 * travel on the client's own connection, the bytes on a separate HTTP one. The History fixture
 * starts a server and both players anew for each test, so list sizes can be checked exactly.
 */
#include "server_fixture.h"

#include <gtest/gtest.h>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

namespace ombrel::server::testing {
namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace wire = protocol::wire;

// The mode given here is the one a friendly battle is later listed under, since Ended reports
// "ONLINE" for any match.
protocol::EventRequest Register(const std::string& matchId, const std::string& mode = "NONE") {
    return Event("SET_PLAYER_BATTLE")
        .Set("MATCH_ID", matchId)
        .Set("GAME_MODE", mode)
        .Set("GAME_SUBMODE", "NONE")
        .Set("DECK_ID", 0);
}

protocol::EventRequest Joined(int isPlayer, const std::string& matchId) {
    return Event("UPDATE_BATTLE_PLAYER_JOINED")
        .Set("IS_PLAYER", isPlayer)
        .Set("MATCH_ID", matchId)
        .Set("GAME_MODE", "ONLINE")
        .Set("GAME_SUBMODE", "NONE");
}

// Points are told from the reporter's side, so the two reports of one match mirror each other: 3
// and 1 from Ann are 1 and 3 from Bob.
protocol::EventRequest Ended(const std::string& matchId, int local, int rival, int simId) {
    return Event("PLAYER_BATTLE_ENDED")
        .Set("IS_TUTORIAL", 0)
        .Set("LOCAL_VICTORY_POINTS", local)
        .Set("RIVAL_VICTORY_POINTS", rival)
        .Set("MATCH_ID", matchId)
        .Set("RIVAL_RANKING", 0)
        .Set("GAME_MODE", "ONLINE")
        .Set("SIM_ID", simId);
}

std::string PathOf(const std::string& url) {
    return url.substr(url.find('/', url.find("//") + 2));
}

// Stores a replay of the match as the client does: ask for an address, put the bytes, hear the id.
std::string StoreReplay(TestClient& client, std::uint16_t port, const std::string& matchId) {
    std::string target = PathOf(client.Ok(wire::UploadAddress{matchId})["uploadUrl"]);
    boost::asio::io_context io;
    boost::asio::ip::tcp::socket socket(io);
    // The host in the handed-out URL is dropped by PathOf; the request goes to the port of the
    // test's own server instead.
    socket.connect({boost::asio::ip::make_address("127.0.0.1"), port});
    http::request<http::string_body> request{http::verb::put, target, 11};
    request.set(http::field::host, "127.0.0.1");
    request.body() = "replay of " + matchId;
    // Sets Content-Length from the body, so it must come after the body is filled in; the server
    // could not tell where the bytes end otherwise.
    request.prepare_payload();
    http::write(socket, request);
    beast::flat_buffer buffer;
    http::response<http::string_body> response;
    http::read(socket, buffer, response);
    EXPECT_EQ(response.result_int(), 200u);
    // Other pushed messages may come before the announcement, so up to five are read and those of
    // another kind are dropped. The loop also ends as soon as Receive has nothing to give.
    for (int i = 0; i < 5; ++i) {
        auto message = client.Receive();
        if (!message) break;
        if (auto* done = std::get_if<wire::UploadComplete>(&*message)) return done->uploadId;
    }
    // Marks the test as failed without stopping it, so the caller goes on with an empty id.
    ADD_FAILURE() << "no upload id was announced";
    return {};
}

// Members are built in the order they are declared: the server must be up before a client asks for
// its port, and a client must exist before it logs in. They are destroyed in reverse, so both
// clients are gone before the server stops. The folder carries the running test's name, which
// keeps the tests' data apart.
struct History : ::testing::Test {
    RunningServer server{FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name())};
    TestClient ann{server.Port()};
    std::string annId = ann.LogIn("history-ann-0123456789");
    TestClient bob{server.Port()};
    std::string bobId = bob.LogIn("history-bob-0123456789");

    void Nick(TestClient& who, const std::string& name) {
        who.Ok(Event("SET_USER_NICKNAME").Set("NICK_NAME", name));
    }
    nlohmann::json Battles(TestClient& who) {
        return who.Ok(Event("GET_PLAYER_BATTLES"))["PlayerBattlesOutputData"]["PlayerBattlesHistory"];
    }
    nlohmann::json Info(TestClient& who) { return who.Ok(Event("GetPlayerInfo"))["PlayerInfoData"]; }
};

TEST_F(History, BothSidesOfAPlayersBattleAreRecordedAsTheyStoodAndTheReplayJoinsIt) {
    Nick(ann, "Ann-7");
    Nick(bob, "Bobby");
    // Both trophy counts are read before the match, because the record must show these and not the
    // counts after the rewards.
    const int annCups = Info(ann)["Ranking"];
    const int bobCups = Info(bob)["Ranking"];
    ann.Ok(Register("MATCH-PVP-1"));
    bob.Ok(Joined(1, "MATCH-PVP-1"));
    // Only Ann has reported at this point. The checks on Bob's side below rest on her report
    // alone: her rival points of 1 become his GuestVictoryPoints, and he already has sim id 1
    // although she sent only her own 0.
    auto annResult = ann.Ok(Ended("MATCH-PVP-1", 3, 1, 0))["BattleResultData"];

    // Before Bob reports, the record already shows him as he stood, with the stars Ann reported.
    auto early = Battles(bob);
    ASSERT_EQ(early.size(), 1u);
    EXPECT_EQ(early[0]["GuestNickName"], "Bobby");
    EXPECT_EQ(early[0]["GuestVictoryPoints"], 1);
    EXPECT_EQ(early[0]["GuestSimID"], 1);

    auto bobResult = bob.Ok(Ended("MATCH-PVP-1", 1, 3, 1))["BattleResultData"];
    auto battles = Battles(ann);
    // Bob's report must complete the existing record, not add a second one for the same match.
    ASSERT_EQ(battles.size(), 1u);
    const auto& b = battles[0];
    EXPECT_EQ(b["MatchID"], "MATCH-PVP-1");
    EXPECT_EQ(b["GameMode"], "ONLINE");
    EXPECT_EQ(b["HostID"], annId);
    EXPECT_EQ(b["GuestID"], bobId);
    EXPECT_EQ(b["HostNickName"], "Ann-7");
    EXPECT_EQ(b["HostRanking"], annCups) << "the trophies before the battle";
    EXPECT_EQ(b["GuestRanking"], bobCups);
    EXPECT_EQ(b["HostVictoryPoints"], 3);
    EXPECT_EQ(b["GuestVictoryPoints"], 1);
    // Each side's reward is compared with the answer that player got to the own report, so no
    // trophy rule is written into the test.
    EXPECT_EQ(b["HostRankingReward"], annResult["RankingReward"]);
    EXPECT_EQ(b["GuestRankingReward"], bobResult["RankingReward"]);
    EXPECT_EQ(b["HostSimID"], 0);
    EXPECT_EQ(b["GuestSimID"], 1);
    EXPECT_FALSE(b["HostUnits"].empty());
    EXPECT_EQ(b["HostUnits"].size(), b["GuestUnits"].size());
    EXPECT_EQ(b["HostSquadName"], "NONE");
    EXPECT_EQ(b["ReplayUploadID"], "0");
    EXPECT_EQ(Battles(bob), battles) << "one record, seen alike by both";

    // The replay TV wants battles with replays only.
    auto tv = ann.Ok(Event("GET_TOP_BATTLES"))["OmbrelTVOutputData"]["ArenaBattles"];
    ASSERT_GE(tv.size(), 2u) << "one entry per arena from arena 0";
    for (const auto& arena : tv)
        EXPECT_TRUE(arena["TopBattles"].empty());

    EXPECT_EQ(ann.Ok(Event("CHECK_REPLAY_UPLOAD")
                         .Set("MATCH_ID", "MATCH-PVP-1"))["ReplayUploadCheck"]["ReplayUploaded"],
              false);
    std::string replay = StoreReplay(ann, server.Port(), "MATCH-PVP-1");
    // Uses Call, not Ok, because the first three tries are meant to be refused and the error
    // itself is checked. They run before the valid one, while the match has no replay named yet.
    auto named = [&](TestClient& who, const std::string& upload, const std::string& match) {
        return who.Call(Event("SET_MATCHREPLAY_UPLOADID")
                            .Set("UPLOAD_ID", upload)
                            .Set("MATCH_ID", match)
                            .Set("SIM_VERSION", "7"));
    };
    EXPECT_TRUE(named(bob, replay, "MATCH-PVP-1").error) << "only the player who stored it names it";
    EXPECT_TRUE(named(ann, replay, "MATCH-OTHER").error) << "for its own match";
    EXPECT_TRUE(named(ann, "R-NOTHING", "MATCH-PVP-1").error);
    EXPECT_FALSE(named(ann, replay, "MATCH-PVP-1").error);
    EXPECT_EQ(bob.Ok(Event("CHECK_REPLAY_UPLOAD")
                         .Set("MATCH_ID", "MATCH-PVP-1"))["ReplayUploadCheck"]["ReplayUploaded"],
              true)
        << "the other side need not upload again";

    // Read afresh, since the copy taken before the upload still holds "0" as its ReplayUploadID.
    auto record = Battles(bob)[0];
    EXPECT_EQ(record["ReplayUploadID"], replay);
    EXPECT_EQ(record["SimVersion"], "7");
    auto data =
        bob.Ok(Event("GET_BATTLE_DATA").Set("BATTLE_ID", "MATCH-PVP-1"))["GetBattleOutputData"]["BattleData"];
    EXPECT_EQ(data, record);
    EXPECT_TRUE(bob.Call(Event("GET_BATTLE_DATA").Set("BATTLE_ID", "MATCH-NONE")).error);

    tv = ann.Ok(Event("GET_TOP_BATTLES"))["OmbrelTVOutputData"]["ArenaBattles"];
    // Counts over all arenas, so a total of 1 shows that the battle is listed in a single arena,
    // the one whose index matches its Arena field.
    int shown = 0;
    for (std::size_t arena = 0; arena < tv.size(); ++arena) {
        for (const auto& battle : tv[arena]["TopBattles"]) {
            EXPECT_EQ(battle["Arena"], static_cast<int>(arena));
            EXPECT_EQ(battle["MatchID"], "MATCH-PVP-1");
            ++shown;
        }
    }
    EXPECT_EQ(shown, 1);
}

TEST_F(History, BotBattlesShowTheBotTheOwnListComesNewestFirstAndFriendliesAreAsked) {
    // IS_PLAYER 0 makes the opponent a bot. Both matches are lost 1 to 2, and the second one
    // played must come first in the list.
    for (const char* id : {"MATCH-BOT-1", "MATCH-BOT-2"}) {
        ann.Ok(Register(id));
        ann.Ok(Joined(0, id));
        ann.Ok(Ended(id, 1, 2, 0));
    }
    auto battles = Battles(ann);
    ASSERT_EQ(battles.size(), 2u);
    EXPECT_EQ(battles[0]["MatchID"], "MATCH-BOT-2");
    EXPECT_EQ(battles[0]["GameMode"], "ONLINE_BOT");
    EXPECT_NE(battles[0]["GuestID"].get<std::string>().find("BOT"), std::string::npos);
    EXPECT_GE(battles[0]["GuestNickName"].get<std::string>().size(), 3u);
    EXPECT_EQ(battles[0]["GuestUnits"].size(), 8u);
    EXPECT_EQ(battles[0]["GuestVictoryPoints"], 2);
    // A loss may cost trophies or leave them unchanged, but never earns any; zero is accepted too.
    EXPECT_LE(battles[0]["HostRankingReward"].get<int>(), 0);
    EXPECT_TRUE(Battles(bob).empty());

    // A friendly match is registered as such and ended without a Joined event. A draw at 2 to 2 is
    // recorded like any other result.
    ann.Ok(Register("Ann-7-Bobby-12", "FRIENDLY"));
    ann.Ok(Ended("Ann-7-Bobby-12", 2, 2, 0));
    auto friendly = bob.Ok(Event("GET_PLAYER_BATTLES_TOURNA")
                               .Set("PLAYER_ID", annId))["PlayerBattlesOutputData"]["PlayerBattlesHistory"];
    ASSERT_EQ(friendly.size(), 1u) << "only the friendly battles of that player";
    EXPECT_EQ(friendly[0]["GameMode"], "FRIENDLY");
    // The player's own list holds everything: two bot battles and the friendly one.
    EXPECT_EQ(Battles(ann).size(), 3u);
    // An id of a malformed shape is an error, whereas the well-formed but unknown "P-NOBODY" below
    // gets an empty list.
    for (const char* bad : {"", "x' OR '1'='1", "../../etc"})
        EXPECT_TRUE(bob.Call(Event("GET_PLAYER_BATTLES_TOURNA").Set("PLAYER_ID", bad)).error) << bad;
    EXPECT_TRUE(bob.Ok(Event("GET_PLAYER_BATTLES_TOURNA")
                           .Set("PLAYER_ID", "P-NOBODY"))["PlayerBattlesOutputData"]["PlayerBattlesHistory"]
                    .empty());
}

TEST_F(History, TheHordeLeaderboardRanksWavesWonAndLeavesOutWhoNeverFought) {
    auto board = [&](TestClient& who, const char* event, const char* scope) {
        return who.Ok(Event(event).Set("IS_GLOBAL", scope))["GetLeaderboardOutputData"]["RankingData"];
    };
    // Both accounts exist already, so an empty board shows that having an account is not enough to
    // be ranked.
    EXPECT_TRUE(board(ann, "GET_PLAYER_HORDE_LEADERBOARD", "False").empty());
    // Asks for the wave's bot first and then reports a win of 3 to 0; each call moves the player
    // one wave on.
    auto winWave = [&](TestClient& who) {
        who.Ok(Event("GET_HORDE_BOT").Set("GAME_MODE", "HORDE").Set("GAME_SUBMODE", "MEGA_BOT"));
        who.Ok(
            Event("PLAYER_HORDEBATTLE_ENDED").Set("LOCAL_VICTORY_POINTS", 3).Set("RIVAL_VICTORY_POINTS", 0));
    };
    // Bob wins twice and Ann once, which gives rankings of 2 and 1 and puts Bob first, although
    // Ann logged in before him.
    winWave(bob);
    winWave(bob);
    winWave(ann);
    auto horde = board(ann, "GET_PLAYER_HORDE_LEADERBOARD", "False");
    ASSERT_EQ(horde.size(), 2u);
    EXPECT_EQ(horde[0]["PlayerID"], bobId);
    EXPECT_EQ(horde[0]["Ranking"], 2) << "the wave reached";
    EXPECT_EQ(horde[0]["LeaderBoardPosition"], 1);
    EXPECT_EQ(horde[1]["Ranking"], 1);
    EXPECT_EQ(horde[1]["SquadName"], "NONE");
    EXPECT_EQ(board(ann, "GET_PLAYER_HORDE_LEADERBOARD", "True").size(), 2u)
        << "both play from the same country";
    // The scope is the text "True" or "False"; another spelling such as "1" is refused rather than
    // read as one of them.
    EXPECT_TRUE(ann.Call(Event("GET_PLAYER_HORDE_LEADERBOARD").Set("IS_GLOBAL", "1")).error);
    EXPECT_EQ(board(ann, "GET_PLAYER_LEADERBOARD", "False").size(), 2u) << "the trophy board ranks everybody";
}

}  // namespace
}  // namespace ombrel::server::testing
