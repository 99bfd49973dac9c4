#pragma once
// The battle scene's manager. It finds the board's objects, gives the two sides their
// controllers, runs the loading bar and the intro while the battle starts, and is the one place
// where a side's command record becomes a battle command. It mirrors the battle's events into the
// two sides and the display, ends the match once, reports the result, shows the result screen,
// writes the replay and leads back to the menus.
//
// Who sends for whom: a local human's command goes as the device's own player; a bot's or the
// tutorial rival's for player slot 1 (those games run both slots on this device); in bot training
// each bot side sends for its own index. Lane switches always go as the device's own player.

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/singleton.h"
#include "lockstep/command.h"
#include "match/battle_hud.h"
#include "match/game_command.h"
#include "match/match_enums.h"
#include "protocol/battle_replies.h"

namespace ombrel::sim {
class EventMatchStart;
class EventMatchEnd;
class EventPlayerEnergyChanged;
class EventPlayerTakeDamage;
class EventPlayerTurretBuilt;
class EventPlayerLaunchDropPod;
class EventPlayerLaunchSpell;
class EventPlayerUnitSpawned;
class EventDoubleElixir;
class EventOvertime;
}  // namespace ombrel::sim

namespace ombrel::match {

class ChatEventHandler;
class ClientController;
class DirectablePathNode;
class PathNode;
class PlayerClient;

class GamePlayManager final : public engine::Component, public engine::Singleton<GamePlayManager> {
public:
    static constexpr float kMatchResultScreenDelay = 3.2f;
    static constexpr float kLoadingSeconds = 2.0f;
    static constexpr float kTutorialBeginDelay = 2.25f;
    // How long a guest waits before asking whether the host's copy of the replay is stored.
    static constexpr std::chrono::seconds kGuestReplayCheckDelay{5};

    // The battle scene's manager; none outside a battle.

    void Configure(const engine::Fields& fields) override;

    void InitPlayerControllers();
    ClientController* GetPlayerClientController(E_Owner owner) const;
    void ExecutePlayerCommand(PlayerClient& player, const GameCommand& command);
    void DisableUnits(float delay);
    void EnableUnits();
    void DoCheapDamage(std::int32_t player);

    void CachePathNodes();
    void CacheLaunchableNodes();
    void InitNodesAndTurrets();

    void ShowVersusScreen();
    void VersusScreenFinished();
    void OnMatchRewardReceived(const std::optional<protocol::BattleResultOutputData>& reply);
    void OnHordeMatchRewardReceived(const std::optional<protocol::BattleHordeResultOutputData>& reply);
    void ShowResultScreen();
    void SaveReplay(bool withCheck, std::chrono::nanoseconds after = {});
    void SaveDelayedReplay();
    void LoadMainMenu();

    PlayerClient* LocalClient() const { return localClient_.Get(); }
    PlayerClient* RivalClient() const { return rivalClient_.Get(); }
    bool IsTutorialMode() const { return isTutorialMode_; }
    bool MatchRunning() const { return matchRunning_; }
    bool MatchEnded() const { return matchEnded_; }
    bool ResultShown() const { return resultShown_; }
    double MatchBeginLocalTime() const { return matchBeginLocalTime_; }
    bool RivalDisconnected() const { return rivalDisconnected_; }
    bool NodesInited() const { return nodesInited_; }
    const std::vector<glm::vec3>& LocalLaunchableNodes() const { return localLaunchableNodes_; }
    const std::vector<glm::vec3>& RivalLaunchableNodes() const { return rivalLaunchableNodes_; }
    const std::vector<engine::Handle<DirectablePathNode>>& Junctions() const { return junctions_; }
    DirectablePathNode* Junction(E_PathNodeType type) const;
    const std::string& ReplayText() const { return replayText_; }
    glm::vec3 SpawnPoint(std::int32_t player) const;

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    // Event reactions.
    void BeginMatch(const sim::EventMatchStart& e);
    void EndMatch(const sim::EventMatchEnd& e);
    void EnergyChanged(const sim::EventPlayerEnergyChanged& e);
    void PlayerTakeDamage(const sim::EventPlayerTakeDamage& e);
    void PlayerTurretBuilt(const sim::EventPlayerTurretBuilt& e);
    void PlayerDroppodLaunched(const sim::EventPlayerLaunchDropPod& e);
    void PlayerSpellLaunched(const sim::EventPlayerLaunchSpell& e);
    void PlayerUnitSpawned(const sim::EventPlayerUnitSpawned& e);
    void DoubleElixirRegenTime(const sim::EventDoubleElixir& e);
    void Overtime(const sim::EventOvertime& e);

    void StepLoading();
    void WatchRival();
    bool ReadingTutorialMessage();
    // The shown match clock keeps with the verified battle.
    void FollowBattleClock() const;
    void ScheduleFakeChat(int chancePercent, int minSeconds, int maxSeconds);
    void SendMatchResult(std::int32_t localPoints, std::int32_t rivalPoints);
    void FinishResult(protocol::E_GameResults computed);
    protocol::E_GameResults ComputedResult() const;
    void RefetchPlayerState();
    void SendBattleAnalytics(const ResultScreenData& screen, std::int32_t rankingReward) const;
    std::int32_t OwnHealth() const;
    std::int32_t RivalHealth() const;
    PlayerClient* ClientOf(std::int32_t player) const;
    std::string ProgressionName() const;
    void SendAnalytics(const std::string& name, const std::map<std::string, std::string>& properties) const;
    bool SendForSide(const PlayerClient& player, lockstep::Command& command);

    engine::Handle<PlayerClient> localClient_;
    engine::Handle<PlayerClient> rivalClient_;
    engine::Handle<engine::SceneObject> localSpawnPoint_;
    engine::Handle<engine::SceneObject> rivalSpawnPoint_;
    engine::Handle<engine::SceneObject> hordeWalls_;
    engine::Handle<ChatEventHandler> chat_;
    std::vector<engine::Handle<DirectablePathNode>> junctions_;
    std::map<E_PathNodeType, engine::Handle<DirectablePathNode>> directablePathNodes_;
    std::vector<engine::Handle<engine::SceneObject>> pathsNodes_;
    std::vector<glm::vec3> localLaunchableNodes_;
    std::vector<glm::vec3> rivalLaunchableNodes_;
    std::string replayText_;

    bool isTutorialMode_ = false;
    bool matchRunning_ = false;
    bool matchStarted_ = false;
    bool matchEnded_ = false;
    bool overtimeShown_ = false;
    bool resultShown_ = false;
    bool leaving_ = false;
    bool rivalDisconnected_ = false;
    bool nodesInited_ = false;
    bool loaded_ = false;
    float loadingTimer_ = 0;
    double matchBeginLocalTime_ = 0;
    double matchEndedTimer_ = 0;
    float matchResultScreenDelay_ = kMatchResultScreenDelay;
};

}  // namespace ombrel::match
