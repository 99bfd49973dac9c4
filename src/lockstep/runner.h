#pragma once
// The runner: drives a game's simulation tick by tick from its players' commands.
//
// Local, network and replay play are three small variants of this one class. All of them step a
// verified frame from final inputs, deliver its events, record the inputs and checksums, and can
// export the match as a replay. The variants differ only in where a tick's inputs come from: the
// local device's own queues (LocalRunner), a relay shared with the other devices, with prediction
// and rollback while the inputs travel (NetworkRunner), or a recorded history (ReplayRunner).
//
// Every command this device sends goes through the same encoder and decoder as a peer's, so a
// command is accepted or refused alike on every device.
//
// In the "rollback all the time" mode the runner also restores a copy of the frame from a few ticks
// back after every tick, alternately by copying and by a serialised round trip, re-simulates to the
// present and compares checksums; the first difference is reported with both frames' dumps.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/callback_list.h"
#include "lockstep/command_queue.h"
#include "lockstep/event_dispatcher.h"
#include "lockstep/input_history.h"
#include "lockstep/result.h"
#include "lockstep/simulation.h"

namespace ombrel::lockstep {

// What a runner keeps for its replay.
enum class RecordingFlags : std::uint8_t { None = 0, Input = 1, Checksums = 2, Default = 3, All = 255 };
constexpr bool HasFlag(RecordingFlags flags, RecordingFlags flag) {
    return (static_cast<std::uint8_t>(flags) & static_cast<std::uint8_t>(flag)) != 0;
}

struct RunnerOptions {
    std::size_t CommandQueueLimit = CommandQueue::kDefaultLimit;
    RecordingFlags Recording = RecordingFlags::Default;
    // A checksum every this many ticks goes into the replay.
    std::int32_t ChecksumInterval = 60;
    // Restore and re-simulate after every tick and compare (a test mode).
    bool RollbackAlways = false;
    // How far back that mode restores.
    std::int32_t RollbackDepth = 6;
    // Longest catch-up in one update; time beyond it is dropped rather than frozen on.
    std::int32_t MaxTicksPerUpdate = 120;
    // Network play: ticks this device sends its commands ahead, and the furthest it predicts.
    std::int32_t InputDelayTicks = 3;
    std::int32_t MaxPredictionTicks = 30;
    // Verified frames kept, to dump the one a peer disagrees about; network play keeps at least 32.
    std::int32_t KeptFrames = 0;
};

// Two simulations of one tick disagree.
struct DesyncReport {
    std::int32_t Tick = 0;
    // "peer" (another device), "rollback" (a re-simulation here) or "replay" (the recording).
    std::string Source;
    std::uint64_t LocalChecksum = 0;
    std::uint64_t OtherChecksum = 0;
    std::string LocalDump;
    std::string OtherDump;
};

class Runner {
public:
    virtual ~Runner();
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    // Advances by the wall time since the last update.
    virtual void Update(std::chrono::microseconds elapsed) = 0;

    // Queues a command of the device's own player; false when refused (no own player, unknown
    // command type, queue full).
    bool SendCommand(Command& command);
    // Queues a command for a player slot this device drives.
    bool SendCommand(std::int32_t slot, Command& command);
    virtual std::optional<std::int32_t> LocalPlayer() const = 0;
    bool HasLocalPlayer() const { return LocalPlayer().has_value(); }
    virtual bool IsLocalSlot(std::int32_t slot) const = 0;
    // Round trip to the relay, when there is one.
    virtual std::optional<std::int32_t> PingMilliseconds() const { return std::nullopt; }

    bool Started() const { return simulation_ != nullptr; }
    const SessionSettings& Settings() const { return settings_; }
    const StartParameters& StartedWith() const { return start_; }
    std::int32_t VerifiedTick() const { return verifiedTick_; }
    virtual std::int32_t PredictedTick() const { return verifiedTick_; }
    const SimulationFrame& VerifiedFrame() const { return *verified_; }
    virtual const SimulationFrame& PredictedFrame() const { return *verified_; }
    // The flags of the player's input in the latest verified tick.
    InputFlags LatestVerifiedInputFlags(std::int32_t player) const;
    std::optional<std::uint64_t> VerifiedChecksum(std::int32_t tick) const;

    const InputHistory& History() const { return history_; }
    // The match so far as replay text.
    std::string ExportReplay() const;

    const std::vector<DesyncReport>& Desyncs() const { return desyncs_; }
    CallbackList<const DesyncReport&>& OnDesync() { return onDesync_; }

protected:
    explicit Runner(SimulationFactory factory, RunnerOptions options);

    // Builds the simulation and the start frame.
    Result<Done> Begin(StartParameters start);
    const RunnerOptions& Options() const { return options_; }
    Simulation& Sim() { return *simulation_; }
    CommandQueue& QueueOf(std::int32_t slot) { return queues_[static_cast<std::size_t>(slot)]; }
    PlayerInput Decode(std::vector<std::uint8_t> bytes, InputFlags flags) const;

    // Simulates the next verified tick from final inputs, delivers, records and checks it.
    void StepVerified(std::vector<PlayerInput> inputs);
    // Simulates one tick into a frame; delivers its events unless told not to.
    void StepFrame(SimulationFrame& frame, std::int32_t tick, std::span<const PlayerInput> inputs,
                   bool verified, bool deliver);
    std::unique_ptr<SimulationFrame> NewFrame();
    // The kept copy of a recent verified frame, if still kept.
    const SimulationFrame* KeptFrame(std::int32_t tick) const;
    void ReportDesync(DesyncReport report);
    // Converts elapsed wall time into due ticks, keeping the remainder exactly.
    std::int32_t DueTicks(std::chrono::microseconds elapsed, double speed = 1.0);

private:
    void Keep(std::int32_t tick);
    void CheckByRollback();

    SimulationFactory factory_;
    RunnerOptions options_;
    StartParameters start_;
    SessionSettings settings_;
    std::unique_ptr<Simulation> simulation_;
    std::unique_ptr<SimulationFrame> verified_;
    std::int32_t verifiedTick_ = 0;
    std::vector<CommandQueue> queues_;
    EventDispatcher dispatcher_;
    InputHistory history_;
    std::vector<std::uint64_t> checksums_;
    std::vector<PlayerTickInput> stepInputs_;

    struct KeptCopy {
        std::int32_t Tick = -1;
        std::unique_ptr<SimulationFrame> Frame;
    };
    std::vector<KeptCopy> kept_;
    std::unique_ptr<SimulationFrame> scratch_;
    bool rollbackDiverged_ = false;
    std::int64_t clock_ = 0;

    std::vector<DesyncReport> desyncs_;
    CallbackList<const DesyncReport&> onDesync_;
};

}  // namespace ombrel::lockstep
