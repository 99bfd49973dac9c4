// The battle button's search against the real server's room service: a search joins the oldest
// room inside its trophy window or, finding none, opens its own and waits for a rival; a rival who
// comes is fought over the room's relay with equal checksums on both devices; a room nobody comes
// to is hidden and then left before a bot is asked for; and a cancel leaves it. The rival is the
// room's other member, whatever its name, and the guest knows the host gone when the host leaves;
// what the rival and its room publish is taken only as far as it can be read.

#include <chrono>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "battle_game.h"
#include "engine/assets.h"
#include "match/battle_assets.h"
#include "match/battle_runner.h"
#include "match/battle_services.h"
#include "match/client_controller_local.h"
#include "match/game_play_manager.h"
#include "match/match_launcher.h"
#include "match/player_client.h"
#include "room_device.h"
#include "sim/battle_simulation.h"

namespace ombrel::match::testing {
namespace {

namespace rooms = platform::rooms;
using State = MatchLauncher::State;

const std::vector<std::string> kDeck = {"rush_u",   "automagun_u", "rustyb_u", "minir_u",   "mammoth_u",
                                        "walker_u", "healbot_u",   "evac_u",   "blaster_t", "rapidf_t"};

rooms::LobbyRef SearchLobby() {
    return rooms::LobbyRef{"default", rooms::LobbyKind::SqlFilter};
}

rooms::RoomOptions SearchRoom(std::int32_t trophies) {
    rooms::RoomOptions options;
    options.playerTtlMs = 35000;
    options.customProperties = {{"C0", trophies}};
    options.listedInLobby = {"C0"};
    return options;
}

// The launcher's game and the server, with room devices for rivals and strangers.
class SearchLaunch : public ::testing::Test {
protected:
    void SetUp() override {
        game.Player().playerInfo->Ranking = kTrophies;
        auto& config = *game.Meta().GeneralGameConfig;
        config.MatchmakingRanking = 200;
        config.MatchmakingHighRanking = 400;
        config.HighRankingTrophies = 4000;
        BattleServices::Current().rooms = ownRooms.get();
    }
    void TearDown() override {
        game.Launcher().ResetLaunchState();
        BattleServices::Current().rooms = nullptr;
    }

    RoomDevice Device(const online::testing::LoginLine& login, const std::string& name) {
        RoomDevice device{RoomClientOf(server, login)};
        device.client->SetPlayerName(name);
        device.client->SetPlayerProperties({{"Ranking", kTrophies + 50},
                                            {"Level", 3},
                                            {"Clan", std::string("None")},
                                            {"BattleDeckUnits", kDeck},
                                            {"BattleDeckUnitsLevel", std::vector<std::int32_t>(10, 2)}});
        EXPECT_TRUE(device.client->Connect("0"));
        return device;
    }

    // The game and the devices at real time, since the relay closes ticks by the server's clock.
    bool Play(const std::vector<RoomDevice*>& devices, const std::function<bool()>& until, int seconds = 30) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!until() && std::chrono::steady_clock::now() < end) {
            game.Frames(1);
            for (RoomDevice* device : devices)
                device->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(8));
        }
        return until();
    }

    State LauncherState() { return game.Launcher().LauncherState(); }

    // The device's side of a room both have entered: its load flag, its start proposal, its runner.
    void LoadAndPropose(RoomDevice& device, const char* loadFlag) {
        device.client->SetRoomProperties({{loadFlag, true}});
        device.transport = std::make_unique<rooms::RoomRelayTransport>(*device.client);
        device.transport->ProposeStart(game.Launcher().PrepData().StartParameters);
        device.runner = std::make_unique<lockstep::NetworkRunner>(
            sim::BattleSimulation::Factory(BattleAssets::Ensure()), *device.transport);
    }

    void ExpectEqualChecksums(RoomDevice& device) {
        ASSERT_TRUE(Play({&device}, [&] {
            return device.runner->VerifiedTick() >= 180 &&
                   BattleRunner::Instance().Current()->VerifiedTick() >= 180;
        }));
        int compared = 0;
        for (std::int32_t tick = 1; tick <= 180; ++tick) {
            const auto a = BattleRunner::Instance().Current()->VerifiedChecksum(tick);
            const auto b = device.runner->VerifiedChecksum(tick);
            if (a && b) {
                EXPECT_EQ(*a, *b) << "tick " << tick;
                ++compared;
            }
        }
        EXPECT_GT(compared, 0);
        EXPECT_TRUE(BattleRunner::Instance().Current()->Desyncs().empty());
    }

    static constexpr std::int32_t kTrophies = 1200;
    server::EmbeddedServer server{FreshFolder("search-launch"), engine::Assets::Root() / "game"};
    BattleGame game{5};
    online::testing::LoginLine ownLogin{server.Port()};
    std::unique_ptr<rooms::RoomClient> ownRooms = RoomClientOf(server, ownLogin);
    online::testing::LoginLine rivalLogin{server.Port()};
    online::testing::LoginLine strangerLogin{server.Port()};
};

TEST_F(SearchLaunch, ASearchJoinsTheRoomInsideItsTrophyWindowAsTheGuest) {
    RoomDevice stranger = Device(strangerLogin, "Far");
    RoomDevice bob = Device(rivalLogin, "Bob");
    ASSERT_TRUE(Play({&stranger, &bob}, [&] {
        return stranger.client->IsConnectedAndReady() && bob.client->IsConnectedAndReady();
    }));
    // The older room lies outside the window: a search that ignored it would take it first.
    ASSERT_TRUE(stranger.client->CreateRoom("far-room", SearchRoom(kTrophies + 201), SearchLobby()));
    ASSERT_TRUE(Play({&stranger}, [&] { return stranger.client->InRoom(); }));
    ASSERT_TRUE(bob.client->CreateRoom("bob-room", SearchRoom(kTrophies - 200), SearchLobby()));
    ASSERT_TRUE(Play({&bob}, [&] { return bob.client->InRoom(); }));
    bob.client->SetRoomProperties({{"MAP", std::string("Arena3")}, {"MAP-GUID", std::string("Arena3")}});

    game.Launcher().BattleBtnCallback();
    EXPECT_TRUE(game.Launcher().SearchingForOpponent());
    ASSERT_TRUE(Play({&stranger, &bob}, [&] { return LauncherState() == State::SyncingInsideRoom; }));
    EXPECT_EQ(stranger.client->CurrentRoom()->PlayerCount(), 1);
    EXPECT_EQ(game.Session().MATCH_ID, "bob-room");
    EXPECT_FALSE(game.Session().IM_HOST);

    // The room's creator tells both are in; the guest prepares on the creator's map and loads.
    bob.client->SetRoomProperties({{"PLAYERS-CONNECTED", true}});
    ASSERT_TRUE(Play({&bob}, [&] {
        return rooms::TryGetRoomProperty<bool>(*bob.client, "GUEST-LOAD-COMPLETED").value_or(false);
    }));
    EXPECT_EQ(game.Session().MAP_GUID, "Arena3");
    EXPECT_TRUE(game.Analytics().Has("BATTLE_START"));
    EXPECT_TRUE(game.Analytics().Has("StartBattle"))
        << "a battle against a person is named to the attribution too";
    EXPECT_EQ(game.Session().RIVAL_PLAYER_NICKNAME, "Bob");
    EXPECT_EQ(game.Session().RIVAL_DECK.TopTurret.DeckIUnitID, "blaster_t");
    LoadAndPropose(bob, "HOST-LOAD-COMPLETED");
    ASSERT_TRUE(Play({&bob}, [&] { return BattleRunner::Instance().Running() && bob.runner->Started(); }));
    EXPECT_EQ(BattleRunner::Instance().LocalPlayer(), 1) << "the guest plays the second seat";
    EXPECT_FALSE(game.Launcher().SearchingForOpponent());
    ExpectEqualChecksums(bob);

    // The guest watches the host: it is the host's going that marks the rival as gone.
    ASSERT_TRUE(Play({&bob}, [] {
        return GamePlayManager::Find() != nullptr && GamePlayManager::Find()->MatchRunning();
    }));
    game.Frames(30);
    EXPECT_FALSE(GamePlayManager::Find()->RivalDisconnected());
    // The guest's own records carry the room service's clock of the moment they were made.
    ClientController* own = GamePlayManager::Find()->RivalClient()->GetController();
    ASSERT_NE(dynamic_cast<ClientControllerLocal*>(own), nullptr) << "the guest's own side is the second";
    const std::int32_t before = static_cast<std::int32_t>(ownRooms->ServerTimestamp());
    ASSERT_NE(before, 0) << "the room service tells its clock";
    const SpawnUnitCommand record = own->CreateSpawnUnitCommand("rush_u", 1);
    EXPECT_GE(record.GetCreationServerTimeStamp(), before);
    EXPECT_LE(record.GetCreationServerTimeStamp(), static_cast<std::int32_t>(ownRooms->ServerTimestamp()));
    bob.runner.reset();
    bob.transport.reset();
    bob.client->Disconnect();
    EXPECT_TRUE(Play(
        {}, [] { return GamePlayManager::Find()->RivalDisconnected(); }, 10));
    EXPECT_TRUE(GamePlayManager::Find()->MatchRunning()) << "the battle goes on without its host";
}

// The rival is the other member of the room, whatever it is called: one who shares the player's
// own nickname is still read, and nothing of the last launch's rival stays.
TEST_F(SearchLaunch, ARivalWithThePlayersOwnNicknameIsStillTheRival) {
    game.Session().RIVAL_DECK.TopTurret = {"stale_t", 9};
    game.Session().RIVAL_DECK.Units.assign(8, {"stale_u", 9});
    RoomDevice twin = Device(rivalLogin, game.Player().PublicNickName());
    ASSERT_TRUE(Play({&twin}, [&] { return twin.client->IsConnectedAndReady(); }));
    ASSERT_TRUE(twin.client->CreateRoom("twin-room", SearchRoom(kTrophies), SearchLobby()));
    ASSERT_TRUE(Play({&twin}, [&] { return twin.client->InRoom(); }));
    twin.client->SetRoomProperties({{"MAP", std::string("Arena2")}, {"MAP-GUID", std::string("Arena2")}});

    game.Launcher().BattleBtnCallback();
    ASSERT_TRUE(Play({&twin}, [&] { return LauncherState() == State::SyncingInsideRoom; }));
    twin.client->SetRoomProperties({{"PLAYERS-CONNECTED", true}});
    ASSERT_TRUE(Play({&twin}, [&] {
        return rooms::TryGetRoomProperty<bool>(*twin.client, "GUEST-LOAD-COMPLETED").value_or(false);
    }));
    const data::SessionPersistentData& session = game.Session();
    EXPECT_EQ(session.RIVAL_PLAYER_NICKNAME, game.Player().PublicNickName());
    EXPECT_EQ(session.RIVAL_PLAYER_RANKING, kTrophies + 50);
    EXPECT_EQ(session.RIVAL_PLAYER_LEVEL, 3);
    ASSERT_EQ(session.RIVAL_DECK.Units.size(), kDeck.size() - 2);
    for (std::size_t i = 0; i < session.RIVAL_DECK.Units.size(); ++i)
        EXPECT_EQ(session.RIVAL_DECK.Units[i].DeckIUnitID, kDeck[i]);
    EXPECT_EQ(session.RIVAL_DECK.TopTurret.DeckIUnitID, "blaster_t");
    EXPECT_EQ(session.RIVAL_DECK.BotTurret.DeckIUnitID, "rapidf_t");
}

// What the other device publishes is its own word. A rival whose properties have the wrong types
// or lengths is taken with what can be read, and nothing of the last launch's rival stays; a map
// that is no arena of the game is never loaded, and the room is waited on until it names one.
TEST_F(SearchLaunch, ARivalsUnreadablePropertiesAndAMapThatIsNoArenaAreNotTaken) {
    game.Session().RIVAL_DECK.Units.assign(8, {"stale_u", 9});
    RoomDevice odd{RoomClientOf(server, rivalLogin)};
    odd.client->SetPlayerName("Odd");
    odd.client->SetPlayerProperties({{"Ranking", std::string("9999")},
                                     {"Level", -4},
                                     {"BattleDeckUnits", std::vector<std::string>(9, "rush_u")},
                                     {"BattleDeckUnitsLevel", std::vector<std::int32_t>(10, 2)}});
    ASSERT_TRUE(odd.client->Connect("0"));
    ASSERT_TRUE(Play({&odd}, [&] { return odd.client->IsConnectedAndReady(); }));
    ASSERT_TRUE(odd.client->CreateRoom("odd-room", SearchRoom(kTrophies), SearchLobby()));
    ASSERT_TRUE(Play({&odd}, [&] { return odd.client->InRoom(); }));
    odd.client->SetRoomProperties(
        {{"MAP", std::string("Launcher")}, {"MAP-GUID", std::string("../Launcher")}});
    const std::string mapBefore = game.Session().MAP_GUID;

    game.Launcher().BattleBtnCallback();
    ASSERT_TRUE(Play({&odd}, [&] { return LauncherState() == State::SyncingInsideRoom; }));
    const data::SessionPersistentData& session = game.Session();
    EXPECT_TRUE(session.RIVAL_DECK.Units.empty()) << "a deck of nine is no deck";
    odd.client->SetRoomProperties({{"PLAYERS-CONNECTED", true}});
    const auto guestLoaded = [&] {
        return rooms::TryGetRoomProperty<bool>(*odd.client, "GUEST-LOAD-COMPLETED").value_or(false);
    };
    EXPECT_FALSE(Play({&odd}, guestLoaded, 3)) << "no map is loaded from a name that is no arena";
    EXPECT_EQ(session.MAP_GUID, mapBefore);

    odd.client->SetRoomProperties({{"MAP", std::string("Arena2")}, {"MAP-GUID", std::string("Arena2")}});
    ASSERT_TRUE(Play({&odd}, guestLoaded));
    EXPECT_EQ(session.MAP_GUID, "Arena2");
    EXPECT_EQ(session.RIVAL_PLAYER_NICKNAME, "Odd");
    EXPECT_EQ(session.RIVAL_PLAYER_RANKING, 0) << "a ranking that is no number counts nothing";
    EXPECT_EQ(session.RIVAL_PLAYER_LEVEL, 1);
}

TEST_F(SearchLaunch, ASearchFindingNoRoomOpensOneThatARivalInTheWindowJoins) {
    game.Launcher().BattleBtnCallback();
    ASSERT_TRUE(Play({}, [&] { return LauncherState() == State::WaitingForPlayers; }));
    EXPECT_TRUE(game.Session().IM_HOST);
    ASSERT_TRUE(ownRooms->InRoom());
    EXPECT_EQ(ownRooms->CurrentRoom()->name, game.Session().MATCH_ID);

    RoomDevice bob = Device(rivalLogin, "Bob");
    ASSERT_TRUE(Play({&bob}, [&] { return bob.client->IsConnectedAndReady(); }));
    ASSERT_TRUE(bob.client->JoinRandomRoom(SearchLobby(), 2, "C0 BETWEEN 1100 AND 1300"));
    ASSERT_TRUE(Play({&bob}, [&] {
        return rooms::TryGetRoomProperty<bool>(*bob.client, "HOST-LOAD-COMPLETED").value_or(false);
    })) << "the host saw the rival come in, prepared and loaded";
    EXPECT_FALSE(bob.client->CurrentRoom()->isOpen) << "a full room takes nobody else";
    EXPECT_EQ(game.Session().GAME_MODE, protocol::E_GameMode::ONLINE) << "a human rival, no bot";
    EXPECT_EQ(game.Session().RIVAL_PLAYER_RANKING, kTrophies + 50);
    LoadAndPropose(bob, "GUEST-LOAD-COMPLETED");
    ASSERT_TRUE(Play({&bob}, [&] { return BattleRunner::Instance().Running() && bob.runner->Started(); }));
    EXPECT_EQ(BattleRunner::Instance().LocalPlayer(), 0);
    EXPECT_EQ(bob.runner->LocalPlayer(), 1);
    ExpectEqualChecksums(bob);
}

TEST_F(SearchLaunch, ARoomNobodyComesToIsHiddenThenLeftBeforeTheBotIsAskedFor) {
    game.Meta().GeneralGameConfig->MinBattleSearchTime = 5;
    game.Meta().GeneralGameConfig->MaxBattleSearchTime = 6;
    RoomDevice late = Device(rivalLogin, "Late");
    ASSERT_TRUE(Play({&late}, [&] { return late.client->IsConnectedAndReady(); }));
    game.Launcher().BattleBtnCallback();
    ASSERT_TRUE(Play({&late}, [&] { return LauncherState() == State::WaitingHidingRoom; }));
    ASSERT_TRUE(late.client->JoinRandomRoom(SearchLobby(), 2, ""));
    ASSERT_TRUE(Play({&late}, [&] { return late.client->State() == rooms::ClientState::ConnectedToMaster; }));
    EXPECT_TRUE(ownRooms->InRoom()) << "the room was still there, hidden from random joins";
    // Without a backend to answer, the bot request fails: the room must be gone by then.
    ASSERT_TRUE(Play({}, [&] { return LauncherState() == State::Error; }));
    EXPECT_FALSE(ownRooms->InRoom());
    EXPECT_EQ(ownRooms->State(), rooms::ClientState::Disconnected);
}

TEST_F(SearchLaunch, ACancelWhileWaitingOrHiddenLeavesTheRoomAndIdlesASecondLater) {
    // Long enough a search that the room stays hidden a while before the bot would be asked for.
    game.Meta().GeneralGameConfig->MinBattleSearchTime = 2;
    game.Meta().GeneralGameConfig->MaxBattleSearchTime = 20;
    for (const State moment : {State::WaitingForPlayers, State::WaitingHidingRoom}) {
        SCOPED_TRACE(static_cast<int>(moment));
        game.Launcher().BattleBtnCallback();
        // Pressed while still connecting, the button does nothing.
        game.Launcher().BattleBtnCallback();
        EXPECT_EQ(LauncherState(), State::Connecting);
        ASSERT_TRUE(Play({}, [&] { return LauncherState() == moment; }));
        game.Launcher().BattleBtnCallback();
        EXPECT_EQ(LauncherState(), State::CancelingGame);
        ASSERT_TRUE(Play({}, [&] { return LauncherState() == State::None; }));
        EXPECT_FALSE(game.Launcher().SearchingForOpponent());
        EXPECT_EQ(ownRooms->State(), rooms::ClientState::Disconnected);
        game.Frames(120);
        EXPECT_EQ(LauncherState(), State::None) << "nothing of the cancelled search comes back";
    }
    // And the next search starts afresh.
    game.Launcher().BattleBtnCallback();
    ASSERT_TRUE(Play({}, [&] { return LauncherState() == State::WaitingForPlayers; }));
}

}  // namespace
}  // namespace ombrel::match::testing
