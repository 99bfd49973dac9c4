// A friendly battle launched by the game's own launcher against the real server: the challenger's
// invisible room is joined by name from a second device, both sides load, publish their load
// flags and start over the room's relay on the challenger's configuration, and their battles agree
// tick for tick.

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "battle_game.h"
#include "engine/assets.h"
#include "match/battle_assets.h"
#include "match/battle_runner.h"
#include "match/battle_services.h"
#include "match/match_launcher.h"
#include "room_device.h"
#include "sim/battle_simulation.h"
#include "sim/runtime_config.h"

namespace ombrel::match::testing {
namespace {

namespace rooms = platform::rooms;
using std::chrono::microseconds;

// Plays both sides of one friendly match in a single thread: the game hosts through its launcher,
// while a bare RoomDevice is driven by hand as the friend. The local `play` advances both in turn
// until a condition holds, so each wait moves the two sides together. The order matters: the
// host's room must exist before the friend can join by its name, and the host's start parameters
// must be ready before the friend copies them into a proposal. After the start, both runners are
// compared by their verified checksums.
TEST(FriendlyLaunch, TheChallengersRoomIsJoinedByNameAndBothDevicesRunOneBattle) {
    const auto data = FreshFolder("friendly-launch");
    server::EmbeddedServer server(data, engine::Assets::Root() / "game");
    BattleGame game(5);
    // RoomClientOf keeps a reference to the login it is given, so both login lines are declared
    // before the clients and outlive them.
    online::testing::LoginLine hostLogin(server.Port());
    online::testing::LoginLine boLogin(server.Port());
    auto hostRooms = RoomClientOf(server, hostLogin);
    BattleServices::Current().rooms = hostRooms.get();

    RoomDevice bo{RoomClientOf(server, boLogin)};
    // Both devices at real time: the relay closes ticks by the server's clock.
    auto play = [&](const std::function<bool()>& until) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!until() && std::chrono::steady_clock::now() < end) {
            game.Frames(1);
            bo.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(8));
        }
        // Asks once more after the loop, so a condition met by the last step still counts; a
        // timeout gives false and fails the caller's ASSERT.
        return until();
    };

    game.Launcher().CreateFriendlyMatch("PBO12345", "Bob", false);
    ASSERT_TRUE(
        play([&] { return game.Launcher().LauncherState() == MatchLauncher::State::WaitingForPlayers; }));
    const std::string room = game.Session().MATCH_ID;
    EXPECT_TRUE(room.starts_with("Rook-Bob-")) << room;
    EXPECT_EQ(game.Session().GAME_MODE, protocol::E_GameMode::FRIENDLY);

    bo.client->SetPlayerName("Bob");
    const std::vector<std::string> deck = {"rush_u",   "automagun_u", "rustyb_u", "minir_u",   "mammoth_u",
                                           "walker_u", "healbot_u",   "evac_u",   "blaster_t", "rapidf_t"};
    // Deliberately oversized: ten units, each at level 99. The checks below expect the host to
    // keep eight of them and to lower the first one's level to 13.
    bo.client->SetPlayerProperties({{"Ranking", 321},
                                    {"Level", 4},
                                    {"Clan", std::string("None")},
                                    {"BattleDeckUnits", deck},
                                    {"BattleDeckUnitsLevel", std::vector<std::int32_t>(10, 99)}});
    ASSERT_TRUE(bo.client->Connect("0"));
    ASSERT_TRUE(play([&] { return bo.client->IsConnectedAndReady(); }));
    ASSERT_TRUE(bo.client->JoinRoom(room));
    ASSERT_TRUE(play([&] {
        return rooms::TryGetRoomProperty<bool>(*bo.client, "HOST-LOAD-COMPLETED").value_or(false);
    })) << "the challenger saw the friend arrive, loaded the room's map and said so";
    EXPECT_EQ(game.Session().RIVAL_PLAYER_NICKNAME, "Bob");
    EXPECT_EQ(game.Session().RIVAL_PLAYER_RANKING, 321);
    EXPECT_EQ(game.Session().RIVAL_DECK.Units.size(), 8u);
    EXPECT_EQ(game.Session().RIVAL_DECK.Units.front().Level, 13)
        << "a peer's levels are bounded by the highest level";
    EXPECT_TRUE(game.Session().IM_HOST);

    // The friend loads and proposes a start of its own, with another seed.
    bo.client->SetRoomProperties({{"GUEST-LOAD-COMPLETED", true}});
    auto config = sim::RuntimeConfig::FromByteArray(game.Launcher().PrepData().StartParameters.Config);
    ASSERT_TRUE(config);
    sim::RuntimeConfig own = *config;
    // The friend's configuration has to differ from the host's. With equal seeds the later
    // comparison of configurations would pass whichever proposal had won.
    own.Seed = config->Seed + 1;
    lockstep::StartParameters proposal = game.Launcher().PrepData().StartParameters;
    proposal.Config = own.ToByteArray();
    bo.transport = std::make_unique<rooms::RoomRelayTransport>(*bo.client);
    bo.transport->ProposeStart(proposal);
    // From here on Step() also updates the runner. It is built on the transport, which is built on
    // the client, and RoomDevice declares them in that order so they are destroyed in reverse.
    bo.runner = std::make_unique<lockstep::NetworkRunner>(
        sim::BattleSimulation::Factory(BattleAssets::Ensure()), *bo.transport);

    ASSERT_TRUE(play([&] { return BattleRunner::Instance().Running() && bo.runner->Started(); }))
        << "the relay started both";
    EXPECT_EQ(BattleRunner::Instance().LocalPlayer(), 0);
    EXPECT_EQ(bo.runner->LocalPlayer(), 1);
    EXPECT_EQ(bo.runner->StartedWith().Config, game.Launcher().PrepData().StartParameters.Config)
        << "the challenger's configuration stands for both";
    ASSERT_TRUE(play([&] {
        return bo.runner->VerifiedTick() >= 240 && BattleRunner::Instance().Current()->VerifiedTick() >= 240;
    }));
    int compared = 0;
    for (std::int32_t tick = 1; tick <= 240; ++tick) {
        const auto a = BattleRunner::Instance().Current()->VerifiedChecksum(tick);
        const auto b = bo.runner->VerifiedChecksum(tick);
        // Either side may have no checksum for a tick, so only ticks known to both are compared.
        if (a && b) {
            EXPECT_EQ(*a, *b) << "tick " << tick;
            ++compared;
        }
    }
    // Without this the loop would also pass if no tick had a checksum on both sides.
    EXPECT_GT(compared, 0);

    // Back in the menus the room is left and the relay line closed with the battle.
    game.Launcher().ResetLaunchState();
    EXPECT_FALSE(BattleRunner::Instance().Running());
    EXPECT_FALSE(hostRooms->InRoom());
    // The services hold only a raw pointer, so it is cleared before hostRooms destroys the client
    // at the end of the scope.
    BattleServices::Current().rooms = nullptr;
}

}  // namespace
}  // namespace ombrel::match::testing
