#include "match/battle_runner.h"

#include "core/log.h"

namespace ombrel::match {

BattleRunner& BattleRunner::Instance() {
    static BattleRunner instance;
    return instance;
}

void BattleRunner::Run(std::unique_ptr<lockstep::Runner> runner) { runner_ = std::move(runner); }

void BattleRunner::Shutdown() { runner_.reset(); }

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
    if (runner_ == nullptr || !runner_->IsLocalSlot(slot)) return false;
    return runner_->SendCommand(slot, command);
}

std::string BattleRunner::ExportReplay() const { return runner_ != nullptr ? runner_->ExportReplay() : std::string(); }

}  // namespace ombrel::match
