#pragma once
// The match launcher turns a press of a battle button into a running battle. From the player's
// tutorial progress and the chosen game mode it picks a scripted tutorial, bot training, a horde
// battle or a search; a search that finds nobody within its randomised time becomes a battle
// against a rival the server supplies, who plays under a player's name. It then fills the
// battle's start configuration, loads the map in the background and starts the battle's runner
// exactly once per launch.
//
// It lives from the start scene on and survives every scene load. Every continuation of a launch
// (a server reply, the end of a map load) carries the launch's number, so one that arrives after
// the launch was reset or replaced does nothing.
//
// A battle between two people meets in a room of the room service: a random room for a search, an
// invisible room named by the challenger for a friendly battle. Both sides read the room's
// properties in the order the service echoes them (the map before "both players are in"), load
// the map, publish their load flag, and hand the relay their start; the relay starts both devices
// on the room creator's configuration.

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/singleton.h"
#include "lockstep/network_runner.h"
#include "lockstep/replay_file.h"
#include "lockstep/simulation.h"
#include "platform/rooms/room_client.h"
#include "platform/rooms/room_relay_transport.h"
#include "protocol/battle_replies.h"
#include "protocol/meta_records.h"
#include "protocol/shared_enums.h"

namespace ombrel::engine {
class SceneLoad;
}

namespace ombrel::match {

class MatchLauncher final : public engine::Component,
                            public engine::Singleton<MatchLauncher>,
                            private platform::rooms::RoomCallbacks {
public:
    enum class State : std::int32_t {
        None = 0,
        Connecting = 1,
        JoiningRandomRoom = 2,
        CreatingRoom = 3,
        WaitingForPlayers = 4,
        WaitingHidingRoom = 5,
        WaitingForBotInfo = 6,
        SyncingInsideRoom = 7,
        GameReady = 8,
        CancelingGame = 9,
        Error = 10,
    };

    enum class StartMode { Local, Multiplayer, Replay };

    // What to do once the room service is reached.
    enum class E_OnConnectedAction : std::int32_t {
        NONE = 0,
        ONLINE_MATCH = 1,
        RECONNECT_ONLINE_MATCH = 2,
        CREATE_FRIENDLY_BATTLE = 3,
        JOIN_FRIENDLY_BATTLE = 4,
    };

    // How long a member who left keeps its seat in a room, in milliseconds.
    static constexpr std::int32_t kPlayerTtlMs = 35000;

    struct GamePrepData {
        lockstep::StartParameters StartParameters;
        StartMode Mode = StartMode::Local;
        std::int32_t PlayerCount = 2;
        std::string GameID;
        // Settings of a local game that its byte form does not carry.
        std::optional<lockstep::FP> HordeMegabotDecreaseSpeedPercentage;
        bool Recorded = false;
    };

    static constexpr float kDefaultMaxSearchTimer = 16.0f;
    static constexpr std::size_t kMaxReplayTextBytes = 32 * 1024 * 1024;
    static constexpr int kArenaCount = 9;

    void Configure(const engine::Fields& fields) override;

    // Battle buttons.
    void BattleBtnCallback();
    void EventBattleBtnCallback();
    void HordeBattleBtnCallback();
    void TestBattleBtnCallback();
    void BattleButtonPressed();
    // The first tutorial battle whatever the player's progress: a new player's first start, or a
    // development build set to play it again.
    void StartFirstTutorial(const std::string& rivalName);
    void CancelSearchForOpponent(bool instantCancel);
    void ResetLaunchState();
    bool SearchingForOpponent() const { return searchingForOpponent_; }
    State LauncherState() const { return state_; }

    // Friendly battles: the challenger makes an invisible room named after both players; the
    // friend, once it accepts the invitation, joins that room by name.
    void CreateFriendlyMatch(const std::string& friendID, const std::string& friendNickName, bool fromSquad);
    void ConnectToFriendlyMatch(const std::string& matchID);

    // False, with the error shown, when the recorded battle cannot be played.
    bool LaunchReplayGame(const std::string& replayFileString, const protocol::BattleHistoryData& battleData,
                          bool invertPlayersData, bool invertHost);

    void PrepareGame(protocol::E_GameMode mode, bool holdMatchStart, std::string mapGUID,
                     std::int32_t initialEnergy, std::string rivalName, std::int32_t rivalCups,
                     std::int32_t rivalLevel, protocol::E_GameSubMode subMode);
    std::string GetCurrentMapGUID();
    // The battle map of an arena, the player's own or a recorded battle's.
    std::string MapGUIDForArena(std::int32_t arena);
    std::string GetRandomMapGUID();
    void OnLocalBotInfoReceived(bool success, const std::optional<protocol::PlayerJoinedData>& botData);
    void StartMatch();

    // The trophies a search accepts in a rival's room, both ends included.
    struct RankingWindow {
        std::int32_t low = 0;
        std::int32_t high = 0;
    };
    static RankingWindow SearchWindow(std::int32_t trophies, bool event,
                                      const protocol::GeneralGameConfigData& config);

    // Only these names are battle maps.
    static bool IsArenaName(std::string_view name);
    const GamePrepData& PrepData() const { return gamePrepData_; }
    std::int32_t FakeSearchingSeconds() const { return fakeSearchingTimerSeconds_; }

protected:
    void OnWake() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    static std::int32_t ArenaLeagueStart();
    void SearchForOpponent();
    void StartTutorial(std::int32_t tutorialStep);
    void WaitForRival(double elapsed);
    void RequestBot();
    void MaxSearchTimeReached();
    void SetMatchID();
    void RaiseError(const std::string& cause, const std::string& textTerm, bool backToMenu);
    void OnErrorBackToMenu();
    void StartLoadingMapAsync(std::string mapGUID);
    engine::Routine MapLoading(std::shared_ptr<engine::SceneLoad> load, std::uint64_t started);
    void OnMapLoadCompleted();
    void StartSimGame();
    bool HasFullDeck() const;
    bool LaunchUnderWay() const;
    double Now() const;

    // The room road (room_launches.cpp).
    platform::rooms::RoomClient* Rooms() const;
    void RealtimeConnect(E_OnConnectedAction action);
    void CreateOrJoinRoom();
    void CreateSearchRoom();
    // Makes this device the host of a new match and registers it with the backend.
    void RegisterHostedMatch(const std::string& modeName);
    void PublishPlayerProperties();
    void CreateFriendlyRoom();
    void JoinFriendlyRoom();
    void TakeRival(const platform::rooms::RoomPlayer& rival);
    void SyncInsideRoom();
    bool PublishLoadFlag();
    static std::int32_t InitialEnergy();
    void LeaveRoomAndDisconnect();
    bool StartNetworkGame(lockstep::SimulationFactory factory, const lockstep::RunnerOptions& options);
    void AwaitNetworkStart();
    bool InRoomRoad() const;
    void OnConnectedToMaster() override;
    void OnFailedToConnect(platform::rooms::DisconnectCause cause) override;
    void OnConcurrentUserLimit() override;
    void OnDisconnected(platform::rooms::DisconnectCause cause) override;
    void OnJoinRandomFailed(const std::string& message) override;
    void OnJoinRoomFailed(const std::string& message) override;
    void OnCreateRoomFailed(const std::string& message) override;
    void OnCreatedRoom() override;
    void OnJoinedRoom() override;
    void OnPlayerEntered(const platform::rooms::RoomPlayer& player) override;
    void OnPlayerLeft(const platform::rooms::RoomPlayer& player) override;
    std::int32_t RandomInt(std::int32_t min, std::int32_t maxExclusive);

    State state_ = State::None;
    bool searchingForOpponent_ = false;
    bool gamelaunched_ = false;
    bool matchIDAssigned_ = false;
    bool maxSearchReported_ = false;
    std::int32_t fakeSearchingTimerSeconds_ = 0;
    double searchStartTimer_ = 0;
    double cancelStartTimer_ = 0;
    float maxSearchTimer_ = kDefaultMaxSearchTimer;
    std::uint64_t launch_ = 0;
    GamePrepData gamePrepData_;
    std::optional<lockstep::ReplayFile> replay_;
    // The room road's state: the rival as its properties tell it, which room properties were
    // seen, and the relay line with the runner that waits on it for the start.
    E_OnConnectedAction onConnectedAction_ = E_OnConnectedAction::NONE;
    std::string friendNickName_;
    std::string friendID_;
    std::string matchID_;
    bool friendlyFromSquad_ = false;
    std::string onlineRivalNickname_;
    std::int32_t onlineRivalRanking_ = 0;
    std::int32_t onlineRivalLevel_ = 1;
    bool mapGUIDCheck_ = false;
    bool playersConnectedCheck_ = false;
    bool hostLoadComplete_ = false;
    bool guestLoadComplete_ = false;
    std::unique_ptr<platform::rooms::RoomRelayTransport> transport_;
    std::unique_ptr<lockstep::NetworkRunner> pendingNetwork_;
    const lockstep::Runner* networkRunner_ = nullptr;
    std::shared_ptr<engine::SceneLoad> mapLoad_;
    // Match ids and seeds draw from their own generator: the card dealing and the bot reseed the
    // shared one with the match seed, which would make them repeat.
    std::mt19937 ids_{std::random_device{}()};
};

}  // namespace ombrel::match
