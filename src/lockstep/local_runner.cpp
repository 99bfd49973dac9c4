/*
 * Runs a match whose slots are all fed from queues on this device: Update turns elapsed time into
 * a number of due ticks, and each tick takes at most one waiting command per slot and steps with
 * the result as verified input.
 */
#include "lockstep/local_runner.h"

namespace ombrel::lockstep {

Result<std::unique_ptr<LocalRunner>> LocalRunner::Create(SimulationFactory factory, StartParameters start,
                                                         RunnerOptions options,
                                                         std::optional<std::int32_t> ownPlayer) {
    using R = Result<std::unique_ptr<LocalRunner>>;
    if (ownPlayer && (*ownPlayer < 0 || *ownPlayer >= start.PlayerCount)) {
        return R::Failure("player " + std::to_string(*ownPlayer) + " is not in the match");
    }
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<LocalRunner> runner(new LocalRunner(std::move(factory), options, ownPlayer));
    if (Result<Done> begun = runner->Begin(std::move(start)); !begun) return R::Failure(begun.Error());
    return runner;
}

void LocalRunner::Update(std::chrono::microseconds elapsed) {
    RunTicks(DueTicks(elapsed));
}

void LocalRunner::RunTicks(std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i)
        RunTick();
}

void LocalRunner::RunTick() {
    std::vector<PlayerInput> inputs;
    inputs.reserve(static_cast<std::size_t>(Settings().PlayerCount));
    for (std::int32_t slot = 0; slot < Settings().PlayerCount; ++slot) {
        // A slot with nothing queued still adds an entry, with empty bytes, so that inputs stays
        // indexed by slot.
        inputs.push_back(Decode(QueueOf(slot).Pop().value_or(std::vector<std::uint8_t>()), InputFlags::None));
    }
    StepVerified(std::move(inputs));
}

}  // namespace ombrel::lockstep
