/*
 * Runs one device's side of a relayed match from a single entry point, Update. Receiving mainly
 * files data away: closed ticks wait in finals_ until VerifyClosedTicks steps them in sequence,
 * and other devices' checksums wait in peerChecksums_ until Compare has a local one to set against
 * them. ownInputs_ ties sending to prediction, and mispredicted_ carries the verdict of
 * verification to Predict, which then rebuilds its frame. Until a start message succeeds, Update
 * only advances the clock and receives.
 */
#include "lockstep/network_runner.h"

#include <algorithm>

#include "core/log.h"

namespace ombrel::lockstep {
namespace {

constexpr std::int64_t kPingIntervalMicros = 1'000'000;
// A relay far ahead of this device is only believed so far; the rest waits.
constexpr std::size_t kMaxWaitingTicks = 100'000;

RunnerOptions WithKeptFrames(RunnerOptions options) {
    // Compare dumps the frame of a disputed tick, which may lie some ticks back, so a small
    // request is raised: 4 becomes 32, while 64 stays.
    options.KeptFrames = std::max(options.KeptFrames, 32);
    return options;
}

}  // namespace

NetworkRunner::NetworkRunner(SimulationFactory factory, Transport& transport, RunnerOptions options)
    : Runner(std::move(factory), WithKeptFrames(options)), transport_(transport) {}

void NetworkRunner::Update(std::chrono::microseconds elapsed) {
    clockMicros_ += elapsed.count();
    // Read before ReceiveAll, because OnStart can run inside it and this update's elapsed time
    // must then stay out of clockTick_.
    const bool wasStarted = Started();
    ReceiveAll();
    if (!Started()) return;
    // The clock starts with the start message; time before it does not count.
    if (wasStarted) clockTick_ += DueTicks(elapsed);
    // A device behind the relay's closed ticks jumps forward rather than sending late input.
    clockTick_ = std::max(clockTick_, VerifiedTick());
    SendInputs(clockTick_);
    VerifyClosedTicks();
    Predict(clockTick_);
    Ping();
}

void NetworkRunner::ReceiveAll() {
    while (std::optional<std::vector<std::uint8_t>> bytes = transport_.Receive()) {
        Result<relay::Message> message = relay::Decode(*bytes);
        if (!message) {
            log::Warning("A message from the relay was ignored: " + message.Error());
            continue;
        }
        std::visit(
            [this](auto&& m) {
                using T = std::decay_t<decltype(m)>;
                if constexpr (std::is_same_v<T, relay::Start>) {
                    OnStart(std::move(m));
                } else if constexpr (std::is_same_v<T, relay::TickFinal>) {
                    OnFinal(std::move(m));
                } else if constexpr (std::is_same_v<T, relay::PeerChecksum>) {
                    OnPeerChecksum(m);
                } else if constexpr (std::is_same_v<T, relay::PeerDump>) {
                    OnPeerDump(std::move(m));
                } else if constexpr (std::is_same_v<T, relay::Pong>) {
                    ping_ = static_cast<std::int32_t>((clockMicros_ - m.SentAtMicros) / 1000);
                } else {
                    log::Warning("The relay sent a message only devices send; it was ignored");
                }
            },
            std::move(*message));
    }
}

void NetworkRunner::OnStart(relay::Start start) {
    if (Started()) {
        log::Warning("The relay started the match a second time; ignored");
        return;
    }
    if (Result<Done> begun = Begin(std::move(start.Parameters)); !begun) {
        startError_ = begun.Error();
        log::Error("The network match cannot start: " + startError_);
        return;
    }
    ownPlayer_ = start.Player;
    inputDelay_ = start.InputDelayTicks;
    predicted_ = NewFrame();
    predictedTick_ = 0;
}

void NetworkRunner::OnFinal(relay::TickFinal final) {
    if (!Started()) return;
    // VerifyClosedTicks compares these inputs index by index with a guess of PlayerCount entries,
    // and a longer list would read past its end.
    if (final.Players.size() != static_cast<std::size_t>(Settings().PlayerCount)) {
        log::Warning("The relay closed tick " + std::to_string(final.Tick) +
                     " with the wrong number of players; ignored");
        return;
    }
    if (final.Tick <= VerifiedTick() || finals_.size() >= kMaxWaitingTicks) return;
    // The map puts ticks that arrive out of order in sequence, and emplace keeps the first copy of
    // a tick sent twice.
    finals_.emplace(final.Tick, std::move(final));
}

// Sends one input for each tick up to the clock plus the delay, with neither gap nor repeat. With
// the clock at 10, a delay of 3 and ticks sent through 11, it sends 12 and 13.
void NetworkRunner::SendInputs(std::int32_t clockTick) {
    while (sentThrough_ < clockTick + inputDelay_) {
        const std::int32_t tick = ++sentThrough_;
        std::vector<std::uint8_t> command;
        // At most one command leaves the queue per tick, so several queued together spread over
        // successive ticks; an empty queue still sends an empty command.
        if (ownPlayer_) command = QueueOf(*ownPlayer_).Pop().value_or(std::vector<std::uint8_t>());
        transport_.Send(relay::Encode(relay::Input{tick, command}));
        ownInputs_[tick] = Decode(std::move(command), InputFlags::None);
    }
}

// Rebuilds the same guess on each call, so VerifyClosedTicks can learn what was predicted without
// storing it. That holds only while a tick's entry stays in ownInputs_ until the tick has been
// checked.
std::vector<PlayerInput> NetworkRunner::PredictedInputs(std::int32_t tick) const {
    // Others are predicted to do nothing: commands are rare, and guessing one would be worse.
    std::vector<PlayerInput> inputs(static_cast<std::size_t>(Settings().PlayerCount));
    if (const auto own = ownInputs_.find(tick); own != ownInputs_.end() && ownPlayer_) {
        inputs[static_cast<std::size_t>(*ownPlayer_)] = own->second;
    }
    return inputs;
}

void NetworkRunner::VerifyClosedTicks() {
    for (std::int32_t done = 0; done < Options().MaxTicksPerUpdate; ++done) {
        // Ticks are stepped without gaps: with tick 7 verified and 8, 9 and 11 waiting, the loop
        // does 8 and 9, then stops until 10 arrives.
        const auto next = finals_.find(VerifiedTick() + 1);
        if (next == finals_.end()) return;
        const std::int32_t tick = next->first;
        std::vector<PlayerInput> inputs;
        for (relay::FinalInput& input : next->second.Players)
            inputs.push_back(Decode(std::move(input.Command), input.Flags));
        finals_.erase(next);
        // Only a tick the predicted frame has reached can have been guessed wrong, and one wrong
        // tick is enough. This check must come before the own input is erased below.
        if (tick <= predictedTick_ && !mispredicted_) {
            const std::vector<PlayerInput> guessed = PredictedInputs(tick);
            for (std::size_t p = 0; p < inputs.size(); ++p)
                mispredicted_ = mispredicted_ || !inputs[p].SameAs(guessed[p]);
        }
        StepVerified(std::move(inputs));
        ownInputs_.erase(ownInputs_.begin(), ownInputs_.upper_bound(tick));
        // StepVerified has to run first, as this tick's checksum is dereferenced without a test.
        transport_.Send(relay::Encode(relay::Checksum{tick, *VerifiedChecksum(tick)}));
        Compare(tick);
    }
}

// Brings the predicted frame up to the clock, within MaxPredictionTicks of the verified one. With
// tick 20 verified and a limit of 8, a clock of 35 gives 28 and a clock of 18 gives 20.
void NetworkRunner::Predict(std::int32_t clockTick) {
    const std::int32_t verified = VerifiedTick();
    const std::int32_t target = std::clamp(clockTick, verified, verified + Options().MaxPredictionTicks);
    // While its guesses hold, the predicted frame is kept and just the new ticks are simulated. A
    // frame that verification has overtaken is of no more use and restarts too.
    if (mispredicted_ || predictedTick_ < verified || Options().RollbackAlways) {
        predicted_->CopyFrom(VerifiedFrame());
        predictedTick_ = verified;
        mispredicted_ = false;
    }
    while (predictedTick_ < target) {
        ++predictedTick_;
        StepFrame(*predicted_, predictedTick_, PredictedInputs(predictedTick_), false, true);
    }
}

void NetworkRunner::OnPeerChecksum(const relay::PeerChecksum& checksum) {
    if (ownPlayer_ && checksum.Player == *ownPlayer_) return;
    // Several devices can report the same tick, hence the multimap; a value for a tick not yet
    // verified here waits for VerifyClosedTicks.
    peerChecksums_.emplace(checksum.Tick, PeerCheck{checksum.Player, checksum.Value});
    if (checksum.Tick <= VerifiedTick()) Compare(checksum.Tick);
}

void NetworkRunner::Compare(std::int32_t tick) {
    const std::optional<std::uint64_t> own = VerifiedChecksum(tick);
    if (!own) return;
    const auto [first, last] = peerChecksums_.equal_range(tick);
    for (auto it = first; it != last; ++it) {
        if (it->second.Value == *own) continue;
        // Only the first disagreement is recorded, except that one opened by OnPeerDump for this
        // same tick still gets its local half here.
        if (disagreement_ && (disagreement_->Tick != tick || disagreement_->HaveLocal)) continue;
        if (!disagreement_) disagreement_ = Disagreement{};
        Disagreement& found = *disagreement_;
        const SimulationFrame* kept = KeptFrame(tick);
        found.Tick = tick;
        found.HaveLocal = true;
        found.Report.Tick = tick;
        found.Report.Source = "peer";
        found.Report.LocalChecksum = *own;
        found.Report.OtherChecksum = it->second.Value;
        found.Report.LocalDump = kept != nullptr
                                     ? kept->Dump()
                                     : "(the frame of tick " + std::to_string(tick) + " is no longer kept)";
        log::Error("Player " + std::to_string(it->second.Player) + " disagrees about tick " +
                   std::to_string(tick) + "; exchanging frame dumps");
        transport_.Send(relay::Encode(relay::Dump{tick, found.Report.LocalDump}));
    }
    peerChecksums_.erase(peerChecksums_.begin(), peerChecksums_.upper_bound(tick));
    if (disagreement_ && disagreement_->HaveOther && !disagreement_->Reported) {
        disagreement_->Reported = true;
        ReportDesync(disagreement_->Report);
    }
}

void NetworkRunner::OnPeerDump(relay::PeerDump dump) {
    if (disagreement_ && disagreement_->Tick != dump.Tick) return;
    if (!disagreement_) {
        // The other device noticed first; our own comparison of that tick will follow.
        disagreement_ = Disagreement{};
        disagreement_->Tick = dump.Tick;
        disagreement_->Report.Tick = dump.Tick;
    }
    disagreement_->Report.OtherDump = std::move(dump.Text);
    disagreement_->HaveOther = true;
    // Completes the report when the local half came first; Reported keeps it from being raised
    // twice.
    if (!disagreement_->Reported && disagreement_->HaveLocal) {
        disagreement_->Reported = true;
        ReportDesync(disagreement_->Report);
    }
}

// lastPingAt_ starts far in the past, so the first update after the start pings at once. Later
// pings count from the last send: updates every 0.6 seconds ping every 1.2.
void NetworkRunner::Ping() {
    if (clockMicros_ - lastPingAt_ < kPingIntervalMicros) return;
    lastPingAt_ = clockMicros_;
    transport_.Send(relay::Encode(relay::Ping{clockMicros_}));
}

}  // namespace ombrel::lockstep
