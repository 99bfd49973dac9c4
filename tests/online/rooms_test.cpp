// Players meeting in the room service on the real server: pools by version, the ranking window,
// named invisible rooms, properties echoed in one order, and seats kept after a player leaves.
#include "online/online_fixture.h"
#include "online/room_fixture.h"
#include "platform/server_address.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ombrel::online::testing {
namespace {

namespace rooms = platform::rooms;
using Lines = std::vector<std::string>;

// One room carries the whole test, so the steps depend on their order: it is opened, missed by
// four searchers, joined by the guest, changed from both sides and finally left.
TEST_F(Online, PlayersOfOneVersionInOneRankingWindowMeetAndSeeOneOrderOfChanges) {
    RoomPlayerUnderTest host(server->Port()), guest(server->Port());
    ASSERT_TRUE(host.ConnectAs("7", "Ana", 1000));
    EXPECT_EQ(host.client->ServerTimestamp() > 0, true);

    // Nobody is waiting: the random join fails and the searcher opens a room of its own.
    ASSERT_TRUE(host.client->JoinRandomRoom(RankedLobby(), 2, "C0 BETWEEN 900 AND 1100"));
    ASSERT_TRUE(PollUntil({&host}, [&] { return host.Heard("random failed"); }));
    ASSERT_TRUE(host.client->CreateRoom("11-22-33-44-Pabc", RandomRoomOptions(1000), RankedLobby()));
    ASSERT_TRUE(PollUntil({&host}, [&] { return host.client->InRoom() && host.Heard("joined"); }));
    host.TakeHeard();
    EXPECT_TRUE(host.client->IsMasterClient());
    EXPECT_EQ(host.client->CurrentRoom()->PlayerCount(), 1);

    // Who must not find it: another version's pool, a window that misses, a filter that is no window.
    struct Miss {
        const char* version;
        const char* filter;
    };
    // The room's C0 is 1000. The first window contains it, so only the version differs; the second
    // ends at 999 and misses by one; the last two would admit 1000 if their conditions were simply
    // evaluated.
    for (const Miss& miss :
         {Miss{"7_event", "C0 BETWEEN 0 AND 5000"}, Miss{"7", "C0 BETWEEN 0 AND 999"},
          Miss{"7", "C0 BETWEEN 0 AND 5000 OR 1 = 1"}, Miss{"7", "C0 > 0; DROP TABLE rooms"}}) {
        RoomPlayerUnderTest other(server->Port());
        ASSERT_TRUE(other.ConnectAs(miss.version, "Cy", 1000));
        ASSERT_TRUE(other.client->JoinRandomRoom(RankedLobby(), 2, miss.filter));
        // Waits for whatever follows "connected", so a search that wrongly succeeds fails the
        // check below with its own line instead of timing out.
        ASSERT_TRUE(
            PollUntil({&other}, [&] { return !other.heard.empty() && other.heard.back() != "connected"; }));
        EXPECT_EQ(other.heard.back(), "random failed") << miss.version << " / " << miss.filter;
    }

    ASSERT_TRUE(guest.ConnectAs("7", "Bo", 1050));
    // The window is held against the room's C0 of 1000, not against the guest's own ranking of
    // 1050.
    ASSERT_TRUE(guest.client->JoinRandomRoom(RankedLobby(), 2, "C0 BETWEEN 950 AND 1150"));
    // Each side learns of the meeting through its own polls, so both must be waited for before
    // either one's view of the room is read.
    ASSERT_TRUE(
        PollUntil({&host, &guest}, [&] { return guest.Heard("joined") && host.Heard("entered Bo"); }));
    EXPECT_FALSE(guest.Heard("created")) << "only the creator hears of the creation";
    EXPECT_FALSE(guest.client->IsMasterClient());
    const rooms::RoomState& seen = *guest.client->CurrentRoom();
    EXPECT_EQ(seen.name, "11-22-33-44-Pabc");
    ASSERT_EQ(seen.PlayerCount(), 2);
    EXPECT_EQ(rooms::TryGetProperty<std::int32_t>(seen.players[0].properties, "Ranking"), 1000)
        << "Ana's properties came along";
    const rooms::RoomPlayer* bo = host.client->CurrentRoom()->Player(guest.client->LocalPlayer().actorNumber);
    ASSERT_NE(bo, nullptr);
    EXPECT_EQ(rooms::TryGetProperty<std::int32_t>(bo->properties, "Ranking"), 1050);
    // Moves both marks past the lines of the meeting, which differ between the two sides, so that
    // the lists compared below hold the property changes alone.
    host.TakeHeard();
    guest.TakeHeard();

    // Changes from both sides reach both in one order, the writer included, and only on the echo.
    host.client->SetRoomProperties({{"MAP-GUID", std::string("Arena3")}});
    // This write travels on another connection than the two around it, so its place among them is
    // not fixed. The test therefore compares what the two sides saw and expects no particular
    // sequence.
    guest.client->SetPlayerProperties({{"Level", 4}});
    host.client->SetRoomProperties({{"PLAYERS-CONNECTED", true}});
    EXPECT_FALSE(rooms::TryGetRoomProperty<std::string>(*host.client, "MAP-GUID")) << "not before the echo";
    ASSERT_TRUE(PollUntil({&host, &guest}, [&] {
        // Three changes of one key make three lines on each side, counted from the marks because
        // heard keeps the older lines too.
        return host.heard.size() >= host.taken + 3 && guest.heard.size() >= guest.taken + 3;
    }));
    const Lines hostSaw = host.TakeHeard();
    EXPECT_EQ(hostSaw, guest.TakeHeard());
    EXPECT_EQ(std::ranges::count(hostSaw, "room MAP-GUID"), 1);
    EXPECT_EQ(rooms::TryGetRoomProperty<std::string>(*host.client, "MAP-GUID"), "Arena3");
    EXPECT_EQ(rooms::TryGetRoomProperty<bool>(*guest.client, "PLAYERS-CONNECTED"), true);
    EXPECT_FALSE(rooms::TryGetRoomProperty<std::int32_t>(*guest.client, "PLAYERS-CONNECTED"))
        << "a value of another type is none";

    // The guest leaves: the host hears it at once, but the seat stays taken for the keep.
    host.client->SetRoomVisible(false);
    ASSERT_TRUE(guest.client->LeaveRoom(true));
    ASSERT_TRUE(
        PollUntil({&host, &guest}, [&] { return host.Heard("gone Bo") && guest.Heard("left room"); }));
    // The count drops to 1 of 2 players, yet the join below is refused: a kept seat is not counted
    // as a player but still fills the room for playerTtlMs, here 35 seconds.
    EXPECT_EQ(host.client->CurrentRoom()->PlayerCount(), 1);
    RoomPlayerUnderTest late(server->Port());
    ASSERT_TRUE(late.ConnectAs("7", "Di", 1000));
    ASSERT_TRUE(late.client->JoinRoom("11-22-33-44-Pabc"));
    ASSERT_TRUE(PollUntil({&late}, [&] { return late.Heard("join failed") || late.Heard("joined"); }));
    EXPECT_TRUE(late.Heard("join failed")) << "the leaver's seat is kept";
}

TEST_F(Online, AnInvisibleRoomIsFoundByNameOnlyAndAMasterWhoLeavesHandsOver) {
    RoomPlayerUnderTest challenger(server->Port()), friendPlayer(server->Port()), stranger(server->Port());
    ASSERT_TRUE(challenger.ConnectAs("7", "Ana", 300));
    rooms::RoomOptions hidden;
    hidden.isVisible = false;
    hidden.playerTtlMs = 35000;
    ASSERT_TRUE(challenger.client->CreateRoom("Ana-Bo-42", hidden, {}));
    ASSERT_TRUE(PollUntil({&challenger}, [&] { return challenger.Heard("joined"); }));
    // Nothing was taken before, so this is the full history and also fixes that the creator hears
    // "created" before "joined".
    EXPECT_EQ(challenger.TakeHeard(), (Lines{"connected", "created", "joined"}));

    ASSERT_TRUE(stranger.ConnectAs("7", "Cy", 300));
    // The search uses the same default lobby the room was created in, so its being invisible is
    // what hides it.
    ASSERT_TRUE(stranger.client->JoinRandomRoom({}, 2, ""));
    ASSERT_TRUE(PollUntil({&stranger}, [&] { return stranger.Heard("random failed"); }));
    ASSERT_TRUE(stranger.client->CreateRoom("Ana-Bo-42", hidden, {}));
    ASSERT_TRUE(PollUntil({&stranger}, [&] { return stranger.Heard("create failed"); }))
        << "names are unique";

    ASSERT_TRUE(friendPlayer.ConnectAs("7", "Bo", 300));
    ASSERT_TRUE(friendPlayer.client->JoinRoom("Ana-Bo-42"));
    ASSERT_TRUE(PollUntil({&challenger, &friendPlayer},
                          [&] { return friendPlayer.Heard("joined") && challenger.Heard("entered Bo"); }));

    // A dropped line is a leave: the friend is told at once and becomes the master client.
    challenger.client.reset();
    ASSERT_TRUE(PollUntil({&friendPlayer}, [&] { return friendPlayer.Heard("gone Ana"); }));
    // Waited for separately, because the change of master may arrive in a later poll than the
    // leave.
    ASSERT_TRUE(PollUntil({&friendPlayer}, [&] { return friendPlayer.client->IsMasterClient(); }));
    EXPECT_TRUE(friendPlayer.Heard("master Bo"));
}

TEST_F(Online, OnlyALoggedInPlayerMeetsOthersAndNeverAsTheirOwnRival) {
    auto address =
        platform::ParseServerAddress("ws://127.0.0.1:" + std::to_string(server->Port()) + "/socket");
    for (const char* ticket : {"", "K0123456789abcdef0123456789abcdef"}) {
        RoomPlayerUnderTest stranger(server->Port());
        // Replaces the client built by the constructor, which would greet with the valid ticket of
        // its own login. The new client knows no listener until SetCallbacks is called again.
        stranger.client = rooms::MakeWebSocketRoomClient(*address, [ticket] { return std::string(ticket); });
        stranger.client->SetCallbacks(&stranger);
        EXPECT_FALSE(stranger.ConnectAs("7", "Cy", 0)) << "ticket '" << ticket << "'";
        // Comparing the whole list shows that "connected" was never heard, not even before the
        // refusal.
        EXPECT_EQ(stranger.heard, (Lines{"failed ConnectionRefused"}));
    }

    // One login greeting twice: the second line may not take the seat facing the first.
    RoomPlayerUnderTest ana(server->Port()), anaAgain(server->Port());
    // This player has a login of its own but greets with Ana's ticket, so the service sees one
    // login on two lines. The ticket is read from ana when asked for; ana is declared first and
    // therefore outlives this client.
    anaAgain.client = rooms::MakeWebSocketRoomClient(*address, [&ana] { return ana.login.RoomTicket(); });
    anaAgain.client->SetCallbacks(&anaAgain);
    ASSERT_TRUE(ana.ConnectAs("7", "Ana", 1000));
    // The second line is let in; it is refused only when it tries to enter the room of its own
    // login.
    ASSERT_TRUE(anaAgain.ConnectAs("7", "Ana", 1000));
    ASSERT_TRUE(ana.client->CreateRoom("11-22-33-44-Pana", RandomRoomOptions(1000), RankedLobby()));
    ASSERT_TRUE(PollUntil({&ana}, [&] { return ana.Heard("joined"); }));
    ASSERT_TRUE(anaAgain.client->JoinRoom("11-22-33-44-Pana"));
    ASSERT_TRUE(
        PollUntil({&anaAgain}, [&] { return anaAgain.Heard("join failed") || anaAgain.Heard("joined"); }));
    EXPECT_TRUE(anaAgain.Heard("join failed"));
    // The window contains 1000 and a seat is free, so the shared login is the only thing that can
    // make this search fail.
    ASSERT_TRUE(anaAgain.client->JoinRandomRoom(RankedLobby(), 2, "C0 BETWEEN 900 AND 1100"));
    ASSERT_TRUE(
        PollUntil({&anaAgain}, [&] { return anaAgain.Heard("random failed") || anaAgain.Heard("joined"); }));
    EXPECT_TRUE(anaAgain.Heard("random failed"));

    // The counter-check: a different login gets in by the same name, which proves the seat was
    // free all along and that the refusals above did not use it up.
    RoomPlayerUnderTest bo(server->Port());
    ASSERT_TRUE(bo.ConnectAs("7", "Bo", 1000));
    ASSERT_TRUE(bo.client->JoinRoom("11-22-33-44-Pana"));
    ASSERT_TRUE(PollUntil({&ana, &bo}, [&] { return bo.Heard("joined") && ana.Heard("entered Bo"); }));
}

TEST_F(Online, ADisconnectIsToldOnTheNextPollAndAnUnreachableServiceFailsToConnect) {
    RoomPlayerUnderTest player(server->Port());
    ASSERT_TRUE(player.ConnectAs("7", "Ana", 0));
    player.client->Disconnect();
    // Disconnect only prepares the news, so the last line is still the old one until Poll delivers
    // it. A caller can therefore disconnect without being called back in the middle of its own
    // work.
    EXPECT_EQ(player.heard.back(), "connected") << "never inside the call";
    player.client->Poll();
    EXPECT_EQ(player.heard.back(), "disconnected ClientDisconnect");
    EXPECT_FALSE(player.client->IsConnected());

    // The port is copied first because the reset destroys the server; nothing after it in this
    // test may use the server again.
    const std::uint16_t port = server->Port();
    server.reset();
    RoomPlayerUnderTest nowhere(port);
    EXPECT_FALSE(nowhere.ConnectAs("7", "Bo", 0));
    // An attempt that never connected reports "failed" and no "disconnected" line, with a cause
    // that differs from that of a refused ticket.
    EXPECT_EQ(nowhere.heard, (Lines{"failed ServerUnreachable"}));
}

}  // namespace
}  // namespace ombrel::online::testing
