#pragma once
// Network play: inputs travel through a relay, and the device predicts while they do.
//
// Each tick of its own clock the device sends its player's input for a tick a few ticks ahead
// (the input delay, which hides most of the round trip). The relay closes ticks with every
// player's final input; the runner simulates those into its verified frame, sends the verified
// checksum, and compares it with the other devices' checksums. Ahead of the verified frame it
// keeps a predicted one, simulated with its own inputs and no command for the others, which is
// what the player sees. When a closed tick's inputs differ from what was predicted, the predicted
// frame is rolled back to the verified one and re-simulated. Prediction stops at a limit, so a
// lost connection freezes the battle rather than letting it run away from the truth; once the
// relay's ticks arrive again the runner catches up.
//
// A checksum that differs from another device's is reported with this device's dump of that tick
// and, once it arrives, the other device's dump of it.

#include <deque>
#include <map>
#include <optional>

#include "lockstep/relay_messages.h"
#include "lockstep/runner.h"
#include "lockstep/transport.h"

namespace ombrel::lockstep {

class NetworkRunner final : public Runner {
public:
    NetworkRunner(SimulationFactory factory, Transport& transport, RunnerOptions options = {});

    void Update(std::chrono::microseconds elapsed) override;

    std::optional<std::int32_t> LocalPlayer() const override { return ownPlayer_; }
    bool IsLocalSlot(std::int32_t slot) const override { return ownPlayer_ && slot == *ownPlayer_; }
    std::optional<std::int32_t> PingMilliseconds() const override { return ping_; }
    std::int32_t PredictedTick() const override { return predictedTick_; }
    const SimulationFrame& PredictedFrame() const override {
        return predicted_ ? *predicted_ : VerifiedFrame();
    }
    // Ticks the relay has closed that are not simulated yet.
    std::size_t WaitingTicks() const { return finals_.size(); }
    // Why the match could not start, when it could not.
    const std::string& StartError() const { return startError_; }

private:
    void ReceiveAll();
    void OnStart(relay::Start start);
    void OnFinal(relay::TickFinal final);
    void OnPeerChecksum(const relay::PeerChecksum& checksum);
    void OnPeerDump(relay::PeerDump dump);
    void SendInputs(std::int32_t clockTick);
    void VerifyClosedTicks();
    void Predict(std::int32_t clockTick);
    std::vector<PlayerInput> PredictedInputs(std::int32_t tick) const;
    void Compare(std::int32_t tick);
    void Ping();

    Transport& transport_;
    std::optional<std::int32_t> ownPlayer_;
    std::string startError_;
    std::int32_t inputDelay_ = 0;
    std::unique_ptr<SimulationFrame> predicted_;
    std::int32_t predictedTick_ = 0;
    bool mispredicted_ = false;
    std::int32_t clockTick_ = 0;
    std::int32_t sentThrough_ = 0;
    std::map<std::int32_t, PlayerInput> ownInputs_;
    std::map<std::int32_t, relay::TickFinal> finals_;

    struct PeerCheck {
        std::int32_t Player = 0;
        std::uint64_t Value = 0;
    };
    std::multimap<std::int32_t, PeerCheck> peerChecksums_;
    struct Disagreement {
        std::int32_t Tick = 0;
        DesyncReport Report;
        bool HaveLocal = false;
        bool HaveOther = false;
        bool Reported = false;
    };
    std::optional<Disagreement> disagreement_;

    std::int64_t clockMicros_ = 0;
    std::int64_t lastPingAt_ = -1'000'000'000;
    std::optional<std::int32_t> ping_;
};

}  // namespace ombrel::lockstep
