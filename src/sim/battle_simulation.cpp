/*
 * Builds a battle from start bytes and advances it one tick at a time. Create decodes the
 * configuration and makes the match context, CreateFrame prepares a first frame from it, and Step
 * loads one tick's player data and commands before RunSystems updates the systems. The context is
 * shared by the simulation and its frames.
 */
#include "sim/battle_simulation.h"

#include <algorithm>

#include "sim/commands.h"

namespace ombrel::sim {

using lockstep::Result;

Result<std::unique_ptr<BattleSimulation>> BattleSimulation::Create(
    const lockstep::StartParameters& start, std::shared_ptr<const lockstep::AssetDatabase> assets,
    BattleOptions options) {
    using Failure = Result<std::unique_ptr<BattleSimulation>>;
    auto config = RuntimeConfig::FromByteArray(start.Config);
    if (!config) return Failure::Failure(config.Error());
    // Tests whether the option is present, not its value, so a given zero also overrides. It must
    // happen before the configuration is moved into the context.
    if (options.HordeMegabotDecreaseSpeedPercentage) {
        config->HordeMegabotDecreaseSpeedPercentage = *options.HordeMegabotDecreaseSpeedPercentage;
    }
    MatchSettings settings;
    settings.PlayerCount = start.PlayerCount;
    settings.SimulationRate = start.TickRate;
    settings.CrossPlatformChecksum = options.CrossPlatformChecksum;
    auto context =
        MatchContext::Create(std::move(*config), std::move(assets), SystemList::CreateSystems(), settings);
    if (!context) return Failure::Failure(context.Error());
    std::unique_ptr<BattleSimulation> simulation(new BattleSimulation());
    RegisterCommands(simulation->codec_);
    simulation->context_ = std::move(*context);
    simulation->playerData_ = start.PlayerData;
    return simulation;
}

lockstep::SimulationFactory BattleSimulation::Factory(std::shared_ptr<const lockstep::AssetDatabase> assets,
                                                      BattleOptions options) {
    // The lambda keeps its own reference to the assets and passes a copy to each Create, so it can
    // be called repeatedly.
    return [assets = std::move(assets), options](
               const lockstep::StartParameters& start) -> Result<std::unique_ptr<lockstep::Simulation>> {
        auto built = Create(start, assets, options);
        if (!built) return Result<std::unique_ptr<lockstep::Simulation>>::Failure(built.Error());
        return std::unique_ptr<lockstep::Simulation>(std::move(*built));
    };
}

std::unique_ptr<lockstep::SimulationFrame> BattleSimulation::CreateFrame(const lockstep::SessionSettings&) {
    auto frame = std::make_unique<Frame>(context_);
    // Player data goes in before any OnInit, so systems can already read it while initialising.
    for (std::size_t player = 0; player < playerData_.size(); ++player) {
        if (!playerData_[player].empty())
            frame->UpdatePlayerData(static_cast<int>(player), playerData_[player]);
    }
    const SystemList& systems = context_->Systems();
    for (int i = 0; i < systems.Size(); ++i)
        systems.At(i).OnInit(*frame);
    return frame;
}

void BattleSimulation::RunSystems(Frame& frame, bool verified) {
    frame.PreSimulatePrepare(verified);
    const SystemList& systems = frame.Context().Systems();
    for (int i = 0; i < systems.Size(); ++i) {
        // The enabled flag is read just before each system's turn rather than once for the whole
        // tick.
        if (frame.IsSystemEnabled(i)) systems.At(i).Update(frame);
    }
    frame.PostSimulateCleanup();
}

void BattleSimulation::Step(lockstep::SimulationFrame& simulationFrame, const lockstep::TickInput& input) {
    auto& frame = static_cast<Frame&>(simulationFrame);
    frame.ClearPlayerCommands();
    const auto players = std::min<std::size_t>(input.Players.size(), Frame::kMaxPlayers);
    for (std::size_t p = 0; p < players; ++p) {
        const lockstep::PlayerTickInput& in = input.Players[p];
        const int player = static_cast<int>(p);
        // Empty data means nothing new and leaves the known entry in place. Data of an absent
        // player is ignored, though the command below is still set.
        if (!in.PlayerData.empty() && !lockstep::HasFlag(in.Flags, lockstep::InputFlags::PlayerNotPresent)) {
            // Only a change makes a new entry: the map is shared by every copy of the frame.
            const auto& known = frame.PlayerDatas();
            const auto found = known.find(player);
            // The four-iterator comparison also reports a difference when only the lengths differ.
            if (found == known.end() || !std::equal(found->second.Data.begin(), found->second.Data.end(),
                                                    in.PlayerData.begin(), in.PlayerData.end())) {
                frame.UpdatePlayerData(player, in.PlayerData);
            }
        }
        frame.SetPlayerCommand(player, in.Command);
    }
    RunSystems(frame, input.Verified);
    // Cleared again so the finished frame carries no commands out of its tick.
    frame.ClearPlayerCommands();
}

}  // namespace ombrel::sim
