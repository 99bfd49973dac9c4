/*
 * Checks what the server answers before a login, what a second login does to the first, and how it
 * treats broken frames and floods. Each test starts a server over its own folder and drives it
 * with one or more clients, some of which send raw frames instead of built requests.
 */
#include "server_fixture.h"

#include <gtest/gtest.h>

namespace ombrel::server::testing {
namespace {

namespace wire = protocol::wire;

constexpr const char* kDevice = "device-0123456789abcdef";

// These refusals leave the connection open: the login further down goes over the same client,
// after the unauthenticated requests and a device ID that is too short.
TEST(Connection, OnlyALoginIsServedBeforeALogin) {
    RunningServer server(FreshFolder("before-login"));
    TestClient client(server.Port());
    for (wire::ClientMessage::Body body : std::vector<wire::ClientMessage::Body>{
             Event("GetPlayerInfo"), wire::UploadAddress{"M1"}, wire::DownloadAddress{"R1"},
             wire::GamesServiceAuth{"code"}}) {
        auto reply = client.Call(body);
        ASSERT_TRUE(reply.error);
        EXPECT_EQ(reply.error->code, wire::error_code::kNotAuthenticated);
    }
    auto shortDevice = client.Call(wire::DeviceAuth{"short"});
    ASSERT_TRUE(shortDevice.error);
    EXPECT_EQ(shortDevice.error->code, wire::error_code::kBadRequest);

    auto login = client.Ok(wire::DeviceAuth{kDevice});
    EXPECT_TRUE(login["newPlayer"].get<bool>());
    std::string userId = login["userId"];
    EXPECT_GE(userId.size(), 4u);
    // Bot IDs contain "BOT", so a player's ID must not.
    EXPECT_EQ(userId.find("BOT"), std::string::npos);
    EXPECT_EQ(client.Ok(Event("GetPlayerInfo"))["PlayerInfoData"]["PlayerID"], userId);

    TestClient again(server.Port());
    auto second = again.Ok(wire::DeviceAuth{kDevice});
    EXPECT_EQ(second["userId"], userId) << "the same device is the same player";
    EXPECT_FALSE(second["newPlayer"].get<bool>());
}

// The client that lost its login receives a LoginEnded message before the close, so it can tell
// this from a dropped line.
TEST(Connection, ASecondLoginEndsTheFirst) {
    RunningServer server(FreshFolder("second-login"));
    TestClient first(server.Port());
    first.LogIn(kDevice);
    TestClient second(server.Port());
    second.LogIn(kDevice);

    auto ended = first.Receive();
    ASSERT_TRUE(ended);
    EXPECT_TRUE(std::holds_alternative<wire::LoginEnded>(*ended));
    EXPECT_TRUE(first.IsClosed());
    EXPECT_FALSE(second.Call(Event("GetPlayerInfo")).error) << "the new login goes on";
}

TEST(Connection, AMalformedOrOversizedFrameCostsOnlyItsOwnConnection) {
    RunningServer server(FreshFolder("malformed"));
    TestClient bystander(server.Port());
    bystander.LogIn(kDevice);
    // The frames fail at different depths: no JSON at all, an event that is a list, an attribute
    // that is a list, and one byte over the size limit. Each rude client logs in first, so a
    // missing login is not the cause, and uses another device, so it does not end the bystander's
    // login.
    for (std::string frame :
         {std::string("not json"), std::string(R"({"type":"Event","requestId":1,"event":[]})"),
          std::string(R"({"type":"Event","requestId":1,"event":{"eventKey":"X","A":[1]}})"),
          std::string(wire::kMaxFrameBytes + 1, ' ')}) {
        TestClient rude(server.Port());
        rude.LogIn("rude-device-0123456789");
        rude.SendRaw(frame);
        EXPECT_TRUE(rude.IsClosed()) << frame.substr(0, 60);
    }
    EXPECT_FALSE(bystander.Call(Event("GetPlayerInfo")).error);
}

TEST(Connection, UnknownEventsAndFloodsAreRefused) {
    RunningServer server(FreshFolder("flood"));
    TestClient client(server.Port());
    client.LogIn(kDevice);
    auto unknown = client.Call(Event("MAKE_ME_RICH"));
    ASSERT_TRUE(unknown.error);
    EXPECT_EQ(unknown.error->code, wire::error_code::kUnknownEvent);

    // A burst far above any screen's needs, sent without waiting for replies.
    std::string frame = wire::Encode(wire::ClientMessage{9, Event("GetServerTime")});
    for (int i = 0; i < 400; ++i)
        client.SendRaw(frame);
    EXPECT_TRUE(client.IsClosed());
    TestClient next(server.Port());
    EXPECT_FALSE(next.LogIn(kDevice).empty()) << "the player may come back";
}

}  // namespace
}  // namespace ombrel::server::testing
