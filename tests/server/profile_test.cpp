/*
 * Checks what players may set on their own profile and what others get to see of it, using two
 * fresh accounts on a running server. Rejections come in two forms: malformed or unknown input
 * makes the call itself fail and is tested with Call, while a well-formed request that cannot be
 * granted is answered normally, with flags in its data. Several tests read GetPlayerInfo
 * afterwards to confirm what was really stored.
 */
#include "server_fixture.h"

#include <gtest/gtest.h>

namespace ombrel::server::testing {
namespace {

// The server is declared first because both clients need its port, and it is the last to be
// destroyed.
struct Profiles : ::testing::Test {
    RunningServer server{FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name())};
    TestClient ann{server.Port()};
    std::string annId = ann.LogIn("profile-ann-0123456789");
    TestClient bob{server.Port()};
    std::string bobId = bob.LogIn("profile-bob-0123456789");

    nlohmann::json Nick(TestClient& who, const std::string& name) {
        return who.Ok(Event("SET_USER_NICKNAME").Set("NICK_NAME", name))["NickChangeData"];
    }
};

TEST_F(Profiles, ANicknameIsChosenOnceUniqueAndPlain) {
    // Covers names of 2 and 15 characters, separators such as colon and semicolon, bytes that are
    // not UTF-8, a zero-width space and replacement characters. The literal before "abc" is split
    // because a, b and c are hex digits and would be read into the escape.
    for (const char* bad :
         {"ab", "fifteen-letters", "has space", "NORMAL_MESSAGE:", "a-Key:b", "semi;colon", "\xff\xfe\xfd",
          "\xe2\x80\x8b"
          "abc",
          "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"})
        EXPECT_TRUE(ann.Call(Event("SET_USER_NICKNAME").Set("NICK_NAME", bad)).error) << bad;
    // Succeeds only if the refused names above did not use up the free change.
    auto first = Nick(ann, "Ann-7");
    EXPECT_EQ(first["ChangeSuccessful"], true);
    EXPECT_EQ(first["NickTaken"], false);
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // prefix "Ann-7#".
    EXPECT_EQ(first["MorvikTag"].get<std::string>().rfind("Ann-7#", 0), 0u);
    EXPECT_EQ(Nick(bob, "Ann-7")["NickTaken"], true) << "names are unique";
    // Bob's try at a taken name must not have cost him his own free change.
    EXPECT_EQ(Nick(bob, "Jos\xc3\xa9")["ChangeSuccessful"], true) << "accented letters are letters";
    EXPECT_EQ(Nick(ann, "Annabel")["ChangeSuccessful"], false) << "one free change";
    EXPECT_EQ(ann.Ok(Event("GetPlayerInfo"))["PlayerInfoData"]["NickName"], "Ann-7");
}

TEST_F(Profiles, CreatorCodesLinkOnceAndUnlink) {
    auto link = [&](const std::string& code) {
        return ann.Ok(Event("SET_CREATOR_ID").Set("CREATOR_ID", code))["CreatorLinkOutputData"];
    };
    EXPECT_EQ(link("NOBODY")["CreatorExists"], false);
    // Sent in lower case but stored as "BOLTFORGE": codes match whatever their case.
    auto linked = link("boltforge");
    EXPECT_EQ(linked["CreatorExists"], true);
    EXPECT_EQ(linked["LinkAlreadyExists"], false);
    EXPECT_EQ(ann.Ok(Event("GetPlayerInfo"))["PlayerInfoData"]["CreatorCode"], "BOLTFORGE");
    // A second valid code is turned down while a link exists, so a player has to unlink first.
    EXPECT_EQ(link("LANEQUEEN")["LinkAlreadyExists"], true);
    ann.Ok(Event("UNLINK_CREATOR"));
    auto info = ann.Ok(Event("GetPlayerInfo"))["PlayerInfoData"];
    EXPECT_EQ(info["CreatorCode"], "NONE");
    EXPECT_EQ(info["CreatorNickname"], "NONE");
}

TEST_F(Profiles, ProfilesAndTheLeaderboardShowPlayersAndBotsAlike) {
    Nick(bob, "Bobby");
    auto profile =
        ann.Ok(Event("GET_PLAYER_PROFILE").Set("PLAYER_ID", bobId))["OtherPlayerProfileOutputData"];
    EXPECT_EQ(profile["NickName"], "Bobby");
    EXPECT_EQ(profile["PlayerSquadData"]["SquadID"], "NONE");
    EXPECT_EQ(profile["PlayerMedals"]["Medals"].size(), 3u);
    EXPECT_FALSE(profile["DeckUnits"].empty());
    auto bot =
        ann.Ok(Event("GET_PLAYER_PROFILE").Set("PLAYER_ID", "BOT1234ABCD"))["OtherPlayerProfileOutputData"];
    EXPECT_EQ(bot["TotalDonatedCards"], 0);
    EXPECT_EQ(bot["DeckUnits"].size(), 8u);
    // Compares the whole answer of a second request, not just a few fields.
    EXPECT_EQ(
        ann.Ok(Event("GET_PLAYER_PROFILE").Set("PLAYER_ID", "BOT1234ABCD"))["OtherPlayerProfileOutputData"],
        bot)
        << "a bot is the same bot every time";
    EXPECT_TRUE(ann.Call(Event("GET_PLAYER_PROFILE").Set("PLAYER_ID", "P-NOBODY")).error);

    auto world = ann.Ok(
        Event("GET_PLAYER_LEADERBOARD").Set("IS_GLOBAL", "False"))["GetLeaderboardOutputData"]["RankingData"];
    // Only the two players of the fixture are ranked; looking at a bot's profile does not put it
    // on the board.
    ASSERT_EQ(world.size(), 2u);
    EXPECT_EQ(world[0]["LeaderBoardPosition"], 1);
    EXPECT_TRUE(ann.Call(Event("GET_PLAYER_LEADERBOARD").Set("IS_GLOBAL", "yes")).error);
    ann.Ok(Event("UPDATE_LAST_GAMECOMM").Set("COMM_ID", 1));
    EXPECT_EQ(ann.Ok(Event("GetPlayerInfo"))["PlayerInfoData"]["LastProcessedGameComm"], 1);
    EXPECT_TRUE(ann.Call(Event("UPDATE_LAST_GAMECOMM").Set("COMM_ID", 999)).error);
}

}  // namespace
}  // namespace ombrel::server::testing
