#pragma once
// A development tool: simulates chests on the device from the downloaded chest rates and logs what
// each would hold, so that designers can read the odds. Real chests are always decided by the
// server; a developer control calls `TestChestsDrops`, nothing in the game does.

#include "engine/scene/component.h"
#include "protocol/shared_enums.h"

#include <functional>
#include <string>

namespace ombrel::shell {

class ChestRewardAlgorithmTester : public engine::Component {
public:
    bool RareJackpot = false, EpicJackpot = false, LegendJackpot = false;
    int numberOfChests = 0;
    // Where the lines go: the development log unless a test listens.
    std::function<void(const std::string&)> write;

    // A hundred rounds of every chest type in arenas 1 to 4; false when the rates lacked a type.
    bool TestChestsDrops();
    // One chest; false when the rates hold no entry for the type.
    bool Calc(protocol::E_ChestType rewardChest, int arenaNumber);

protected:
    void Configure(const engine::Fields& fields) override;

private:
    void Write(const std::string& line) const;
};

}  // namespace ombrel::shell
