/*
 * Forwards stepping, commands and replay export to the current battle's runner, and gives a
 * neutral answer when there is none. Run must have been given a runner before the other calls have
 * an effect. Shutdown drops it again but leaves the own player index readable.
 */
#include "match/battle_runner.h"

#include "core/log.h"

namespace ombrel::match {

BattleRunner& BattleRunner::Instance() {
    static BattleRunner instance;
    return instance;
}

void BattleRunner::Run(std::unique_ptr<lockstep::Runner> runner) {
    runner_ = std::move(runner);
    lastOwnIndex_ = 0;
    if (runner_ == nullptr) return;
    // Two devices that disagree play different battles from then on; the log says where it began.
    runner_->OnDesync().Add(life_, [](const lockstep::DesyncReport& report) {
        log::Error("The battle desynchronised at tick " + std::to_string(report.Tick) + " (" + report.Source +
                   "): " + std::to_string(report.LocalChecksum) + " here, " +
                   std::to_string(report.OtherChecksum) + " there");
    });
}

void BattleRunner::Shutdown() {
    // Read before the reset, because without a runner OwnIndex returns lastOwnIndex_ itself; a
    // second Shutdown therefore keeps the saved value.
    lastOwnIndex_ = OwnIndex();
    runner_.reset();
}

std::optional<std::int32_t> BattleRunner::LocalPlayer() const {
    return runner_ != nullptr ? runner_->LocalPlayer() : std::nullopt;
}

void BattleRunner::Update(std::chrono::microseconds elapsed) {
    if (runner_ != nullptr) runner_->Update(elapsed);
}

bool BattleRunner::Send(lockstep::Command& command) {
    return runner_ != nullptr && runner_->SendCommand(command);
}

bool BattleRunner::SendFor(std::int32_t slot, lockstep::Command& command) {
    // A slot this device does not drive is refused here, before the command reaches the runner.
    if (runner_ == nullptr || !runner_->IsLocalSlot(slot)) return false;
    return runner_->SendCommand(slot, command);
}

std::string BattleRunner::ExportReplay() const {
    return runner_ != nullptr ? runner_->ExportReplay() : std::string();
}

}  // namespace ombrel::match
