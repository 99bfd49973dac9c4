/*
 * Plays a recorded match through the base Runner: elapsed time becomes a number of due ticks, and
 * each tick steps the verified frame with the replay's inputs. After each step the recorded
 * checksums reached so far are compared with the played ones, and a difference is reported without
 * stopping the playback.
 */
#include "lockstep/replay_runner.h"

#include <algorithm>
#include <cmath>

namespace ombrel::lockstep {

Result<std::unique_ptr<ReplayRunner>> ReplayRunner::Create(SimulationFactory factory, ReplayFile replay,
                                                           RunnerOptions options) {
    using R = Result<std::unique_ptr<ReplayRunner>>;
    // Copied before the replay is moved into the runner, because Begin still needs it.
    StartParameters start = replay.Start;
    std::unique_ptr<ReplayRunner> runner(new ReplayRunner(std::move(factory), std::move(replay), options));
    if (Result<Done> begun = runner->Begin(std::move(start)); !begun)
        return R::Failure("replay: " + begun.Error());
    return runner;
}

void ReplayRunner::SetPlaybackSpeed(double speed) {
    // Infinity and NaN fall back to real time; clamping alone would let NaN through.
    speed_ = std::isfinite(speed) ? std::clamp(speed, 0.0, kMaxPlaybackSpeed) : 1.0;
}

void ReplayRunner::Update(std::chrono::microseconds elapsed) {
    RunTicks(DueTicks(elapsed, speed_));
}

void ReplayRunner::RunTicks(std::int32_t count) {
    for (std::int32_t i = 0; i < count && !Finished(); ++i)
        RunTick();
}

void ReplayRunner::RunTick() {
    StepVerified(provider_.Next(Sim().Commands()));
    const auto& checksums = replay_.Checksums;
    while (nextChecksum_ < checksums.size() && checksums[nextChecksum_].Tick <= VerifiedTick()) {
        const ReplayChecksum& recorded = checksums[nextChecksum_++];
        const std::uint64_t played = *VerifiedChecksum(recorded.Tick);
        if (played == recorded.Value) continue;
        ReportDesync({recorded.Tick, "replay", played, recorded.Value, VerifiedFrame().Dump(),
                      "(only the checksum was recorded)"});
    }
}

}  // namespace ombrel::lockstep
