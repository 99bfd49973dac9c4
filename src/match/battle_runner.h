#pragma once
// The running battle: the one lock-step runner of the current match, started by the match
// launcher once the battle scene is in place and stepped by the battle manager every frame. It
// outlives scene loads (the launcher starts it just as the map becomes the active scene) and ends
// when the result screen shuts it down, so only one battle ever runs.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/lifetime.h"
#include "lockstep/result.h"
#include "lockstep/runner.h"

namespace ombrel::match {

class BattleRunner {
public:
    static BattleRunner& Instance();

    // Takes over a started runner, ending any earlier one.
    void Run(std::unique_ptr<lockstep::Runner> runner);
    void Shutdown();

    lockstep::Runner* Current() const { return runner_.get(); }
    bool Running() const { return runner_ != nullptr; }
    // The device's own player index, when the battle has one.
    std::optional<std::int32_t> LocalPlayer() const;
    bool HasLocalPlayer() const { return LocalPlayer().has_value(); }
    // Own player index, 0 when there is none (a replay or bot training is seen from player 0). It
    // stays the last battle's once that has shut down, for the result screen that follows it.
    std::int32_t OwnIndex() const { return runner_ != nullptr ? LocalPlayer().value_or(0) : lastOwnIndex_; }

    void Update(std::chrono::microseconds elapsed);
    // Commands of the device's own player, and for a slot this device drives. False when refused.
    bool Send(lockstep::Command& command);
    bool SendFor(std::int32_t slot, lockstep::Command& command);

    // The match so far as replay text; empty without a battle.
    std::string ExportReplay() const;

private:
    Lifetime life_;
    std::unique_ptr<lockstep::Runner> runner_;
    std::int32_t lastOwnIndex_ = 0;
};

}  // namespace ombrel::match
