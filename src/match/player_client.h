#pragma once
// One side of the battle: "LocalClient" is player index 0 and "RivalClient" player index 1 on
// every device. It mirrors its side's base health and energy as the battle reports them, carries
// the controller that decides the side's actions, and forwards that controller's command records
// to the battle manager. For a bot side it is also the decision-making agent.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "engine/scene/component.h"
#include "match/client_controller.h"
#include "match/match_enums.h"
#include "platform/agents/agent.h"

namespace ombrel::match {

class PlayerClient final : public engine::Component, public platform::Agent {
public:
    static constexpr std::int32_t k_initialPlayerHealth = 3;
    // The observation vector's length outside bot training.
    static constexpr std::size_t kObservationSize = 3516;

    PlayerClient();

    void Configure(const engine::Fields& fields) override;

    // Builds a new controller of the type (dropping any earlier one) and sets it up.
    void Init(E_ClientControllerType controllerType, std::int32_t playerID);
    void Enable();
    void Disable();

    std::int32_t GetHealth() const { return health_; }
    std::int32_t GetEnergy() const { return energy_; }
    ClientController* GetController() const { return controller_.get(); }
    std::int32_t PlayerID() const { return playerID_; }
    bool IsEnabled() const { return enabled_; }

    // True when the hit left the base without health.
    bool DecreaseHealth(std::int32_t amount, std::int32_t playerID);
    void AddEnergy(std::int32_t amount, bool keepProgress, bool isLocal);
    void RemoveEnergy(std::int32_t amount, bool keepProgress, bool isLocal);

    void ForwardGameCommand(const GameCommand& command);

protected:
    void OnUpdate() override;
    void CollectObservations(platform::ObservationSink& sink) override;
    void OnActionReceived(std::span<const float> actions) override;
    void Heuristic(std::span<float> actionsOut) override;

private:
    using Factory = std::function<std::unique_ptr<ClientController>()>;
    bool IsBot() const;

    std::map<E_ClientControllerType, Factory> clientFactory_;
    std::unique_ptr<ClientController> controller_;
    platform::DecisionRequester decisions_;
    std::int32_t health_ = k_initialPlayerHealth;
    std::int32_t energy_ = 0;
    std::int32_t playerID_ = 0;
    bool enabled_ = false;
};

}  // namespace ombrel::match
