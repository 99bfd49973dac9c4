#pragma once
// The battle as the lock-step runner drives it: the start configuration rebuilt from its bytes,
// the eight commands registered in their wire order, frames that hold the whole battle, and a step
// that runs the systems in list order on one tick's commands.
//
// Every device builds the same simulation from the same start bytes and the same assets, so
// local, network and replay play all step exactly the same battle.

#include <memory>
#include <optional>

#include "lockstep/asset_database.h"
#include "lockstep/command_codec.h"
#include "lockstep/simulation.h"
#include "sim/frame.h"
#include "sim/match_context.h"

namespace ombrel::sim {

struct BattleOptions {
    // A local game hands over the one setting the start bytes do not carry.
    std::optional<FP> HordeMegabotDecreaseSpeedPercentage;
    bool CrossPlatformChecksum = false;
};

class BattleSimulation final : public lockstep::Simulation {
public:
    static lockstep::Result<std::unique_ptr<BattleSimulation>> Create(
        const lockstep::StartParameters& start, std::shared_ptr<const lockstep::AssetDatabase> assets,
        BattleOptions options = {});
    // The factory a runner takes; every simulation it builds shares the assets.
    static lockstep::SimulationFactory Factory(std::shared_ptr<const lockstep::AssetDatabase> assets,
                                               BattleOptions options = {});

    const lockstep::CommandCodec& Commands() const override { return codec_; }
    std::unique_ptr<lockstep::SimulationFrame> CreateFrame(
        const lockstep::SessionSettings& settings) override;
    void Step(lockstep::SimulationFrame& frame, const lockstep::TickInput& input) override;

    const MatchContext& Context() const { return *context_; }

    // One tick of a frame with the commands already set: the systems in order, then the cleanup.
    static void RunSystems(Frame& frame, bool verified);

private:
    BattleSimulation() = default;

    lockstep::CommandCodec codec_;
    std::shared_ptr<MatchContext> context_;
    std::vector<std::vector<std::uint8_t>> playerData_;
};

}  // namespace ombrel::sim
