#pragma once
// The match flow: start timers, set-up and start, the clock, double energy, the end of regular
// time, overtime, base hits with the loss of turrets, the end with its stars, and the timed
// happenings of the event modes (triggers, random lane switches, nuclear drops). Never disabled;
// all its state is in the globals.

#include <string_view>

#include "sim/signals.h"
#include "sim/system_base.h"

namespace ombrel::sim {

class GameplaySystem final : public SystemBase,
                             public ISignalOnPlayerGetDamage,
                             public ISignalRemoteMatchStart {
public:
    static constexpr int kInitialBaseHealth = 3;
    static constexpr std::int32_t kEnergyTriggerCode = 200;
    static constexpr std::int32_t kCollectableTriggerCode = 201;
    static constexpr std::int32_t kSmallNuclearCode = 39;
    static constexpr std::int32_t kLargeNuclearCode = 34;

    std::string_view Name() const override { return "GameplaySystem"; }
    void OnInit(Frame& frame) override;
    void Update(Frame& frame) override;
    void OnPlayerGetDamage(Frame& frame, PlayerRef player) override;
    void RemoteMatchStart(Frame& frame) override;

private:
    static void SetupMatch(Frame& frame);
    static void StartMatch(Frame& frame);
    static void SetDoubleElixir(Frame& frame);
    static void EndMatch(Frame& frame);
    static void SetOvertime(Frame& frame);
    static void EventTimers(Frame& frame);
    static void NuclearDrop(Frame& frame);
    static void FrindNextTriggerPosition(Frame& frame);
    static void SpawnTrigger(Frame& frame, int pos, bool local);
    static void SwitchNodes(Frame& frame);
    static void DisableTurrets(Frame& frame, E_TurretLoc only, bool all);
};

}  // namespace ombrel::sim
