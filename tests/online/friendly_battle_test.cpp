// A friendly battle on the real server: the challenger's invisible room is found by its name only,
// the friend joins it as the guest of a registered friendly match, no bot can take a friend's seat,
// and the result pays neither side anything.

#include "online/online_fixture.h"
#include "online/room_fixture.h"

#include <optional>
#include <string>

namespace ombrel::online::testing {
namespace {

namespace rooms = platform::rooms;

struct Joined {
    bool done = false;
    bool ok = false;
    std::optional<protocol::PlayerJoinedData> rival;
};

struct Settled {
    bool done = false;
    std::optional<protocol::BattleResultOutputData> result;
};

rooms::RoomOptions FriendlyRoom() {
    rooms::RoomOptions options;
    options.isVisible = false;
    options.maxPlayers = 2;
    options.playerTtlMs = 35000;
    return options;
}

TEST_F(Online, AFriendlyBattleMeetsInANamedRoomSeatsOnlyTheFriendAndPaysNothing) {
    GameClient ana(server->Port()), bo(server->Port());
    ana.StartUp("device-of-ana-the-challenger");
    bo.StartUp("device-of-bo-the-friend");
    RoomPlayerUnderTest anaRoom(server->Port()), boRoom(server->Port()), stranger(server->Port());
    ASSERT_TRUE(anaRoom.ConnectAs("sim-1", "Ana", 0));
    ASSERT_TRUE(boRoom.ConnectAs("sim-1", "Bo", 0));
    ASSERT_TRUE(stranger.ConnectAs("sim-1", "Cy", 0));

    const std::string match = "Ana-Bo-42";
    bool registered = false;
    ana.client->SetPlayerBattle(match, "FRIENDLY", "NONE", 0, [&](bool ok) { registered = ok; });
    ASSERT_TRUE(ana.FrameUntil([&] { return registered; }));
    ASSERT_TRUE(anaRoom.client->CreateRoom(match, FriendlyRoom(), rooms::LobbyRef{}));
    ASSERT_TRUE(PollUntil({&anaRoom}, [&] { return anaRoom.client->InRoom(); }));

    // Invisible: a random join never lands in it, a join by name does.
    ASSERT_TRUE(stranger.client->JoinRandomRoom(rooms::LobbyRef{}, 2, ""));
    ASSERT_TRUE(PollUntil({&stranger}, [&] { return stranger.Heard("random failed"); }));
    ASSERT_TRUE(boRoom.client->JoinRoom(match));
    ASSERT_TRUE(PollUntil({&anaRoom, &boRoom},
                          [&] { return boRoom.client->InRoom() && anaRoom.Heard("entered Bo"); }));

    // The challenger cannot ask for a bot in place of the friend; the friend is seated as guest.
    Joined bot, guest, twice;
    ana.client->UpdateBattlePlayerJoined(0, match, "FRIENDLY", [&](bool ok, auto rival) {
        bot = {true, ok, rival};
    });
    bo.client->UpdateBattlePlayerJoined(1, match, "FRIENDLY", [&](bool ok, auto rival) {
        guest = {true, ok, rival};
    });
    ASSERT_TRUE(ana.FrameUntil([&] { return bot.done; }));
    ASSERT_TRUE(bo.FrameUntil([&] { return guest.done; }));
    EXPECT_FALSE(bot.ok);
    ASSERT_TRUE(guest.ok);
    ASSERT_TRUE(guest.rival.has_value());
    EXPECT_FALSE(guest.rival->RivalNickName.empty());
    EXPECT_TRUE(guest.rival->BotID.empty() || guest.rival->BotID == "NONE") << guest.rival->BotID;
    // The friendly match is no ranked one: joining it under another mode is refused.
    bo.PastRepeatGuard();
    bo.client->UpdateBattlePlayerJoined(1, match, "ONLINE", [&](bool ok, auto rival) {
        twice = {true, ok, rival};
    });
    ASSERT_TRUE(bo.FrameUntil([&] { return twice.done; }));
    EXPECT_FALSE(twice.ok);

    const std::int32_t anaGold = ana.player.playerInfo->SoftCurrency,
                       boGold = bo.player.playerInfo->SoftCurrency;
    const std::int32_t anaCups = ana.player.playerInfo->Ranking, boCups = bo.player.playerInfo->Ranking;
    Settled anaResult, boResult;
    ana.client->SetMatchResultGetRewards("FRIENDLY", 3, 1, match, 0, 0, [&](auto result) {
        anaResult = {true, result};
    });
    bo.client->SetMatchResultGetRewards("FRIENDLY", 1, 3, match, 0, 1, [&](auto result) {
        boResult = {true, result};
    });
    ASSERT_TRUE(ana.FrameUntil([&] { return anaResult.done; }));
    ASSERT_TRUE(bo.FrameUntil([&] { return boResult.done; }));
    ASSERT_TRUE(anaResult.result.has_value());
    ASSERT_TRUE(boResult.result.has_value());
    EXPECT_EQ(anaResult.result->MatchResult, "VICTORY");
    EXPECT_EQ(boResult.result->MatchResult, "DEFEAT");
    for (const auto* result : {&*anaResult.result, &*boResult.result}) {
        EXPECT_EQ(result->GoldReward, 0);
        EXPECT_EQ(result->RankingReward, 0);
        EXPECT_EQ(result->VictoryPointsReward, 0);
        EXPECT_EQ(result->ChestReward, "NONE");
        EXPECT_EQ(result->ChestSlotFilled, -1);
    }
    EXPECT_EQ(ana.player.playerInfo->SoftCurrency, anaGold);
    EXPECT_EQ(bo.player.playerInfo->SoftCurrency, boGold);
    EXPECT_EQ(ana.player.playerInfo->Ranking, anaCups);
    EXPECT_EQ(bo.player.playerInfo->Ranking, boCups);
}

}  // namespace
}  // namespace ombrel::online::testing
