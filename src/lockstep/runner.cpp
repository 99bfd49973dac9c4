/*
 * Runs a match forward on its verified frame and keeps what is needed to check and export it.
 * Begin builds the simulation and the frame of tick 0; from then on StepVerified advances one tick
 * at a time, appending the inputs to the history, the checksum to a list indexed by tick, and a
 * frame copy to a ring. When RollbackAlways is set, CheckByRollback replays the last few ticks
 * from that ring on a scratch frame and compares checksums. DueTicks turns elapsed time into tick
 * counts, and ExportReplay rebuilds a replay from the history and checksums.
 */
#include "lockstep/runner.h"

#include <algorithm>
#include <cmath>

#include "core/log.h"
#include "lockstep/replay_file.h"

namespace ombrel::lockstep {

Runner::Runner(SimulationFactory factory, RunnerOptions options)
    : factory_(std::move(factory)), options_(options) {}

Runner::~Runner() {
    // Events still listed go back to their pools before the frames go.
    if (verified_) verified_->Events().Reset();
}

Result<Done> Runner::Begin(StartParameters start) {
    if (start.PlayerCount < 1 || start.PlayerCount > 6) {
        return Result<Done>::Failure("a match needs 1 to 6 players, not " +
                                     std::to_string(start.PlayerCount));
    }
    if (start.TickRate < 1 || start.TickRate > 1000) {
        return Result<Done>::Failure("a tick rate of " + std::to_string(start.TickRate) + " is out of range");
    }
    if (start.PlayerData.size() > static_cast<std::size_t>(start.PlayerCount)) {
        return Result<Done>::Failure("more player data than players");
    }
    // Padded before the factory sees it, so the simulation finds one entry, possibly empty, for
    // each player.
    start.PlayerData.resize(static_cast<std::size_t>(start.PlayerCount));
    Result<std::unique_ptr<Simulation>> simulation = factory_(start);
    // Nothing in the runner has been changed up to here, so a failed start leaves it as it was.
    if (!simulation) return Result<Done>::Failure("the match cannot start: " + simulation.Error());
    start_ = std::move(start);
    settings_ = start_.Settings();
    simulation_ = std::move(*simulation);
    verified_ = NewFrame();
    verifiedTick_ = 0;
    history_ = InputHistory(settings_.PlayerCount);
    // Entry 0 is the start frame's checksum, which makes the index equal to the tick.
    checksums_.assign(1, verified_->Checksum());
    queues_.assign(static_cast<std::size_t>(settings_.PlayerCount), CommandQueue(options_.CommandQueueLimit));
    // A rollback of depth 8 at tick 20 starts from tick 12, and ticks 12 to 20 are nine frames,
    // hence the extra one.
    const std::int32_t keep =
        std::max(options_.RollbackAlways ? options_.RollbackDepth + 1 : 0, options_.KeptFrames);
    kept_.clear();
    kept_.resize(static_cast<std::size_t>(std::max(keep, 0)));
    for (KeptCopy& copy : kept_)
        copy.Frame = NewFrame();
    if (options_.RollbackAlways) scratch_ = NewFrame();
    Keep(0);
    return Success();
}

std::unique_ptr<SimulationFrame> Runner::NewFrame() {
    return simulation_->CreateFrame(settings_);
}

bool Runner::SendCommand(Command& command) {
    const std::optional<std::int32_t> own = LocalPlayer();
    if (!own) {
        log::Warning("A command was sent without a player of this device");
        return false;
    }
    return SendCommand(*own, command);
}

bool Runner::SendCommand(std::int32_t slot, Command& command) {
    if (!Started() || slot < 0 || slot >= settings_.PlayerCount || !IsLocalSlot(slot)) {
        log::Warning("A command was sent for player slot " + std::to_string(slot) +
                     ", which this device does not drive");
        return false;
    }
    // Encoded now, so the queue holds bytes and the caller's command is not needed afterwards. A
    // true result means queued, not yet played.
    Result<std::vector<std::uint8_t>> bytes = simulation_->Commands().Encode(command);
    if (!bytes) {
        log::Warning("A command could not be encoded: " + bytes.Error());
        return false;
    }
    if (!QueueOf(slot).Push(std::move(*bytes))) {
        log::Warning("The command queue of player " + std::to_string(slot) +
                     " is full; a command was dropped");
        return false;
    }
    return true;
}

InputFlags Runner::LatestVerifiedInputFlags(std::int32_t player) const {
    // Tick 0 is the start frame and has no inputs, so the history is asked only from tick 1 on.
    if (verifiedTick_ == 0 || player < 0 || player >= settings_.PlayerCount) return InputFlags::None;
    return history_.Tick(verifiedTick_)[static_cast<std::size_t>(player)].Flags;
}

std::optional<std::uint64_t> Runner::VerifiedChecksum(std::int32_t tick) const {
    if (tick < 0 || tick > verifiedTick_) return std::nullopt;
    return checksums_[static_cast<std::size_t>(tick)];
}

PlayerInput Runner::Decode(std::vector<std::uint8_t> bytes, InputFlags flags) const {
    return MakePlayerInput(simulation_->Commands(), std::move(bytes), flags);
}

void Runner::StepFrame(SimulationFrame& frame, std::int32_t tick, std::span<const PlayerInput> inputs,
                       bool verified, bool deliver) {
    stepInputs_.resize(inputs.size());
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        // These are borrowed pointers: the inputs must stay alive and unmoved until the step and
        // the delivery are over.
        stepInputs_[i].Command = inputs[i].Decoded.get();
        stepInputs_[i].Flags = inputs[i].Flags;
        stepInputs_[i].PlayerData = i < start_.PlayerData.size()
                                        ? std::span<const std::uint8_t>(start_.PlayerData[i])
                                        : std::span<const std::uint8_t>();
    }
    // Clears the previous tick's events, which would otherwise be delivered a second time with the
    // new ones.
    frame.Events().Reset();
    simulation_->Step(frame, TickInput{tick, verified, stepInputs_});
    if (deliver) dispatcher_.Deliver(frame.Events(), tick, verified, this);
}

void Runner::StepVerified(std::vector<PlayerInput> inputs) {
    inputs.resize(static_cast<std::size_t>(settings_.PlayerCount));
    const std::int32_t tick = verifiedTick_ + 1;
    // The step comes before the inputs are moved into the history, since it borrows from them.
    // Handlers called during delivery still find the previous tick as the latest verified one.
    StepFrame(*verified_, tick, inputs, true, true);
    verifiedTick_ = tick;
    history_.Append(std::move(inputs));
    checksums_.push_back(verified_->Checksum());
    Keep(tick);
    // Must come last: the check reads this tick's inputs, checksum and kept frame. After one
    // divergence it is not run again.
    if (options_.RollbackAlways && !rollbackDiverged_) CheckByRollback();
}

void Runner::Keep(std::int32_t tick) {
    if (kept_.empty()) return;
    KeptCopy& copy = kept_[static_cast<std::size_t>(tick) % kept_.size()];
    copy.Frame->CopyFrom(*verified_);
    copy.Tick = tick;
}

const SimulationFrame* Runner::KeptFrame(std::int32_t tick) const {
    if (kept_.empty() || tick < 0) return nullptr;
    const KeptCopy& copy = kept_[static_cast<std::size_t>(tick) % kept_.size()];
    // Ticks share slots: with nine slots, tick 20 overwrites tick 11 in slot 2. The stored tick
    // tells whether the wanted frame is still there.
    return copy.Tick == tick ? copy.Frame.get() : nullptr;
}

void Runner::CheckByRollback() {
    // Early in a match the check starts from tick 0, for example at tick 3 with a depth of 8.
    const std::int32_t from = std::max(0, verifiedTick_ - options_.RollbackDepth);
    const SimulationFrame* start = KeptFrame(from);
    if (start == nullptr) return;
    // Alternate the two ways a frame comes back: a copy, and a serialised round trip.
    if (verifiedTick_ % 2 == 0) {
        scratch_->CopyFrom(*start);
    } else {
        const std::vector<std::uint8_t> bytes = start->Serialize();
        if (Result<Done> restored = scratch_->Deserialize(bytes); !restored) {
            rollbackDiverged_ = true;
            ReportDesync({from, "rollback", start->Checksum(), 0, start->Dump(),
                          "the frame could not be restored: " + restored.Error()});
            return;
        }
    }
    for (std::int32_t tick = from + 1; tick <= verifiedTick_; ++tick) {
        // Stepped as verified, like the first time, but without delivery, so listeners do not get
        // the same events twice.
        StepFrame(*scratch_, tick, history_.Tick(tick), true, false);
        const std::uint64_t straight = checksums_[static_cast<std::size_t>(tick)];
        if (scratch_->Checksum() == straight) continue;
        rollbackDiverged_ = true;
        const SimulationFrame* kept = KeptFrame(tick);
        ReportDesync({tick, "rollback", straight, scratch_->Checksum(),
                      kept != nullptr ? kept->Dump() : std::string(), scratch_->Dump()});
        // Later ticks build on the diverged frame, so only the first difference is worth
        // reporting.
        break;
    }
    scratch_->Events().Reset();
}

void Runner::ReportDesync(DesyncReport report) {
    log::Error("The match diverged at tick " + std::to_string(report.Tick) + " (" + report.Source +
               "): checksum " + std::to_string(report.LocalChecksum) + " here, " +
               std::to_string(report.OtherChecksum) + " there\n--- here ---\n" + report.LocalDump +
               "\n--- there ---\n" + report.OtherDump);
    desyncs_.push_back(std::move(report));
    onDesync_.Invoke(desyncs_.back());
}

std::int32_t Runner::DueTicks(std::chrono::microseconds elapsed, double speed) {
    // Whole microseconds times the tick rate: a tick is exactly one millionth of that, so no
    // rounding accumulates however the frames are cut.
    const auto scaled =
        speed == 1.0 ? elapsed.count() : std::llround(static_cast<double>(elapsed.count()) * speed);
    // At 60 ticks a second, 10,000 microseconds add 600,000: no tick is due. The next such call
    // reaches 1,200,000, giving one tick and leaving 200,000. Negative time counts as zero.
    clock_ += std::max<std::int64_t>(scaled, 0) * settings_.TickRate;
    const std::int64_t due = clock_ / 1'000'000;
    clock_ -= due * 1'000'000;
    // The clock has already been charged for all due ticks, so those above the cap are dropped and
    // not caught up later.
    return static_cast<std::int32_t>(std::min<std::int64_t>(due, options_.MaxTicksPerUpdate));
}

std::string Runner::ExportReplay() const {
    ReplayFile replay;
    replay.Start = start_;
    replay.Recording = options_.Recording;
    replay.LastTick = verifiedTick_;
    if (HasFlag(options_.Recording, RecordingFlags::Input)) {
        for (std::int32_t tick = 1; tick <= verifiedTick_; ++tick) {
            const auto players = history_.Tick(tick);
            for (std::size_t p = 0; p < players.size(); ++p) {
                // Idle players are left out; playback fills them in with default inputs. Going by
                // tick, then player, yields the order FromJson demands.
                if (players[p].CommandBytes.empty() && players[p].Flags == InputFlags::None) continue;
                replay.Inputs.push_back(
                    {tick, static_cast<std::int32_t>(p), players[p].Flags, players[p].CommandBytes});
            }
        }
    }
    if (HasFlag(options_.Recording, RecordingFlags::Checksums) && options_.ChecksumInterval > 0) {
        // An interval of 60 at tick 150 records ticks 60 and 120. The test for a positive interval
        // above keeps this loop from standing still.
        for (std::int32_t tick = options_.ChecksumInterval; tick <= verifiedTick_;
             tick += options_.ChecksumInterval) {
            replay.Checksums.push_back({tick, checksums_[static_cast<std::size_t>(tick)]});
        }
    }
    return replay.ToJson();
}

}  // namespace ombrel::lockstep
