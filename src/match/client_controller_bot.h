#pragma once
// The bot: plays a side without a person, through the same command records as a player's taps.
// It holds the side's deck as a hand of four, a queue of four and the rest, and decides either by
// a scripted procedure of timers and chance or, as an agent, from the action its decision gives
// (a trained policy's, or the heuristic's when there is none).
//
// A turret request stays pending until the battle reports the turret built or a moment has
// passed, so a spot is never asked for twice at once.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "match/client_controller.h"
#include "protocol/card_records.h"

namespace ombrel::platform {
class ObservationSink;
}

namespace ombrel::match {

enum class E_IAAction : std::int32_t {
    NONE = 0,
    CARD_1 = 1,
    CARD_2 = 2,
    CARD_3 = 3,
    CARD_4 = 4,
    LAUNCH_CARD_1 = 5,
    LAUNCH_CARD_2 = 6,
    LAUNCH_CARD_3 = 7,
    LAUNCH_CARD_4 = 8,
    TOWER_1 = 9,
    TOWER_2 = 10,
    SWITCHER_1 = 11,
    SWITCHER_2 = 12,
    SWITCHER_3 = 13,
};

class ClientControllerBot final : public ClientController {
public:
    static constexpr int launchAfterSpawns = 5;
    static constexpr std::int32_t k_maxEnergy = 10;
    // How long a turret request waits for the battle's answer before the bot may ask again.
    static constexpr double kTurretRequestSeconds = 1.0;

    void Init(PlayerClient& client) override;
    void UpdateLogic(std::span<const float> vectorAction) override;
    void OnTurretBuilt(sim::E_TurretLoc loc) override;
    void OnBaseTurretDestroyed(sim::E_TurretLoc loc) override;
    void UpdateTurretsFlags(bool topTurretBuilt, bool botTurretBuilt) override;

    void DisableTurretBuild();
    void Decide(std::span<float> actionsOut);
    void CollectObservations(platform::ObservationSink& sink) const;

    // The agent's step and its card and turret actions.
    void AgentIA(std::span<const float> vectorAction);
    void LaunchCard(int unit, bool launch, int launchPosition);
    void LaunchTurrent(bool isTopTurrent);

    const std::vector<protocol::DeckUnit>& Hand() const { return handUnits_; }
    const std::vector<protocol::DeckUnit>& Queue() const { return deckedUnits_; }
    const std::vector<protocol::DeckUnit>& Rest() const { return unitsID_; }
    const std::vector<std::pair<std::int32_t, E_PathNodeType>>& SimNodes() const { return mySimNodes_; }
    bool AvoidBuildTop() const { return avoidBuildTop_; }
    bool AvoidBuildBot() const { return avoidBuildBot_; }
    bool UsingAgent() const { return usingAgent_; }

private:
    void PrepareDeck();
    void FillHandAndQueue();
    void SetTimers();
    void ScriptedStep();
    void TurretChoice();
    void SendTurret(bool top);
    void RefreshTurrets();
    void SwitchRandomNode();
    bool MaySwitch() const;
    void CycleCard(std::size_t index);
    void Reward(float reward);
    std::int32_t Energy() const;
    std::int32_t Cost(const std::string& unitID) const;
    bool IsSpell(const std::string& unitID) const;
    std::int32_t InternalLevel(const protocol::DeckUnit& unit) const;
    std::vector<glm::vec3> LaunchPoints(bool spell) const;
    sim::E_TurretLoc Spot(bool top) const;
    bool IsTrainingSide0() const;
    double RandomIn(float min, float max) const;

    std::vector<protocol::DeckUnit> unitsID_;
    std::vector<protocol::DeckUnit> handUnits_;
    std::vector<protocol::DeckUnit> deckedUnits_;
    protocol::DeckUnit topTurret_;
    protocol::DeckUnit botTurret_;
    std::vector<std::pair<std::int32_t, E_PathNodeType>> mySimNodes_;
    float spawnTimeMin_ = 17, spawnTimeMax_ = 23, switchNodeTimeMin_ = 8, switchNodeTimeMax_ = 14;
    double nextSpawnTime_ = 0;
    double nextSwitchNodeTime_ = 0;
    int currentSpawn_ = 0;
    std::vector<glm::vec3> randomLaunchPositions_;
    std::string topTurretID_, botTurretID_;
    std::int32_t topTurretLevel_ = 0, botTurretLevel_ = 0;
    bool avoidBuildTop_ = false;
    bool avoidBuildBot_ = false;
    bool energyAction_ = false;
    bool usingAgent_ = false;
    std::optional<sim::E_TurretLoc> pendingTurret_;
    double pendingTurretUntil_ = 0;
};

}  // namespace ombrel::match
