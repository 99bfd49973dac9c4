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

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "engine/scene/component.h"
#include "lockstep/replay_file.h"
#include "lockstep/simulation.h"
#include "protocol/battle_replies.h"
#include "protocol/shared_enums.h"

namespace ombrel::engine {
class SceneLoad;
}

namespace ombrel::match {

class MatchLauncher final : public engine::Component {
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

    static MatchLauncher* Instance();

    void Configure(const engine::Fields& fields) override;

    // Battle buttons.
    void BattleBtnCallback();
    void EventBattleBtnCallback();
    void HordeBattleBtnCallback();
    void TestBattleBtnCallback();
    void BattleButtonPressed();
    void CancelSearchForOpponent(bool instantCancel);
    void ResetLaunchState();
    bool SearchingForOpponent() const { return searchingForOpponent_; }
    State LauncherState() const { return state_; }

    // False, with the error shown, when the recorded battle cannot be played.
    bool LaunchReplayGame(const std::string& replayFileString, const protocol::BattleHistoryData& battleData,
                          bool invertPlayersData, bool invertHost);

    void PrepareGame(protocol::E_GameMode mode, bool holdMatchStart, std::string mapGUID, std::int32_t initialEnergy,
                     std::string rivalName, std::int32_t rivalCups, std::int32_t rivalLevel, protocol::E_GameSubMode subMode);
    std::string GetCurrentMapGUID();
    std::string GetRandomMapGUID();
    void OnLocalBotInfoReceived(bool success, const std::optional<protocol::PlayerJoinedData>& botData);
    void StartMatch();

    // Only these names are battle maps.
    static bool IsArenaName(std::string_view name);
    const GamePrepData& PrepData() const { return gamePrepData_; }
    std::int32_t FakeSearchingSeconds() const { return fakeSearchingTimerSeconds_; }

protected:
    void OnWake() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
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
    std::shared_ptr<engine::SceneLoad> mapLoad_;
    // Match ids and seeds draw from their own generator: the card dealing and the bot reseed the
    // shared one with the match seed, which would make them repeat.
    std::mt19937 ids_{std::random_device{}()};
};

}  // namespace ombrel::match
