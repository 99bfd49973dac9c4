// The shop, mission, track, friend and squad calls on the client's side, and the dispatcher of
// what the server pushes: what is sent, what a good answer changes, and that every failure leaves
// the store as it was.
#include "backend/backend_manager.h"
#include "backend/instant_communications.h"
#include "core/clock.h"
#include "core/io/json_mapping.h"
#include "data/game_meta_data_db.h"
#include "data/player_db.h"
#include "data/session_persistent_data.h"
#include "data/unit_db.h"
#include "fake_backend.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ombrel::backend {
namespace {

using namespace std::chrono_literals;
using protocol::E_FriendlyBattleCommunication;

// Keeps each amount in call order, so comparing the whole vector proves both the value and that
// the shop was told exactly once.
struct Shop final : ShopListener {
    void ShowCoresNeeded(std::int32_t cores) override { coresNeeded.push_back(cores); }
    std::vector<std::int32_t> coresNeeded;
};

// Counts launch resets only. A withdrawn invitation leaves no trace here, so the tests read it
// from session.MatchPendingData instead.
struct Match final : MatchListener {
    void ResetLaunchState() override { ++resets; }
    void FriendlyInvitationWithdrawn() override {}
    int resets = 0;
};

// Flattens the notifications into one list of short lines, which lets a single comparison check
// content, number and order across different kinds of news. Tests flip inMenus to play a scene
// where the menus are not showing.
struct Screens final : SocialListener {
    bool MenusOnScreen() const override { return inMenus; }
    // The accepted flag is written as a number, so an accepted friend F1 reads "friend F1 1".
    void NewFriendAdded(const protocol::FriendInfo& info, int accepted) override {
        told.push_back("friend " + info.FriendID + " " + std::to_string(accepted));
    }
    void RemoveFriend(const std::string& id) override { told.push_back("unfriend " + id); }
    void UpdateFriendStatus(const std::string& id) override { told.push_back("status " + id); }
    // The game mode is left out of the recorded line; the message kind is written by its enum
    // name.
    void FriendlyBattleMessage(const std::string& id, protocol::E_GameMode, const std::string& match,
                               E_FriendlyBattleCommunication type) override {
        told.push_back("battle " + id + " " + match + " " + std::string(EnumName(type)));
    }
    void InstantiateMember(const protocol::PlayerInfo& p) override {
        told.push_back("applicant " + p.PlayerID);
    }
    void RemoveMember(const std::string& id) override { told.push_back("withdrawn " + id); }
    void SquadApplicationAccepted() override { told.push_back("accepted"); }
    // Only the text of the line is kept; the other two strings and the outcome are not recorded.
    void NewTeamMessage(const std::string& line, const std::string&, const std::string&,
                        const data::SquadLineOutcome&) override {
        told.push_back("line " + line);
    }
    bool inMenus = true;
    std::vector<std::string> told;
};

// Runs a real BackendManager over a fake connection and fake HTTP. The tests play the server by
// answering or refusing a request by its index in connection.sent, run a Frame, then look at the
// stores and listeners that the client shares with this fixture.
class Economy : public ::testing::Test {
protected:
    // The scoped clock is in place before the constructor body builds the client, so the client
    // never runs without the manual clock.
    Economy() : scopedClock(clock) {
        // The records are created by hand because Store() dereferences all four of them; leaving
        // one null would crash the tests that take a snapshot.
        player.playerInfo = std::make_shared<protocol::PlayerInfo>();
        // Enough for what the tests spend: a squad takes 1000 of the 1500 gold, and the four core
        // purchases take 30 + 120 + 15 + 7 = 172 of the 200 cores.
        player.playerInfo->SoftCurrency = 1500;
        player.playerInfo->HardCurrency = 200;
        player.playerInfo->NickName = "Vel";
        player.playerEvents = std::make_shared<protocol::PlayerEvents>();
        // Starts above zero so that a reset to 0 can be seen.
        player.playerEvents->CurrentEventLoses = 2;
        player.playerFriends = std::make_shared<protocol::PlayerFriends>();
        player.playerSquad = std::make_shared<protocol::PlayerSquad>();
        player.playerSquad->SquadID = "NONE";
        meta.EventsConfig = std::make_shared<protocol::EventsConfig>();
        // The three configured prices differ from each other, so charging the wrong one shows up
        // in the balance.
        meta.EventsConfig->CoresToResetDefeats = 30;
        meta.SeasonPassConfig = std::make_shared<protocol::SeasonPassConfig>();
        meta.SeasonPassConfig->CoresToPurchasePass = 120;
        meta.SeasonPassConfig->CoresToUnlockTier = 15;
        // Sent along with friendly match messages and compared with the version in pushed
        // invitations.
        session.SimVersion = "sim-3";
        client =
            std::make_unique<BackendManager>(connection, http, BackendStores{player, meta, units, session},
                                             BackendListeners{nullptr, nullptr, nullptr, &match, &shop});
    }

    // Time moves before the update, so the client's Update already sees the new time. Tests call
    // this after Answer or Refuse and before they check results.
    void Frame(std::chrono::nanoseconds step = 500ms) {
        clock.Advance(step);
        client->Update();
    }
    // Joins the text of the four player records, so comparing two snapshots catches a change in
    // any field that is written out, not just the one a test has in mind. The session and meta
    // stores are not covered.
    std::string Store() const {
        return io::RecordToText(*player.playerInfo) + io::RecordToText(*player.playerEvents) +
               io::RecordToText(*player.playerFriends) + io::RecordToText(*player.playerSquad);
    }
    // Needs at least one request sent: with an empty list the unsigned index would wrap around to
    // a huge value.
    const protocol::EventRequest& Last() const { return connection.Event(connection.sent.size() - 1); }

    // Declaration order matters. Members are destroyed in reverse, so the client goes first, while
    // the stores, connection, listeners and clock it was given still exist.
    ManualClock clock;
    ScopedClock scopedClock;
    data::PlayerDB player;
    data::GameMetaDataDB meta;
    data::UnitDB units;
    data::SessionPersistentData session;
    testing::FakeConnection connection;
    testing::FakeHttp http;
    Shop shop;
    Match match;
    std::unique_ptr<BackendManager> client;
};

// Purchases whose replies carry no balance take the price the client knows, and only on success.
TEST_F(Economy, ClientSidePricesComeOffOnlyWhenTheServerSaysYes) {
    // One purchase, wrapped so that the same call can be made twice: once to be refused and once
    // to be accepted. The changed check runs only after the accepted call.
    struct Case {
        const char* what;
        std::function<void(ReplyCallback<bool>)> call;
        std::int32_t cores;
        std::function<bool()> changed;
    };
    // The cases share one player, so the cores run down through the table: 200, 170, 50, 35, 28.
    // The first three prices come from the meta store, while the request timer's price is the 7
    // passed in the call.
    const Case cases[] = {
        {"event defeats", [&](auto cb) { client->ResetPlayerEventLoses(cb); }, 30,
         [&] { return player.playerEvents->CurrentEventLoses == 0; }},
        {"season pass", [&](auto cb) { client->ActivateSeasonPass(cb); }, 120,
         [&] { return player.playerInfo->SeasonPass; }},
        {"pass tier", [&](auto cb) { client->UnlockSeasonStep(cb); }, 15,
         [&] { return player.playerInfo->CurrentSeasonStep == 1; }},
        {"request timer", [&](auto cb) { client->ResetRequestTimer(7, cb); }, 7,
         [&] { return player.playerSquad->LastUnitRequestTimestamp == 0; }},
    };
    for (const Case& c : cases) {
        // Set again in every round, before the snapshot, so the timer case has something to clear
        // and the assignment itself does not count as a change.
        player.playerSquad->LastUnitRequestTimestamp = 99;
        const std::string before = Store();
        std::vector<bool> heard;
        c.call([&](bool ok) { heard.push_back(ok); });
        // Each round sends two requests, so the newest one is found from the list's size and not
        // by a fixed index.
        connection.Refuse(connection.sent.size() - 1);
        Frame();
        EXPECT_EQ(Store(), before) << c.what;
        // Read again in each round because earlier cases have already spent cores; the check is on
        // the difference, not on a fixed balance.
        const std::int32_t cores = player.playerInfo->HardCurrency;
        c.call([&](bool ok) { heard.push_back(ok); });
        // An empty object is enough: it carries no balance, so the price can only come from the
        // client.
        connection.Answer(connection.sent.size() - 1, "{}");
        Frame();
        EXPECT_EQ(player.playerInfo->HardCurrency, cores - c.cores) << c.what;
        EXPECT_TRUE(c.changed()) << c.what;
        // Exactly one callback per call, the refusal first; a missing or doubled callback would
        // change the length.
        EXPECT_EQ(heard, (std::vector<bool>{false, true})) << c.what;
    }
}

TEST_F(Economy, ThrottledCallsDropRepeatsButRewardClaimsAllGoOut) {
    client->RemoveEventDefeat({});
    client->RemoveEventDefeat({});
    // The two texts differ, yet only one message goes out: the repeat is judged by the kind of
    // call, not by its content.
    client->SendSquadMEssage("NORMAL_MESSAGE:hi", {});
    client->SendSquadMEssage("NORMAL_MESSAGE:hi again", {});
    client->GetEventReward(0, {});
    client->GetEventReward(1, {});
    std::vector<std::string> keys;
    // No frame has run yet, so the requests are recorded during the calls themselves. Six calls
    // leave four keys.
    for (std::size_t i = 0; i < connection.sent.size(); ++i)
        keys.push_back(connection.Event(i).Key());
    EXPECT_EQ(keys, (std::vector<std::string>{"REMOVE_EVENT_DEFEAT", "SEND_TEAM_MESSAGE", "GET_EVENT_REWARD",
                                              "GET_EVENT_REWARD"}));
    // Calls whose arguments the server does not need send nothing at all.
    Frame();
    client->LeaveSquadRequest("S-1", {});
    client->ListTopSquadsRequest("ES", "name", {});
    client->GetMissionChest("M-7", {});
    // Starts after the four requests already checked, so only the calls made since then are looked
    // at.
    for (std::size_t i = keys.size(); i < connection.sent.size(); ++i)
        EXPECT_TRUE(connection.Event(i).Attributes().empty()) << connection.Event(i).Key();
}

TEST_F(Economy, ARefusedExchangeTellsTheShopTheCoresInsteadOfCallingBack) {
    // The callback fails the test if it runs at all. For an amount of 95 the shop hears 9, once.
    client->GetExchangeCurrency(95, [](bool, const auto&) { ADD_FAILURE() << "no callback on a refusal"; });
    connection.Refuse(0);
    Frame();
    EXPECT_EQ(shop.coresNeeded, std::vector<std::int32_t>{9});
}

TEST_F(Economy, CreatingASquadCostsTheClientsOwnPriceAndMakesTheCreatorLeader) {
    // The numbers all differ, so a mixed-up field would show: SQUAD_G must be 20, the middle one
    // of the last three.
    SquadLooks looks{"Bolts", "We build", protocol::E_SquadPrivacyType::PRIVATE, 100, 1, 2, 3, 10, 20, 30};
    // Stays empty until the callback runs, which tells "never called" apart from "called with
    // false".
    std::optional<bool> heard;
    client->CreateSquadRequest(looks, [&](bool ok, const auto&) { heard = ok; });
    EXPECT_EQ(connection.Event(0).Text("PRIVACY_TYPE"), "PRIVATE");
    EXPECT_EQ(connection.Event(0).Number("SQUAD_G"), 20);
    connection.Answer(0,
                      R"({"CreateSquadOutput":{"SquadData":{"SquadID":"S-9","SquadName":"Bolts","SquadRank":1,
                            "SquadPrivacyType":"PRIVATE"}}})");
    Frame();
    EXPECT_EQ(heard, true);
    EXPECT_EQ(player.playerSquad->SquadID, "S-9");
    EXPECT_EQ(player.playerSquad->SquadRank, 3) << "whatever the reply says";
    // 1500 - 1000 = 500, although the reply mentions no price.
    EXPECT_EQ(player.playerInfo->SoftCurrency, 500);

    // A reply without its record is a failure like any other: no gold is taken.
    const std::string before = Store();
    // heard still holds true from the first creation, so finding false below proves that the
    // callback ran again.
    client->CreateSquadRequest(looks, [&](bool ok, const auto&) { heard = ok; });
    connection.Answer(1, R"({"CreatorSquadOutputData":{}})");
    Frame();
    EXPECT_EQ(heard, false);
    EXPECT_EQ(Store(), before);
}

TEST_F(Economy, FriendAnswersAndRemovalsFollowTheReply) {
    // A reference to the live list, so the checks below see what the client does to it.
    auto& friends = player.playerFriends->PlayerFriendsReq;
    friends = {protocol::FriendInfo{"F1"}, protocol::FriendInfo{"F2"}, protocol::FriendInfo{"F3"}};
    client->SendFrienRequestAnswer(1, "F1", {});
    connection.Answer(0, R"({"AnswerFriendRequestOutputData":{"AcceptedFriendID":"F1","FriendRanking":700,
                             "FriendLastConnection":"1767225600000","FriendIsOnline":"tRuE"}})");
    Frame();
    EXPECT_TRUE(friends[0].IsOnline) << "the flag's text in any case";
    EXPECT_EQ(friends[0].StatusEnum, protocol::E_FriendRequestStatus::ACCEPTED);
    EXPECT_EQ(friends[0].FriendRanking, 700);

    // An answer of 0 takes F2 out of the list even though the reply names nobody. With F3 removed
    // by the next reply, three entries come down to one.
    client->SendFrienRequestAnswer(0, "F2", {});
    connection.Answer(1, R"({"AnswerFriendRequestOutputData":{}})");
    Frame();
    client->RemoveFriend("F1", {});
    connection.Answer(2, R"({"FriendDeleteOutputData":{"FriendID":"F3"}})");
    Frame();
    // Stops the test here on a wrong size, because the next line indexes the list.
    ASSERT_EQ(friends.size(), 1u);
    EXPECT_EQ(friends[0].FriendID, "F1") << "a removal follows the reply's id, not the argument";
}

TEST_F(Economy, OnlyAnInvitationIsCalledBackOnSuccess) {
    std::vector<bool> heard;
    client->FriendlyMatchMessage("F1", "FRIENDLY", "Ana-Bo-1", E_FriendlyBattleCommunication::RECEIVE_INVITE,
                                 [&](bool ok) { heard.push_back(ok); });
    // The version is not an argument of the call; the client takes it from the session store.
    EXPECT_EQ(Last().Text("SIM_VERSION"), "sim-3");
    // The request itself succeeds, but the friend was not invited, so the callback hears false.
    connection.Answer(0, R"({"FriendMatchInviteOutputData":{"FriendInvited":false,"Entero":3}})");
    Frame();
    client->FriendlyMatchMessage("F1", "FRIENDLY", "Ana-Bo-1", E_FriendlyBattleCommunication::CANCEL_INVITE,
                                 [&](bool ok) { heard.push_back(ok); });
    connection.Answer(1, "{}");
    Frame();
    client->FriendlyMatchMessage("F1", "FRIENDLY", "Ana-Bo-1", E_FriendlyBattleCommunication::CANCEL_INVITE,
                                 [&](bool ok) { heard.push_back(ok); });
    connection.Refuse(2);
    Frame();
    // The two entries come from the first and third calls. A callback for the accepted cancel
    // would have made it three.
    EXPECT_EQ(heard, (std::vector<bool>{false, false}))
        << "the friend was not reached; the cancel's success is silent";
}

TEST_F(Economy, TheNicknameChangesOnlyWhenTheServerTookIt) {
    player.playerFriends->MorvikTag = "Vel#0001";
    // Each pair holds whether the name changed and whether it was already taken, in that order.
    std::vector<std::pair<bool, bool>> heard;
    client->SetUserNickName("Bolt-9", [&](bool changed, bool taken) { heard.emplace_back(changed, taken); });
    // The server answers normally but reports no change, so a successful reply alone must not
    // rename the player.
    connection.Answer(0, R"({"NickChangeData":{"ChangeSuccessful":false,"NickTaken":true,"MorvikTag":""}})");
    Frame();
    EXPECT_EQ(player.playerInfo->NickName, "Vel");
    client->SetUserNickName("Bolt-9", [&](bool changed, bool taken) { heard.emplace_back(changed, taken); });
    connection.Answer(
        1, R"({"NickChangeData":{"ChangeSuccessful":true,"NickTaken":false,"MorvikTag":"Bolt-9#4242"}})");
    Frame();
    EXPECT_EQ(player.playerInfo->NickName, "Bolt-9");
    EXPECT_TRUE(player.playerInfo->NickChanged);
    // The tag comes from the reply and lives in the friends record, apart from the nickname, so
    // one answer updates two records.
    EXPECT_EQ(player.playerFriends->MorvikTag, "Bolt-9#4242");
    EXPECT_EQ(heard, (std::vector<std::pair<bool, bool>>{{false, true}, {true, false}}));
}

TEST_F(Economy, AReplyNamingNoMemberChangesNothing) {
    const std::string before = Store();
    std::optional<bool> heard;
    client->GetMissionReward("DAILY", [&](bool ok, const auto&) { heard = ok; });
    // The unknown item name spoils the whole reply: the 50 gold beside it is not credited either.
    connection.Answer(0, R"({"MissionRewardOutputData":{"ItemID":"PLATINUM_PILE","SoftCurrencyAmount":50}})");
    Frame();
    EXPECT_EQ(heard, false);
    EXPECT_EQ(Store(), before);
}

// Adds the dispatcher for pushed messages on top of the same client and stores. The base class is
// built first, so the client exists when the dispatcher takes it by reference.
class Pushed : public Economy {
protected:
    Pushed()
        : dispatcher(*client, BackendStores{player, meta, units, session},
                     BackendListeners{nullptr, nullptr, nullptr, &match, &shop}, &screens) {}
    // The parsed document stays alive for the whole dispatch. Effects are checked straight after
    // this call, with no Frame in between.
    void Push(const std::string& data) {
        auto document = io::JsonDocument::Parse(data, "push");
        dispatcher.OnNewInstantCommunication(document.Root());
    }
    Screens screens;
    // Declared after screens so that it is destroyed first and never outlives the listener it
    // points to.
    InstantCommunications dispatcher;
};

TEST_F(Pushed, FriendNewsReachesTheStoreInEverySceneAndTheScreensOnlyInTheMenus) {
    // The first request for F1 arrives now, so it must reach the store without being told to the
    // screens.
    screens.inMenus = false;
    Push(
        R"({"MESSAGE_TYPE":"FRIEND_REQUEST","REQUESTER_ID":"F1","REQUESTER_NICK":"Bo","REQUESTER_RANKING":40})");
    Push(R"({"MESSAGE_TYPE":"FRIEND_REQUEST","REQUESTER_ID":"F2","REQUESTER_NICK":"Cy"})");  // no ranking:
                                                                                             // ignored whole
    Push(R"({"MESSAGE_TYPE":"friend_request","REQUESTER_ID":"F3","REQUESTER_RANKING":1})");  // not a kind we
                                                                                             // know
    screens.inMenus = true;
    Push(
        R"({"MESSAGE_TYPE":"FRIEND_REQUEST_ACCEPTED","FRIEND_ID":"F1","FRIEND_NICK":"Bo","FRIEND_RANKING":41})");
    Push(R"({"MESSAGE_TYPE":"FRIEND_STATUS_COMM","FRIEND_ID":"F1","INSIDE_MATCH":true,"FRIEND_RANKING":42,
             "MATCH_ID":"M-1","IS_ONLINE":true})");
    const auto& friends = player.playerFriends->PlayerFriendsReq;
    ASSERT_EQ(friends.size(), 2u) << "a repeated id makes a second entry";
    EXPECT_EQ(friends[0].StatusEnum, protocol::E_FriendRequestStatus::PENDING);
    EXPECT_EQ(friends[1].StatusEnum, protocol::E_FriendRequestStatus::ACCEPTED);
    // With two entries for F1, the status news lands on the first one, the pending request.
    EXPECT_TRUE(friends[0].InsideMatch);
    // Only the two messages pushed with the menus showing are here; the earlier request is not
    // replayed when they come back.
    EXPECT_EQ(screens.told, (std::vector<std::string>{"friend F1 1", "status F1"}));
}

TEST_F(Pushed, InvitationsWaitOutsideTheMenusAndAWithdrawalClearsThem) {
    screens.inMenus = false;
    const std::string invite =
        R"({"MESSAGE_TYPE":"FRIENDLY_MATCH_COMM","FRIEND_ID":"F1","GAME_MODE":"FRIENDLY",
                                   "MATCH_ID":"Bo-Vel-7","COMM_TYPE":"RECEIVE_INVITE","SIM_VERSION":"sim-3"})";
    Push(
        R"({"MESSAGE_TYPE":"FRIENDLY_MATCH_COMM","FRIEND_ID":"F1","MATCH_ID":"X","COMM_TYPE":"RECEIVE_INVITE",
             "SIM_VERSION":"sim-2"})");
    EXPECT_FALSE(session.MatchPendingData.IsMatchPending) << "another version's invitation is dropped";
    Push(invite);
    EXPECT_TRUE(session.MatchPendingData.IsMatchPending);
    EXPECT_EQ(session.MatchPendingData.MatchID, "Bo-Vel-7");
    // Carries the right version but comes from F2, while the waiting invitation is from F1.
    Push(
        R"({"MESSAGE_TYPE":"FRIENDLY_MATCH_COMM","FRIEND_ID":"F2","MATCH_ID":"Cy-Vel-1","COMM_TYPE":"CANCEL_INVITE",
             "SIM_VERSION":"sim-3"})");
    EXPECT_TRUE(session.MatchPendingData.IsMatchPending) << "only the inviter withdraws its invitation";
    Push(
        R"({"MESSAGE_TYPE":"FRIENDLY_MATCH_COMM","FRIEND_ID":"F1","MATCH_ID":"Bo-Vel-7","COMM_TYPE":"CANCEL_INVITE",
             "SIM_VERSION":"sim-3"})");
    EXPECT_FALSE(session.MatchPendingData.IsMatchPending);

    // A refusal clears a waiting challenge whatever the version, but never resets a running battle.
    Push(invite);
    // Uses sim-9 where the session has sim-3: an invitation with the wrong version is dropped, but
    // a refusal still counts.
    Push(
        R"({"MESSAGE_TYPE":"FRIENDLY_MATCH_COMM","FRIEND_ID":"F1","MATCH_ID":"Bo-Vel-7","COMM_TYPE":"REJECT_INVITE",
             "SIM_VERSION":"sim-9"})");
    EXPECT_FALSE(session.MatchPendingData.IsMatchPending);
    EXPECT_EQ(match.resets, 0);
    Push(R"({"MESSAGE_TYPE":"FRIENDLY_MATCH_COMM","FRIEND_ID":"F1","MATCH_ID":"Y","COMM_TYPE":"NO_SUCH_KIND",
             "SIM_VERSION":"sim-3"})");
    // Covers all seven pushes of this test, since the menus were never showing.
    EXPECT_TRUE(screens.told.empty());
}

TEST_F(Pushed, SquadApplicationsComeAndGoAndAnAcceptanceFetchesTheSquad) {
    Push(R"({"MESSAGE_TYPE":"SQUAD_ADD_APPLY_COMM","PlayerID":"P7","PlayerName":"Di","Ranking":300,"Arena":2,
             "SeasonPass":false})");
    ASSERT_EQ(player.playerSquad->SquadPendingMembers.size(), 1u);
    // The message says nothing about being online; an applicant is marked online on arrival.
    EXPECT_TRUE(player.playerSquad->SquadPendingMembers[0].Online);
    // P8 never applied, so the store has nothing to remove and P7 must stay until its own
    // withdrawal.
    Push(R"({"MESSAGE_TYPE":"SQUAD_REMOVE_APPLY_COMM","PlayerID":"P8"})");
    Push(R"({"MESSAGE_TYPE":"SQUAD_REMOVE_APPLY_COMM","PlayerID":"P7"})");
    EXPECT_TRUE(player.playerSquad->SquadPendingMembers.empty());
    // Carries no squad data, so the dispatcher has the client ask for it; the squad in the store
    // is filled from that reply.
    Push(R"({"MESSAGE_TYPE":"SQUAD_APPLY_ACCEPTED_COMM"})");
    EXPECT_EQ(Last().Key(), "GET_MY_SQUAD_DATA");
    connection.Answer(
        connection.sent.size() - 1,
        R"({"CreatorSquadOutputData":{"SquadData":{"SquadID":"S-2","SquadPrivacyType":"PRIVATE"}}})");
    Frame();
    EXPECT_EQ(player.playerSquad->SquadID, "S-2");
    EXPECT_EQ(screens.told,
              (std::vector<std::string>{"applicant P7", "withdrawn P8", "withdrawn P7", "accepted"}))
        << "a withdrawal the store did not hold still reaches the screen";
}

}  // namespace
}  // namespace ombrel::backend
