/*
 * Drives a running server through two or three logged-in clients to check the friend feature end
 * to end: requests, answers, removal, match invites and lookup by tag. The fixture starts the
 * server, logs in two players and names them, so each test begins with known ids and tags. A test
 * sends an event from one client, checks the reply, then reads the push the other client got. Each
 * push that is checked is read before its receiver makes another call, so replies and pushes stay
 * in step.
 */
#include "server_fixture.h"

#include <gtest/gtest.h>

namespace ombrel::server::testing {
namespace {

namespace wire = protocol::wire;

// The next pushed message's data, skipping nothing else: a test reads it right after the call
// that sends it.
nlohmann::json NextPush(TestClient& client) {
    // Messages of other kinds are read and dropped until a push turns up. When Receive gives
    // nothing more the result is a null JSON value, so a lookup such as ["MESSAGE_TYPE"] yields
    // null and the caller's comparison fails instead of throwing.
    while (auto message = client.Receive())
        if (const auto* pushed = std::get_if<wire::PushedMessage>(&*message))
            return nlohmann::json::parse(pushed->data);
    return nullptr;
}

// Members initialise in the order they are declared, and the order matters: the clients need the
// server's port, and each login comes before that player's nickname call. Destruction runs in
// reverse, so the clients go before the server.
struct Friends : ::testing::Test {
    // The folder is named after the running test, so tests with different names don't share stored
    // data.
    RunningServer server{FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name())};
    TestClient ann{server.Port()};
    std::string annId = ann.LogIn("friend-ann-0123456789");
    TestClient bob{server.Port()};
    std::string bobId = bob.LogIn("friend-bob-0123456789");
    // The tag is taken from the reply, not built here, because the server adds the part after the
    // '#'.
    std::string annTag =
        ann.Ok(Event("SET_USER_NICKNAME").Set("NICK_NAME", "Ann"))["NickChangeData"]["MorvikTag"];
    std::string bobTag =
        bob.Ok(Event("SET_USER_NICKNAME").Set("NICK_NAME", "Bob"))["NickChangeData"]["MorvikTag"];

    nlohmann::json List(TestClient& who) {
        return who.Ok(Event("GetPlayerFriends"))["PlayerFriendsData"]["PlayerFriendsReq"];
    }
    nlohmann::json Request(TestClient& who, const std::string& tag) {
        return who.Ok(Event("SEND_FRIEND_REQUEST").Set("FRIEND_MORVIK_TAG", tag))["FriendRequestOutputData"];
    }
};

TEST_F(Friends, ARequestIsAnsweredAndEachSideIsToldOnce) {
    EXPECT_EQ(Request(ann, "Bob#0000")["MorviktagExist"], false);
    auto sent = Request(ann, bobTag);
    EXPECT_EQ(sent["RequestSuccessful"], true);
    EXPECT_EQ(sent["FriendID"], bobId);
    auto pushed = NextPush(bob);
    EXPECT_EQ(pushed["MESSAGE_TYPE"], "FRIEND_REQUEST");
    EXPECT_EQ(pushed["REQUESTER_ID"], annId);
    EXPECT_EQ(pushed["REQUESTER_MORVIKTAG"], annTag);
    EXPECT_TRUE(List(ann).empty()) << "a list holds friends and received requests only";
    EXPECT_EQ(Request(ann, bobTag)["RequestSuccessful"], false) << "no second request";
    EXPECT_EQ(Request(bob, annTag)["RequestSuccessful"], false) << "a crossed request adds no second entry";
    // ASSERT stops the test here if the entry is absent, before [0] is used below.
    ASSERT_EQ(List(bob).size(), 1u);
    EXPECT_EQ(List(bob)[0]["Status"], "PENDING");

    // Ann sent the request, so naming Bob as requester matches nothing she received, and the call
    // must fail while the request stays pending.
    EXPECT_TRUE(ann.Call(Event("ANSWER_FRIEND_REQUEST").Set("ACCEPTED", 1).Set("REQUESTER_ID", bobId)).error)
        << "only the receiver answers";
    auto answer = bob.Ok(Event("ANSWER_FRIEND_REQUEST")
                             .Set("ACCEPTED", 1)
                             .Set("REQUESTER_ID", annId))["AnswerFriendRequestOutputData"];
    EXPECT_EQ(answer["AcceptedFriendID"], annId);
    // The online flag travels as text, not as a JSON boolean, and either value passes.
    EXPECT_TRUE(answer["FriendIsOnline"] == "True" || answer["FriendIsOnline"] == "False");
    EXPECT_EQ(NextPush(ann)["MESSAGE_TYPE"], "FRIEND_REQUEST_ACCEPTED");
    EXPECT_EQ(List(ann)[0]["Status"], "ACCEPTED");
    EXPECT_EQ(List(bob)[0]["Status"], "ACCEPTED");

    auto invite = ann.Ok(Event("FRIENDLY_MATCH_MESSAGE")
                             .Set("FRIEND_ID", bobId)
                             .Set("MATCH_ID", "Ann-Bob-1")
                             .Set("GAME_MODE", "FRIENDLY")
                             .Set("COMM_TYPE", "RECEIVE_INVITE")
                             .Set("SIM_VERSION", "1"));
    EXPECT_TRUE(invite["FriendMatchInviteOutputData"].contains("FriendInvited"));
    EXPECT_EQ(NextPush(bob)["COMM_TYPE"], "RECEIVE_INVITE");

    auto removed = ann.Ok(Event("REMOVE_FRIEND").Set("FRIEND_ID", bobId))["FriendDeleteOutputData"];
    EXPECT_EQ(removed["FriendID"], bobId);
    EXPECT_EQ(NextPush(bob)["MESSAGE_TYPE"], "REMOVED_FROM_FRIENDS");
    EXPECT_TRUE(List(ann).empty());
    EXPECT_TRUE(List(bob).empty());
    // Removing someone who is no longer a friend is an error, not a silent success.
    EXPECT_TRUE(ann.Call(Event("REMOVE_FRIEND").Set("FRIEND_ID", bobId)).error);
    EXPECT_TRUE(ann.Call(Event("FRIENDLY_MATCH_MESSAGE")
                             .Set("FRIEND_ID", bobId)
                             .Set("MATCH_ID", "x-1")
                             .Set("GAME_MODE", "FRIENDLY")
                             .Set("COMM_TYPE", "RECEIVE_INVITE"))
                    .error)
        << "only friends are invited";
}

TEST_F(Friends, ARejectedRequestLeavesNoEntry) {
    Request(ann, bobTag);
    NextPush(bob);
    bob.Ok(Event("ANSWER_FRIEND_REQUEST").Set("ACCEPTED", 0).Set("REQUESTER_ID", annId));
    EXPECT_TRUE(List(bob).empty());
    EXPECT_TRUE(List(ann).empty());
    // Rejecting uses the request up, so a late accept finds nothing to answer.
    EXPECT_TRUE(bob.Call(Event("ANSWER_FRIEND_REQUEST").Set("ACCEPTED", 1).Set("REQUESTER_ID", annId)).error);
}

TEST_F(Friends, PlayersWhoNeverChoseANameAreFoundByTheirTag) {
    TestClient cid{server.Port()};
    std::string cidId = cid.LogIn("friend-cid-0123456789");
    // The friend list reply also carries the caller's own tag, the only way used here to learn it
    // without choosing a name.
    std::string cidTag = cid.Ok(Event("GetPlayerFriends"))["PlayerFriendsData"]["MorvikTag"];
    ASSERT_NE(cidTag.find('#'), std::string::npos);
    auto sent = Request(ann, cidTag);
    EXPECT_EQ(sent["MorviktagExist"], true);
    EXPECT_EQ(sent["RequestSuccessful"], true);
    EXPECT_EQ(sent["FriendID"], cidId);
    EXPECT_EQ(NextPush(cid)["REQUESTER_ID"], annId);
    // Only the whole tag finds a player: the name part alone, or another number, does not.
    std::string name = cidTag.substr(0, cidTag.find('#'));
    EXPECT_EQ(Request(bob, name + "#0000")["MorviktagExist"], false);
    // Quotes and SQL words in a tag must be matched as plain text: the reply is an ordinary "not
    // found", not an error or a hit.
    EXPECT_EQ(Request(bob, "x' OR '1'='1#1234")["MorviktagExist"], false);

    // Choosing a name moves the tag with it; the old tag finds nobody.
    std::string newTag =
        cid.Ok(Event("SET_USER_NICKNAME").Set("NICK_NAME", "Cid"))["NickChangeData"]["MorvikTag"];
    EXPECT_EQ(newTag.substr(0, 4), "Cid#");
    EXPECT_EQ(Request(bob, cidTag)["MorviktagExist"], false);
    // Bob's earlier lookups found nobody, so this is his first real request to this player and it
    // isn't refused as a repeat.
    EXPECT_EQ(Request(bob, newTag)["RequestSuccessful"], true);
}

}  // namespace
}  // namespace ombrel::server::testing
