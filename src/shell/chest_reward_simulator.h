#pragma once
// A development tool: draws what a chest would hold from the downloaded chest rates, the way the
// server decides it, so that designers can read the odds in the log. Real chests are always
// decided by the server; nothing in the game uses these draws.

#include "protocol/meta_records.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ombrel::shell {

struct SimulatedStack {
    protocol::E_CardRarity rarity = protocol::E_CardRarity::COMMON;
    std::string unitId;
    int cards = 0;
};

struct SimulatedChest {
    int commons = 0, rares = 0, epics = 0, legendaries = 0;
    std::vector<SimulatedStack> stacks;
    bool rareJackpot = false, epicJackpot = false, legendJackpot = false;
};

struct ChestCandidates {
    std::vector<std::string> commons, rares, epics, legendaries;
};

// `uniform` draws in [0, 1); `pick` draws a whole number in [0, count).
struct ChestDice {
    std::function<double()> uniform;
    std::function<int(int count)> pick;
};

SimulatedChest SimulateChest(const protocol::ChestMetaData& rates, const ChestCandidates& candidates,
                             const ChestDice& dice);
// The log lines of one simulated chest.
std::vector<std::string> DescribeChest(const SimulatedChest& chest, std::string_view chestType, int arena);

}  // namespace ombrel::shell
