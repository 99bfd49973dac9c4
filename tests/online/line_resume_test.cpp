// The line to the server drops while the menus are idle and comes back: the game carries on where
// it was, as the same login, with nothing lost and no restart.

#include "online/line_relay.h"
#include "online/online_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

namespace ombrel::online::testing {
namespace {

// The no-connection overlay's view: which requests wait for an answer.
struct Overlay final : backend::ConnectionOverlayListener {
    void AddRequest(std::int32_t id) override { waiting.insert(id); }
    void RemoveRequest(std::int32_t id) override { waiting.erase(id); }
    std::set<std::int32_t> waiting;
};

TEST_F(Online, ALineCutWhileTheMenusIdleIsTakenUpAgainAndTheCallsMadeMeanwhileAreAnswered) {
    LineRelay relay(server->Port());
    Overlay overlay;
    backend::BackendListeners listeners;
    listeners.overlay = &overlay;
    GameClient game(relay.Port(), listeners);
    game.StartUp("line-resume-device-0123456789");
    game.client->PlayerEnterExitGame(false);
    ASSERT_TRUE(game.FrameUntil([&] { return overlay.waiting.empty(); }));
    const std::string ticket = game.client->RoomTicket();
    int resumed = 0;
    Lifetime life;
    game.client->onLineResumed.Add(life, [&] { ++resumed; });

    relay.Cut();
    ASSERT_TRUE(game.FrameUntil([&] { return game.connection->availability.size() == 2; }));
    EXPECT_FALSE(game.connection->availability.back());
    std::vector<std::string> answered;
    bool online = false;
    game.client->GetPlayerInfo([&](backend::Document d) {
        answered.push_back(d ? "info" : "no info");
        online = d && d->Root().Get("Online").Bool();
    });
    game.client->GetPlayerChests(
        [&](backend::Document d) { answered.push_back(d ? "chests" : "no chests"); });
    game.client->GetPlayerFriends(
        [&](backend::Document d) { answered.push_back(d ? "friends" : "no friends"); });
    // Down for a while, and tried again meanwhile: the calls wait, and the overlay times them.
    const int before = relay.Connections();
    ASSERT_TRUE(game.FrameUntil([&] { return relay.Connections() >= before + 2; }));
    EXPECT_TRUE(answered.empty());
    EXPECT_EQ(overlay.waiting.size(), 3u);
    EXPECT_EQ(resumed, 0);

    relay.Restore();
    ASSERT_TRUE(game.FrameUntil([&] { return answered.size() == 3; })) << answered.size();
    EXPECT_EQ(answered, (std::vector<std::string>{"info", "chests", "friends"}));
    EXPECT_TRUE(overlay.waiting.empty());
    EXPECT_EQ(resumed, 1);
    EXPECT_TRUE(online) << "the drop took the player out of the game, and the same login brought them back";
    EXPECT_FALSE(game.client->RoomTicket().empty());
    EXPECT_NE(game.client->RoomTicket(), ticket) << "the old ticket ended with the old line";
    EXPECT_EQ(game.client->UserId(), game.player.playerID);
}

}  // namespace
}  // namespace ombrel::online::testing
