#pragma once
// Replay play: a recorded match stepped from its history at an adjustable speed. Every tick is
// verified; where the recording carries a checksum, the playback is compared with it and a
// difference is reported like any other divergence.

#include "lockstep/replay_file.h"
#include "lockstep/runner.h"

namespace ombrel::lockstep {

class ReplayRunner final : public Runner {
public:
    static constexpr double kMaxPlaybackSpeed = 64.0;

    static Result<std::unique_ptr<ReplayRunner>> Create(SimulationFactory factory, ReplayFile replay,
                                                        RunnerOptions options = {});

    void Update(std::chrono::microseconds elapsed) override;
    void RunTicks(std::int32_t count);

    // 1 is real time, 0 pauses; clamped to 0..kMaxPlaybackSpeed.
    void SetPlaybackSpeed(double speed);
    double PlaybackSpeed() const { return speed_; }
    bool Finished() const { return provider_.Finished(); }
    const ReplayFile& Replay() const { return replay_; }

    // A replay is watched from player 0's seat, so the views colour and turn the board as that
    // player saw it; no slot takes commands.
    std::optional<std::int32_t> LocalPlayer() const override { return 0; }
    bool IsLocalSlot(std::int32_t) const override { return false; }

private:
    ReplayRunner(SimulationFactory factory, ReplayFile replay, RunnerOptions options)
        : Runner(std::move(factory), options), replay_(std::move(replay)), provider_(replay_) {}
    void RunTick();

    ReplayFile replay_;
    ReplayInputProvider provider_;
    std::size_t nextChecksum_ = 0;
    double speed_ = 1.0;
};

}  // namespace ombrel::lockstep
