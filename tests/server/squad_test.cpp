/*
 * Drives squad requests through a live server with three logged-in players and checks both the
 * replies and the messages pushed to the other members. The fixture starts one server to register
 * the players, stops it, edits their stored documents, then starts a second server over the same
 * folder. Pushes queue on each client's connection in order, and Ok drops the ones it passes on
 * the way to its reply. A test must therefore read an expected push before it calls Ok, or a
 * helper built on it, on that same client.
 */
#include "server_fixture.h"

#include "core/clock.h"
#include "core/io/json_mapping.h"
#include "protocol/squad_chat.h"
#include "server/player_state.h"
#include "server/storage/database.h"
#include "server/storage/player_store.h"
#include "server/storage/squad_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <vector>

namespace ombrel::server::testing {
namespace {

namespace wire = protocol::wire;

struct Answer {
    wire::Reply reply;
    std::vector<nlohmann::json> pushes;  // what the caller heard before the reply, in order
    // A refusal gives null JSON, and scriptData is not parsed at all.
    nlohmann::json Data() const {
        return reply.error ? nlohmann::json() : nlohmann::json::parse(reply.scriptData);
    }
};

// Sends a request and keeps the pushed messages that arrive before its reply.
Answer Send(TestClient& client, const protocol::EventRequest& request) {
    // Starts far above the ids that TestClient::Call counts up from 1, so both ways of sending can
    // be mixed on one connection without two requests sharing an id.
    static std::int64_t nextId = 1'000'000;
    const std::int64_t id = nextId++;
    client.SendRaw(wire::Encode(wire::ClientMessage{id, request}));
    // Stays an error until the real reply overwrites it. A test that expects a refusal would be
    // satisfied by this, but the ADD_FAILURE below still fails it.
    Answer answer{wire::Failure(id, "NO_REPLY", "none"), {}};
    while (auto message = client.Receive()) {
        // Pushes are kept for the caller, while a reply with some other id is dropped and the wait
        // goes on.
        if (const auto* pushed = std::get_if<wire::PushedMessage>(&*message)) {
            answer.pushes.push_back(nlohmann::json::parse(pushed->data));
        } else if (const auto* reply = std::get_if<wire::Reply>(&*message); reply && reply->requestId == id) {
            answer.reply = *reply;
            return answer;
        }
    }
    ADD_FAILURE() << "no reply to " << request.Key();
    return answer;
}

nlohmann::json NextPush(TestClient& client) {
    // Replies met on the way are dropped. A null result means that the connection ended, which is
    // what stops the loop in NextLine.
    while (auto message = client.Receive())
        if (const auto* pushed = std::get_if<wire::PushedMessage>(&*message))
            return nlohmann::json::parse(pushed->data);
    return nullptr;
}

// The next squad line a player hears.
std::string NextLine(TestClient& client) {
    // Pushes of other types are thrown away in the search, so use NextPush when the type itself is
    // under test. An empty string means that the connection ended.
    for (auto push = NextPush(client); !push.is_null(); push = NextPush(client))
        if (push["MESSAGE_TYPE"] == "SQUAD_MESSAGE") return push["MESSAGE"];
    return "";
}

protocol::EventRequest Looks(protocol::EventRequest request, const std::string& privacy = "PUBLIC") {
    // Fills in a form the server accepts. A test spoils a single field by setting it again on the
    // result, as with SQUAD_R 256, so that a refusal can be put down to that field.
    request.Set("SQUAD_DESCRIPTION", "We fight at dawn.")
        .Set("PRIVACY_TYPE", privacy)
        .Set("MINIMUM_TROPHIES", 0);
    request.Set("SQUAD_FRAME", 2).Set("SQUAD_ICON", 3).Set("SQUAD_BACKGROUND", 4);
    request.Set("SQUAD_R", 255).Set("SQUAD_G", 126).Set("SQUAD_B", 0);
    return request;
}

protocol::EventRequest Create(const std::string& name, const std::string& privacy = "PUBLIC") {
    return Looks(Event("CREATE_SQUAD").Set("SQUAD_NAME", name), privacy);
}

protocol::EventRequest Chat(const std::string& line) {
    return Event("SEND_TEAM_MESSAGE").Set("MESSAGE", line);
}

// Three players with nicknames; before the game starts, the fixture hands them gold and cards
// straight into their stored documents, as a long career would have.
struct Squads : ::testing::Test {
    // Named after the running test, so each test starts from its own empty folder.
    std::filesystem::path folder =
        FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Index 0 is Ann, 1 is Bob and 2 is Cid, the same order as in clients.
    std::vector<std::string> ids;
    std::optional<RunningServer> server;
    // Declared after the server so that it is destroyed first: the connections close before the
    // server stops.
    std::vector<std::unique_ptr<TestClient>> clients;

    Squads() {
        const std::vector<std::string> names = {"Ann", "Bob", "Cid"};
        {
            // The inner scope stops this server and joins its thread before the database is opened
            // below, so the edits are not made behind a running server's back.
            RunningServer first(folder);
            for (const auto& name : names) {
                TestClient client(first.Port());
                // The same device id is used again after the restart, and that is what leads the
                // new connection back to the player whose document was edited.
                ids.push_back(client.LogIn("squad-" + name + "-0123456789"));
                client.Ok(Event("SET_USER_NICKNAME").Set("NICK_NAME", name));
                client.Ok(Event("PLAYER_ENTER_EXIT_GAME").Set("IS_EXIT", "False"));
            }
        }
        {
            storage::Database db(folder);
            storage::PlayerStore store(db);
            db.Transact([&] {
                for (const auto& id : ids) {
                    auto row = store.LoadPlayer(id);
                    auto state = io::ParseRecord<PlayerState>(row->document, "player");
                    // Enough for the 1000 gold a squad costs, with 4000 left, so a refusal to
                    // create a second one is not for want of gold.
                    state.info.SoftCurrency = 5000;
                    state.info.HardCurrency = 500;
                    // Twenty of each unlocked card cover the donations below, where Bob gives 6
                    // and Cid gives 4.
                    for (auto& card : state.units.UnlockedUnits)
                        card.UnitAmount = 20;
                    row->document = io::RecordToText(state);
                    store.SavePlayer(*row);
                }
            });
        }
        // Starts only after the transaction is done, so the players log in to the edited
        // documents.
        server.emplace(folder);
        for (std::size_t i = 0; i < names.size(); ++i) {
            clients.push_back(std::make_unique<TestClient>(server->Port()));
            clients.back()->LogIn("squad-" + names[i] + "-0123456789");
        }
    }
    TestClient& ann() { return *clients[0]; }
    TestClient& bob() { return *clients[1]; }
    TestClient& cid() { return *clients[2]; }

    // A player without a squad gets a record whose SquadID is "NONE", not a refusal.
    nlohmann::json MySquad(TestClient& who) {
        return who.Ok(Event("GET_MY_SQUAD_DATA"))["CreatorSquadOutputData"]["SquadData"];
    }
    nlohmann::json Info(TestClient& who) { return who.Ok(Event("GetPlayerInfo"))["PlayerInfoData"]; }
    // Returns -1 for a unit the player has not unlocked, which keeps it apart from an unlocked one
    // with 0 cards.
    int Cards(TestClient& who, const std::string& unit) {
        auto state =
            who.Ok(Event("GetEventsDynamicData"))["EventsDynamicData"]["PlayerUnits"]["UnlockedUnits"];
        for (const auto& card : state)
            if (card["UnitID"] == unit) return card["UnitAmount"];
        return -1;
    }
    // Ann's public squad, joined by Bob (and Cid when asked); returns its tag.
    std::string AnnsSquad(bool withCid = false) {
        auto made = ann().Ok(Create("Dawn Riders"))["CreateSquadOutput"]["SquadData"];
        std::string tag = made["SquadTag"];
        // The squad is named by its tag and the id is left empty. The test with the private squad
        // does it the other way round.
        bob().Ok(Event("JOIN_SQUAD").Set("SQUAD_ID", "").Set("SQUAD_TAG", tag));
        // Takes Bob's join line off Ann's connection, so that the next NextLine in a test gives
        // what the test itself caused. When Cid joins, both Ann and Bob have a line to take.
        NextLine(ann());
        if (withCid) {
            cid().Ok(Event("JOIN_SQUAD").Set("SQUAD_ID", "").Set("SQUAD_TAG", tag));
            NextLine(ann());
            NextLine(bob());
        }
        return tag;
    }
};

TEST_F(Squads, CreatingChargesTheGoldAndChecksTheForm) {
    int gold = Info(ann())["SoftCurrency"];
    // Each name breaks the form in its own way, with two characters, angle brackets, dollar signs
    // or 27 characters, while the remaining fields stay valid.
    for (const char* name : {"Ab", "<b>Dawn</b>", "Dawn $$$", "A name that is far too long"})
        EXPECT_TRUE(Send(ann(), Create(name)).reply.error) << name;
    EXPECT_TRUE(
        Send(ann(), Looks(Event("CREATE_SQUAD").Set("SQUAD_NAME", "Dawn")).Set("SQUAD_R", 256)).reply.error)
        << "colours are 0..255";
    // Symbols count from 0 to 9, so 10 is the first number past the end.
    EXPECT_TRUE(
        Send(ann(), Looks(Event("CREATE_SQUAD").Set("SQUAD_NAME", "Dawn")).Set("SQUAD_ICON", 10)).reply.error)
        << "ten symbols";
    EXPECT_EQ(Info(ann())["SoftCurrency"], gold) << "a refused form costs nothing";

    auto made = ann().Ok(Create("Dawn Riders"))["CreateSquadOutput"]["SquadData"];
    EXPECT_EQ(Info(ann())["SoftCurrency"], gold - 1000);
    EXPECT_EQ(made["SquadRank"], 3);
    EXPECT_EQ(made["SquadLeaderID"], ids[0]);
    std::string tag = made["SquadTag"];
    EXPECT_EQ(tag[0], '#');
    EXPECT_EQ(tag, storage::SquadStore::Fold(tag)) << "tags are lower case";
    ASSERT_EQ(made["SquadMembers"].size(), 1u);
    EXPECT_EQ(made["SquadMembers"][0]["NickName"], "Ann");
    // Passes when the field is missing and also when it is zero. Only a real balance shown to the
    // squad fails.
    EXPECT_FALSE(made["SquadMembers"][0].contains("HardCurrency") &&
                 made["SquadMembers"][0]["HardCurrency"] != 0)
        << "members show no balances";
    EXPECT_TRUE(Send(ann(), Create("Second Squad")).reply.error) << "one squad at a time";
}

TEST_F(Squads, FindingAndJoiningTellsTheSquadAndTheHistory) {
    std::string tag = AnnsSquad();
    auto bobs = MySquad(bob());
    EXPECT_EQ(bobs["SquadMembers"].size(), 2u);
    ASSERT_FALSE(bobs["SquadMessages"].empty()) << "the newcomer finds the join in the history";
    EXPECT_EQ(protocol::ParseSquadLine(bobs["SquadMessages"].back()["message"].get<std::string>()).Kind(),
              protocol::SquadLineKind::Join);

    // Asks as Cid, who belongs to no squad, so the results are what an outsider sees.
    auto list = [&](const std::string& name) {
        return cid().Ok(
            Event("LIST_SQUADS").Set("COUNTRY", "").Set("NAME", name))["GetSquadsOutputData"]["SquadLists"];
    };
    EXPECT_EQ(list("dawn").size(), 1u) << "names are found in any letter case";
    EXPECT_EQ(list("RIDERS")[0]["MembersCount"], 2);
    // In an SQL LIKE search for part of a name, % and _ are wildcards and would match "Dawn
    // Riders". An empty list shows that they are taken as plain characters, and the quoted texts
    // must likewise be nothing more than names that do not exist.
    for (const char* hostile : {"%", "_", "' OR 1=1 --", "\"; DROP TABLE squads; --"})
        EXPECT_TRUE(list(hostile).empty()) << hostile;
    // An empty name filters nothing out. Coming after the quoted texts, it also shows that the
    // squad is still there.
    EXPECT_EQ(list("").size(), 1u);
    auto info =
        cid().Ok(Event("GET_SQUAD_INFO").Set("SQUAD_ID", "").Set("SQUAD_TAG", tag))["SquadInfoOutputData"];
    EXPECT_EQ(info["SquadMembers"].size(), 2u);
    EXPECT_TRUE(info["SquadMessages"].empty()) << "another squad's chat is not shown";
    EXPECT_TRUE(
        Send(cid(), Event("GET_SQUAD_INFO").Set("SQUAD_ID", "").Set("SQUAD_TAG", "#nosuch")).reply.error);
    EXPECT_EQ(cid().Ok(Event("LIST_TOP_SQUADS"))["GetSquadsOutputData"]["SquadLists"].size(), 1u);
}

TEST_F(Squads, ChatIsEchoedWithTheServersSenderAndForgeriesAreRefused) {
    AnnsSquad();
    auto sent = Send(bob(), Chat("NORMAL_MESSAGE:hello {all} @ann #1_"));
    ASSERT_FALSE(sent.reply.error);
    ASSERT_EQ(sent.pushes.size(), 1u) << "the sender hears the line too";
    // The request carries only the text, so the sender's id and name have to come from the login.
    EXPECT_EQ(sent.pushes[0]["SENDER_ID"], ids[1]);
    EXPECT_EQ(sent.pushes[0]["SENDER_NAME"], "Bob");
    EXPECT_EQ(NextLine(ann()), "NORMAL_MESSAGE:hello {all} @ann #1_");

    // The first four imitate lines that the server itself announces. The next group breaks the
    // rules for plain chat: no text, markup, barred symbols, 201 characters, or a prefix that is
    // not at the start. The last three misuse challenges: Bob posing as Ann, a room name that
    // holds another command, and a cancel with no challenge open.
    const std::vector<std::string> forged = {
        "DELETE_SQUAD",
        "KICK_SQUAD-PlayerID:" + ids[0] + "-PlayerName:Ann",
        "EDIT_RANK-EditorNick:Ann-EditedID:" + ids[1] + "-EditedNick:Bob-NewRank:3-IsPromotion:1",
        "SEASON_PASS_ENABLED-PlayerID:x-PlayerName:Bob-GiftedCores:999",
        "NORMAL_MESSAGE:",
        "NORMAL_MESSAGE:<color=red>hi</color>",
        "NORMAL_MESSAGE:price $5 + tax",
        "NORMAL_MESSAGE:" + std::string(201, 'a'),
        "hello NORMAL_MESSAGE:hi",
        "SQUAD_FRIENDLY_MATCH_REQUEST-PlayerID:" + ids[0] + "-PlayerName:Ann-RoomName:r1",
        "SQUAD_FRIENDLY_MATCH_REQUEST-PlayerID:" + ids[1] + "-PlayerName:Bob-RoomName:DELETE_SQUAD",
        "SQUAD_FRIENDLY_MATCH_CANCEL-PlayerID:" + ids[0],
    };
    for (const auto& line : forged)
        EXPECT_TRUE(Send(bob(), Chat(line)).reply.error) << line;
    // Exactly 200 characters pass and 201 are refused above, so the limit counts the text without
    // its prefix.
    EXPECT_FALSE(Send(bob(), Chat("NORMAL_MESSAGE:" + std::string(200, 'a'))).reply.error);

    // A challenge carries the sender's own name whatever was typed, and only its owner's open
    // challenge can be withdrawn.
    auto challenge = Send(bob(), Chat("SQUAD_FRIENDLY_MATCH_REQUEST-PlayerID:" + ids[1] +
                                      "-PlayerName:Zed-RoomName:FRIENDLYSQUAD-r1-SimVersion:7"));
    ASSERT_FALSE(challenge.reply.error);
    EXPECT_EQ(challenge.pushes.back()["MESSAGE"],
              "SQUAD_FRIENDLY_MATCH_REQUEST-PlayerID:" + ids[1] +
                  "-PlayerName:Bob-RoomName:FRIENDLYSQUAD-r1-SimVersion:7");
    // The id in a cancel line names the owner of the challenge, Bob, and not the player who sends
    // it, here Ann.
    EXPECT_FALSE(Send(ann(), Chat("SQUAD_FRIENDLY_MATCH_CANCEL-PlayerID:" + ids[1])).reply.error)
        << "the acceptor cancels";
    EXPECT_TRUE(Send(bob(), Chat("SQUAD_FRIENDLY_MATCH_CANCEL-PlayerID:" + ids[1])).reply.error)
        << "already gone";

    // The challenge and its cancel were heard live but must not stay in the history, where a
    // member who opens the squad later would find a challenge that is gone.
    auto stored = MySquad(ann())["SquadMessages"];
    for (const auto& line : stored) {
        auto kind = protocol::ParseSquadLine(line["message"].get<std::string>()).Kind();
        EXPECT_TRUE(kind == protocol::SquadLineKind::Chat || kind == protocol::SquadLineKind::Join) << line;
    }
}

TEST_F(Squads, RanksLimitWhatEachMemberMayDo) {
    AnnsSquad(true);
    // Both helpers return true when the server accepts the request, so EXPECT_FALSE below means a
    // refusal. The target is an index into ids.
    auto rank = [&](TestClient& who, bool promote, int target) {
        return !Send(who, Event("EDIT_PLAYER_SQUADRANK")
                              .Set("IS_PROMOTION", promote ? 1 : 0)
                              .Set("PLAYER_ID", ids[target]))
                    .reply.error;
    };
    auto kick = [&](TestClient& who, int target) {
        return !Send(who, Event("KICK_SQUAD_PLAYER").Set("PLAYER_ID", ids[target])).reply.error;
    };
    // Ann starts at rank 3, and Bob and Cid both at 0. The steps below build on each other, so
    // their order matters.
    EXPECT_FALSE(kick(bob(), 2)) << "equal ranks do not kick";
    EXPECT_FALSE(rank(bob(), true, 2));
    EXPECT_FALSE(rank(ann(), false, 1)) << "rank 0 is not demoted";
    EXPECT_TRUE(rank(ann(), true, 1));
    // Searching backwards from position 0 can only match at the start, so the comparison with 0 is
    // a test for a prefix and leaves open what follows it.
    EXPECT_EQ(
        NextLine(cid()).rfind(
            "EDIT_RANK-EditorNick:Ann-EditedID:" + ids[1] + "-EditedNick:Bob-NewRank:1-IsPromotion:1", 0),
        0u);
    EXPECT_FALSE(rank(bob(), true, 2)) << "a promoted member promotes nobody";
    // Bob goes from 1 to 2, co-leader. One more step would make him equal to Ann at 3, which is
    // why the same call is refused right after.
    EXPECT_TRUE(rank(ann(), true, 1));
    EXPECT_FALSE(rank(ann(), true, 1)) << "the leader never promotes a co-leader";
    // Cid goes from 0 to 1. The second try would lift Cid to 2, Bob's own rank, and is refused.
    EXPECT_TRUE(rank(bob(), true, 2)) << "a co-leader promotes rank 0";
    EXPECT_FALSE(rank(bob(), true, 2)) << "... but not to co-leader";
    EXPECT_FALSE(kick(bob(), 0)) << "nobody kicks the leader";
    EXPECT_FALSE(Send(bob(), Looks(Event("UPDATE_SQUAD_INFO")).Set("SQUAD_DESCRIPTION", "Co-leaders edit"))
                     .reply.error);
    EXPECT_EQ(MySquad(cid())["SquadDescription"], "Co-leaders edit");
    EXPECT_TRUE(Send(cid(), Looks(Event("UPDATE_SQUAD_INFO"))).reply.error) << "rank 1 does not edit";
    // Bob sends the true id of the squad, so it is his rank that stands in the way and not a wrong
    // id.
    EXPECT_TRUE(Send(bob(), Event("DELETE_SQUAD").Set("SQUAD_ID", MySquad(bob())["SquadID"])).reply.error);
    EXPECT_TRUE(Send(ann(), Event("LEAVE_SQUAD")).reply.error) << "the leader deletes instead";

    // The kicked player hears the kick; the squad forgets them.
    EXPECT_TRUE(kick(bob(), 2));
    std::string line;
    // Lines from earlier steps may still be queued ahead of the kick, so it reads on until the
    // right one comes. The check for an empty line ends the loop if the connection closes.
    do
        line = NextLine(cid());
    while (!line.empty() && line.rfind("KICK_SQUAD-", 0) != 0);
    EXPECT_EQ(line, "KICK_SQUAD-PlayerID:" + ids[2] + "-PlayerName:Cid-KickerName:Bob");
    EXPECT_EQ(MySquad(cid())["SquadID"], "NONE");
    EXPECT_EQ(MySquad(ann())["SquadMembers"].size(), 2u);

    std::string squadId = MySquad(ann())["SquadID"];
    EXPECT_FALSE(Send(ann(), Event("DELETE_SQUAD").Set("SQUAD_ID", squadId)).reply.error);
    do
        line = NextLine(bob());
    while (!line.empty() && line != "DELETE_SQUAD");
    EXPECT_EQ(line, "DELETE_SQUAD");
    // Deleting the squad also frees the members who were still in it, and the list below no longer
    // shows it.
    EXPECT_EQ(MySquad(bob())["SquadID"], "NONE");
    EXPECT_TRUE(
        cid()
            .Ok(Event("LIST_SQUADS").Set("COUNTRY", "").Set("NAME", ""))["GetSquadsOutputData"]["SquadLists"]
            .empty());
}

TEST_F(Squads, AnAcceptedApplicationRemovesTheRowBeforeTheJoinLine) {
    // A private squad is found by its id here, with the tag left empty in the join request.
    std::string squadId =
        ann().Ok(Create("Night Owls", "PRIVATE"))["CreateSquadOutput"]["SquadData"]["SquadID"];
    EXPECT_TRUE(Send(cid(), Event("JOIN_SQUAD").Set("SQUAD_ID", squadId).Set("SQUAD_TAG", "")).reply.error)
        << "a private squad takes applications";
    EXPECT_FALSE(Send(cid(), Event("APPLY_TO_SQUAD").Set("SQUAD_ID", squadId)).reply.error);
    // NextPush is needed here, since NextLine would throw this message away for not being a
    // SQUAD_MESSAGE.
    auto applied = NextPush(ann());
    EXPECT_EQ(applied["MESSAGE_TYPE"], "SQUAD_ADD_APPLY_COMM");
    EXPECT_EQ(applied["PlayerName"], "Cid");
    EXPECT_TRUE(Send(cid(), Event("APPLY_TO_SQUAD").Set("SQUAD_ID", squadId)).reply.error) << "once";
    EXPECT_EQ(MySquad(ann())["SquadPendingMembers"].size(), 1u);
    EXPECT_TRUE(Send(ann(), Event("PROCESS_PENDING_INVITE")
                                .Set("SQUAD_ID", squadId)
                                .Set("MEMBER_ID", ids[1])
                                .Set("IS_ACCEPT", 1))
                    .reply.error)
        << "Bob never applied";

    auto accepted = Send(ann(), Event("PROCESS_PENDING_INVITE")
                                    .Set("SQUAD_ID", squadId)
                                    .Set("MEMBER_ID", ids[2])
                                    .Set("IS_ACCEPT", 1));
    ASSERT_FALSE(accepted.reply.error);
    // Both pushes must reach Ann before her reply, and in this order: the applicant's row goes
    // first, then the join line arrives. The other way round, Cid would for a moment be both
    // applicant and member.
    ASSERT_EQ(accepted.pushes.size(), 2u);
    EXPECT_EQ(accepted.pushes[0]["MESSAGE_TYPE"], "SQUAD_REMOVE_APPLY_COMM");
    EXPECT_EQ(accepted.pushes[1]["MESSAGE_TYPE"], "SQUAD_MESSAGE");
    EXPECT_EQ(accepted.pushes[1]["MESSAGE"].get<std::string>().rfind("JOIN_SQUAD-PlayerID:" + ids[2], 0), 0u);
    EXPECT_EQ(accepted.Data()["CreatorSquadOutputData"]["SquadData"]["SquadMembers"].size(), 2u);
    // NextPush returns the first push of whatever type, so a join line sent to Cid ahead of the
    // acceptance would show up here.
    EXPECT_EQ(NextPush(cid())["MESSAGE_TYPE"], "SQUAD_APPLY_ACCEPTED_COMM")
        << "the newcomer hears no join line";
    EXPECT_EQ(MySquad(cid())["SquadID"], squadId);
    EXPECT_TRUE(MySquad(cid())["SquadPendingMembers"].empty()) << "rank 0 sees no applicants";
}

TEST_F(Squads, DonationsKeepToTheLimitsAndAddUpOnBothSides) {
    AnnsSquad(true);
    const std::string unit = "RUSH_U";
    for (const char* refused : {"ED208_U", "NOSUCH_U", "DOOMS_U"})  // epic, unknown, epic and not owned
        EXPECT_TRUE(Send(ann(), Event("REQUEST_UNIT").Set("UNIT_ID", refused)).reply.error) << refused;
    auto asked =
        ann().Ok(Event("REQUEST_UNIT").Set("UNIT_ID", unit))["RequestUnitOutputData"]["ActiveRequest"];
    EXPECT_EQ(asked["RequestedAmount"], 10);
    EXPECT_EQ(NextLine(bob()).rfind(
                  "REQUEST_UNIT-PlayerID:" + ids[0] + "-PlayerName:Ann-UnitID:RUSH_U-Amount:10-", 0),
              0u);
    // Asking for a different unit is refused too, so the timer belongs to the player and not to
    // the unit.
    EXPECT_TRUE(Send(ann(), Event("REQUEST_UNIT").Set("UNIT_ID", "BOOMER_U")).reply.error)
        << "the timer runs";

    auto donate = [&](TestClient& who, const std::string& to, std::int64_t amount) {
        return Send(who, Event("DONATE_UNIT").Set("REQUESTER_ID", to).Set("DONATED_AMOUNT", amount));
    };
    // Bob holds 20 cards, so 11 is not refused for lack of them. It is more than the 10 that were
    // asked for.
    for (std::int64_t bad : {0, -3, 11})
        EXPECT_TRUE(donate(bob(), ids[0], bad).reply.error) << bad;
    // Ann's request is still open at this point, which leaves giving to oneself as the ground for
    // the refusal.
    EXPECT_TRUE(donate(ann(), ids[0], 1).reply.error) << "not to oneself";
    EXPECT_TRUE(donate(bob(), ids[2], 1).reply.error) << "Cid asked for nothing";

    // Read before the first donation, so the totals at the end can be compared with them.
    int annBefore = Cards(ann(), unit), bobBefore = Cards(bob(), unit);
    // Six of the ten leave four open. Cid's offer of 5 is then refused whole and not cut down to
    // 4, and an offer of exactly 4 fills the request.
    auto given = donate(bob(), ids[0], 6);
    ASSERT_FALSE(given.reply.error);
    ASSERT_FALSE(given.pushes.empty()) << "the donation line comes before the donor's reply";
    EXPECT_EQ(given.pushes.back()["MESSAGE"], "DONATED_UNIT-PlayerID:" + ids[1] + "-RequesterID:" + ids[0] +
                                                  "-PlayerName:Bob-UnitID:RUSH_U-Amount:6");
    auto reply = given.Data()["UnitDonatedOutputData"];
    EXPECT_EQ(reply["UnitCardsSpent"], 6);
    EXPECT_EQ(reply["RequestLimitIncrease"], 6);
    EXPECT_TRUE(donate(cid(), ids[0], 5).reply.error) << "only 4 more are needed";
    EXPECT_FALSE(donate(cid(), ids[0], 4).reply.error);
    EXPECT_TRUE(donate(cid(), ids[0], 1).reply.error) << "the request is full";

    // After a new start both sides show the same totals.
    clients[0] = std::make_unique<TestClient>(server->Port());
    ann().LogIn("squad-Ann-0123456789");
    // Ann gains 6 + 4 = 10 and Bob loses 6. From the fixture's 20 cards that makes 30 and 14.
    EXPECT_EQ(Cards(ann(), unit), annBefore + 10);
    EXPECT_EQ(Cards(bob(), unit), bobBefore - 6);
    auto bobs = MySquad(bob());
    EXPECT_EQ(bobs["DailyDonatedCards"], 6);
    EXPECT_EQ(Info(bob())["TotalDonatedCards"], 6);
    auto request = MySquad(ann())["ActiveRequests"][0];
    EXPECT_EQ(request["ReceivedAmount"], 10);
    // Bob and Cid are listed once each. The refused offers leave no trace.
    EXPECT_EQ(request["Donators"].size(), 2u);
}

TEST_F(Squads, TheRequestTimerCostsItsExactPrice) {
    AnnsSquad();
    EXPECT_TRUE(Send(ann(), Event("RESET_REQUEST_TIMER").Set("CORES_SPENT", 1)).reply.error)
        << "no timer runs";
    ann().Ok(Event("REQUEST_UNIT").Set("UNIT_ID", "RUSH_U"));
    int cores = Info(ann())["HardCurrency"];
    // Read from the same game folder the server uses, so the expected price follows the file when
    // its value changes.
    const int reducer = nlohmann::json::parse(
        std::ifstream(GameDir() / "chest_rates.json"))["HardCurrencyTimeReducerSeconds"];
    // Rounds up, so a started step costs a full core. If the reducer were 700 seconds, (28800 +
    // 699) / 700 gives 42, where plain division would give 41.
    const int price = (8 * 3600 + reducer - 1) / reducer;  // eight hours remain, to the second
    // Paying too much is refused just like paying too little, and the balance checked afterwards
    // shows that no wrong offer was charged.
    for (int wrong : {1, price - 2, price + 50})
        EXPECT_TRUE(Send(ann(), Event("RESET_REQUEST_TIMER").Set("CORES_SPENT", wrong)).reply.error) << wrong;
    EXPECT_EQ(Info(ann())["HardCurrency"], cores);
    ann().Ok(Event("RESET_REQUEST_TIMER").Set("CORES_SPENT", price));
    EXPECT_EQ(Info(ann())["HardCurrency"], cores - price);
    EXPECT_FALSE(Send(ann(), Event("REQUEST_UNIT").Set("UNIT_ID", "BOOMER_U")).reply.error)
        << "the timer is clear";
    EXPECT_EQ(MySquad(ann())["ActiveRequests"].size(), 1u) << "the new request replaces the old";
}

// The squad's member list follows a member's trophies and arena wherever they change, not only
// after battles: the tutorial's promotion to the first arena, and a season's trophy reset.
TEST_F(Squads, MembersHearOfTrophiesAndArenasChangedOutsideBattles) {
    ManualClock clock{Clock::Current().UtcMilliseconds()};
    // Declared after the clock it refers to, so it is destroyed before that clock.
    ScopedClock installed{clock};
    AnnsSquad();
    const std::string bobId = ids[1];
    bob().Ok(Event("UPDATE_TUTORIAL_PROGRESS").Set("TUTORIAL", 6));
    // Finishing the tutorial gives two lines in a fixed order, first the new standing and then the
    // promotion.
    EXPECT_EQ(NextLine(ann()), "SQUAD_PLAYER_UPDATE-PlayerID:" + bobId + "-PlayerName:Bob-Ranking:0-Arena:1");
    EXPECT_EQ(NextLine(ann()), "PLAYER_ARENA_PROMOTION-PlayerID:" + bobId + "-PlayerName:Bob-Arena:1");
    bob().Ok(Event("UPDATE_TUTORIAL_PROGRESS").Set("TUTORIAL", 6));
    const std::int64_t expiry = bob().Ok(Event(
        "GetEventsDynamicData"))["EventsDynamicData"]["SeasonsDynamicData"]["CurrentSeasonExpireTimestamp"];

    // Bob ends the season high in the league, where the reset takes trophies and may take arenas.
    clients.clear();
    server.reset();
    {
        storage::Database db(folder);
        storage::PlayerStore store(db);
        db.Transact([&] {
            auto row = store.LoadPlayer(bobId);
            auto state = io::ParseRecord<PlayerState>(row->document, "player");
            // The trophies are kept twice, inside the document and in a field of the row. Both are
            // set here so that they agree.
            state.info.Ranking = 3000;
            state.info.CurrentArena = 8;
            row->ranking = 3000;
            row->document = io::RecordToText(state);
            store.SavePlayer(*row);
        });
    }
    // One second past the end of the season, set while no server runs, so the new one finds the
    // season over from its start.
    clock.SetUtc(expiry + 1000);
    server.emplace(folder);
    // Only Ann and Bob come back, in positions 0 and 1, which keeps ann() and bob() right. Calling
    // cid() from here on would reach past the end of clients.
    for (const auto& name : {"Ann", "Bob"}) {
        clients.push_back(std::make_unique<TestClient>(server->Port()));
        clients.back()->LogIn(std::string("squad-") + name + "-0123456789");
    }
    EXPECT_EQ(bob().Ok(Event("GetEventsDynamicData"))["EventsDynamicData"]["hasSeasonChanged"], true);
    auto info = Info(bob());
    // Taken from Bob's own data and not written as fixed numbers, because the point is that the
    // squad shows the same values he sees, whatever the reset took.
    const int ranking = info["Ranking"], arena = info["CurrentArena"];
    EXPECT_LT(ranking, 3000);
    EXPECT_EQ(NextLine(ann()), "SQUAD_PLAYER_UPDATE-PlayerID:" + bobId + "-PlayerName:Bob-Ranking:" +
                                   std::to_string(ranking) + "-Arena:" + std::to_string(arena));
    auto members = MySquad(ann())["SquadMembers"];
    auto seat =
        std::find_if(members.begin(), members.end(), [&](const auto& m) { return m["PlayerID"] == bobId; });
    // Must stop the test on failure, since the next line reads through the iterator.
    ASSERT_NE(seat, members.end());
    EXPECT_EQ((*seat)["Ranking"], ranking) << "a member who looks later reads the same";
}

}  // namespace
}  // namespace ombrel::server::testing
