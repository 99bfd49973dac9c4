// Squad mates hear who is in the game and who is in a battle, and a challenge whose owner's line
// dropped is withdrawn for everyone, since nobody else could withdraw it.

#include "core/io/json_mapping.h"
#include "protocol/squad_chat.h"
#include "server/player_state.h"
#include "server/storage/database.h"
#include "server/storage/player_store.h"
#include "server_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

namespace ombrel::server::testing {
namespace {

namespace wire = protocol::wire;
using protocol::FormatSquadLine;
using protocol::SquadLineKind;

// The squad lines a player hears until the reply to a request of its own, which marks the end.
std::vector<std::string> LinesUntilReply(TestClient& client) {
    // A line that dropped on another connection is noticed by the server a moment later.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    client.SendRaw(wire::Encode(wire::ClientMessage{777, Event("GetServerTime")}));
    std::vector<std::string> lines;
    while (auto message = client.Receive()) {
        if (const auto* pushed = std::get_if<wire::PushedMessage>(&*message)) {
            auto data = nlohmann::json::parse(pushed->data);
            if (data["MESSAGE_TYPE"] == "SQUAD_MESSAGE") lines.push_back(data["MESSAGE"]);
        } else if (std::get_if<wire::Reply>(&*message)) {
            break;
        }
    }
    return lines;
}

struct Presence : ::testing::Test {
    std::filesystem::path folder =
        FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string ann;
    std::string bob;
    std::optional<RunningServer> server;
    std::unique_ptr<TestClient> annClient;
    std::unique_ptr<TestClient> bobClient;

    static std::string Device(const std::string& name) { return "presence-" + name + "-0123456789"; }

    // Ann founds a squad with gold of a long career, Bob joins it; both are in the game.
    Presence() {
        {
            RunningServer first(folder);
            for (auto* name : {"Ann", "Bob"}) {
                TestClient client(first.Port());
                (std::string(name) == "Ann" ? ann : bob) = client.LogIn(Device(name));
                client.Ok(Event("SET_USER_NICKNAME").Set("NICK_NAME", name));
            }
        }
        {
            storage::Database db(folder);
            storage::PlayerStore store(db);
            db.Transact([&] {
                auto row = store.LoadPlayer(ann);
                auto state = io::ParseRecord<PlayerState>(row->document, "player");
                state.info.SoftCurrency = 5000;
                row->document = io::RecordToText(state);
                store.SavePlayer(*row);
            });
        }
        server.emplace(folder);
        annClient = LogIn("Ann");
        bobClient = LogIn("Bob");
        auto made = annClient->Ok(Event("CREATE_SQUAD")
                                      .Set("SQUAD_NAME", "Dawn Riders")
                                      .Set("SQUAD_DESCRIPTION", "We fight at dawn.")
                                      .Set("PRIVACY_TYPE", "PUBLIC")
                                      .Set("MINIMUM_TROPHIES", 0)
                                      .Set("SQUAD_FRAME", 2)
                                      .Set("SQUAD_ICON", 3)
                                      .Set("SQUAD_BACKGROUND", 4)
                                      .Set("SQUAD_R", 255)
                                      .Set("SQUAD_G", 126)
                                      .Set("SQUAD_B", 0));
        std::string tag = made["CreateSquadOutput"]["SquadData"]["SquadTag"];
        bobClient->Ok(Event("JOIN_SQUAD").Set("SQUAD_ID", "").Set("SQUAD_TAG", tag));
        LinesUntilReply(*annClient);
        LinesUntilReply(*bobClient);
    }

    // A fresh start tells the server the game is on screen; a game whose line dropped takes its
    // login up again, and says nothing more.
    std::unique_ptr<TestClient> LogIn(const std::string& name, const std::string& resumes = {}) {
        auto client = std::make_unique<TestClient>(server->Port());
        auto login = client->Ok(wire::DeviceAuth{Device(name), resumes});
        EXPECT_EQ(login["resumed"].get<bool>(), !resumes.empty());
        loginOf[name] = login["loginId"];
        if (resumes.empty()) client->Ok(Event("PLAYER_ENTER_EXIT_GAME").Set("IS_EXIT", "False"));
        return client;
    }
    std::map<std::string, std::string> loginOf;
};

TEST_F(Presence, MatesHearBattlesAndComingsAndGoingsOnceEach) {
    const auto battle = [&](bool inside) {
        return FormatSquadLine(SquadLineKind::PlayerBattleStatus, {bob, protocol::SquadBool(inside)});
    };
    bobClient->Ok(Event("PLAYER_ENTER_EXIT_BATTLE").Set("IS_EXIT", "False"));
    bobClient->Ok(Event("PLAYER_ENTER_EXIT_BATTLE").Set("IS_EXIT", "False"));
    EXPECT_EQ(LinesUntilReply(*annClient), std::vector<std::string>{battle(true)})
        << "a repeat tells nothing new";
    bobClient->Ok(Event("PLAYER_ENTER_EXIT_BATTLE").Set("IS_EXIT", "True"));
    EXPECT_EQ(LinesUntilReply(*annClient), std::vector<std::string>{battle(false)});
    EXPECT_TRUE(LinesUntilReply(*bobClient).empty()) << "nobody is told of themselves";
    EXPECT_TRUE(bobClient->Call(Event("PLAYER_ENTER_EXIT_BATTLE").Set("IS_EXIT", "maybe")).error);

    // Pausing the game and coming back are told; a dropped line is a going too.
    const auto online = [&](bool on) {
        return FormatSquadLine(SquadLineKind::PlayerConnectedStatus, {bob, protocol::SquadBool(on)});
    };
    bobClient->Ok(Event("PLAYER_ENTER_EXIT_GAME").Set("IS_EXIT", "True"));
    bobClient->Ok(Event("PLAYER_ENTER_EXIT_GAME").Set("IS_EXIT", "False"));
    EXPECT_EQ(LinesUntilReply(*annClient), (std::vector<std::string>{online(false), online(true)}));
    bobClient->Ok(Event("PLAYER_ENTER_EXIT_BATTLE").Set("IS_EXIT", "False"));
    bobClient.reset();
    EXPECT_EQ(LinesUntilReply(*annClient),
              (std::vector<std::string>{battle(true), battle(false), online(false)}));

    auto squad = annClient->Ok(Event("GET_MY_SQUAD_DATA"))["CreatorSquadOutputData"]["SquadData"];
    for (const auto& line : squad["SquadMessages"])
        EXPECT_EQ(protocol::ParseSquadLine(line["message"].get<std::string>()).Kind(), SquadLineKind::Join)
            << line;
    for (const auto& member : squad["SquadMembers"])
        if (member["PlayerID"] == bob) {
            EXPECT_FALSE(member["Online"].get<bool>()) << "the stored state knows too";
        }
}

TEST_F(Presence, AGameThatTakesItsLoginUpAgainIsBackAsTheDropFoundIt) {
    const auto online = [&](bool on) {
        return FormatSquadLine(SquadLineKind::PlayerConnectedStatus, {bob, protocol::SquadBool(on)});
    };
    bobClient.reset();
    EXPECT_EQ(LinesUntilReply(*annClient), std::vector<std::string>{online(false)});
    bobClient = LogIn("Bob", loginOf["Bob"]);
    EXPECT_EQ(LinesUntilReply(*annClient), std::vector<std::string>{online(true)});
    auto member = [&] {
        auto squad = annClient->Ok(Event("GET_MY_SQUAD_DATA"))["CreatorSquadOutputData"]["SquadData"];
        for (const auto& m : squad["SquadMembers"])
            if (m["PlayerID"] == bob) return m;
        return nlohmann::json();
    };
    EXPECT_TRUE(member()["Online"].get<bool>());

    // A game in the background when its line dropped stays away when the line comes back.
    bobClient->Ok(Event("PLAYER_ENTER_EXIT_GAME").Set("IS_EXIT", "True"));
    EXPECT_EQ(LinesUntilReply(*annClient), std::vector<std::string>{online(false)});
    bobClient.reset();
    bobClient = LogIn("Bob", loginOf["Bob"]);
    EXPECT_TRUE(LinesUntilReply(*annClient).empty());
    EXPECT_FALSE(member()["Online"].get<bool>());

    // The server went down and up meanwhile: it settled the player offline at its start, and the
    // login, kept with the player, is still taken up.
    bobClient->Ok(Event("PLAYER_ENTER_EXIT_GAME").Set("IS_EXIT", "False"));
    LinesUntilReply(*annClient);
    bobClient.reset();
    annClient.reset();
    server.reset();
    server.emplace(folder);
    annClient = LogIn("Ann");
    bobClient = LogIn("Bob", loginOf["Bob"]);
    EXPECT_EQ(LinesUntilReply(*annClient), std::vector<std::string>{online(true)});
}

TEST_F(Presence, AChallengeWhoseOwnerDroppedIsWithdrawnForEveryone) {
    const std::string room = "FRIENDLYSQUAD-Bob-42";
    bobClient->Ok(Event("SEND_TEAM_MESSAGE")
                      .Set("MESSAGE", "SQUAD_FRIENDLY_MATCH_REQUEST-PlayerID:" + bob +
                                          "-PlayerName:Bob-RoomName:" + room));
    LinesUntilReply(*annClient);
    bobClient.reset();
    auto heard = LinesUntilReply(*annClient);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), FormatSquadLine(SquadLineKind::FriendlyMatchCancel, {bob}));
    auto taken = annClient->Call(
        Event("SEND_TEAM_MESSAGE").Set("MESSAGE", "SQUAD_FRIENDLY_MATCH_CANCEL-PlayerID:" + bob));
    EXPECT_TRUE(taken.error) << "nothing is left to take up";

    // Back again, Bob may challenge anew, and a second login (which is no going) leaves it open.
    bobClient = LogIn("Bob");
    LinesUntilReply(*annClient);
    bobClient->Ok(Event("SEND_TEAM_MESSAGE")
                      .Set("MESSAGE", "SQUAD_FRIENDLY_MATCH_REQUEST-PlayerID:" + bob +
                                          "-PlayerName:Bob-RoomName:" + room));
    LinesUntilReply(*annClient);
    auto elsewhere = LogIn("Bob");
    EXPECT_TRUE(LinesUntilReply(*annClient).empty());
    EXPECT_FALSE(
        annClient
            ->Call(Event("SEND_TEAM_MESSAGE").Set("MESSAGE", "SQUAD_FRIENDLY_MATCH_CANCEL-PlayerID:" + bob))
            .error);
}

}  // namespace
}  // namespace ombrel::server::testing
