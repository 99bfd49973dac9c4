#pragma once
// Local play: this device drives every player slot (the player and a bot or a tutorial rival),
// so every tick's input is final at once and nothing is ever predicted.

#include "lockstep/runner.h"

namespace ombrel::lockstep {

class LocalRunner final : public Runner {
public:
    // ownPlayer: the slot that SendCommand(command) sends for; none for a match of bots only.
    static Result<std::unique_ptr<LocalRunner>> Create(SimulationFactory factory, StartParameters start,
                                                       RunnerOptions options = {},
                                                       std::optional<std::int32_t> ownPlayer = 0);

    void Update(std::chrono::microseconds elapsed) override;
    // Simulates exactly this many ticks, whatever the clock says.
    void RunTicks(std::int32_t count);

    std::optional<std::int32_t> LocalPlayer() const override { return ownPlayer_; }
    bool IsLocalSlot(std::int32_t) const override { return true; }

private:
    LocalRunner(SimulationFactory factory, RunnerOptions options, std::optional<std::int32_t> ownPlayer)
        : Runner(std::move(factory), options), ownPlayer_(ownPlayer) {}
    void RunTick();

    std::optional<std::int32_t> ownPlayer_;
};

}  // namespace ombrel::lockstep
