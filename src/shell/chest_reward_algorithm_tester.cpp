/*
 * Runs the chest simulator over many chests and writes out what each one held. TestChestsDrops
 * loops over rounds, arenas and chest types; Calc handles one chest, gathering the rates, the
 * units by rarity and the dice from the running game. The jackpot flags are shared between the
 * two: Calc only raises them, and a new test run clears them.
 */
#include "shell/chest_reward_algorithm_tester.h"

#include "core/enum_names.h"
#include "core/log.h"
#include "engine/random.h"
#include "engine/scene/fields.h"
#include "shell/chest_reward_simulator.h"
#include "shell/game_services.h"

#include <algorithm>

namespace ombrel::shell {
namespace {

using protocol::E_CardRarity;
using protocol::E_ChestType;

constexpr int kRounds = 100;
constexpr int kFirstArena = 1, kLastArena = 4;
constexpr E_ChestType kTypes[] = {E_ChestType::WOODEN, E_ChestType::SILVER,  E_ChestType::GOLD,
                                  E_ChestType::GIANT,  E_ChestType::MAGICAL, E_ChestType::SUPER_MAGICAL,
                                  E_ChestType::VICTORY};

}  // namespace

void ChestRewardAlgorithmTester::Configure(const engine::Fields& fields) {
    numberOfChests = fields.Int("numberOfChests");
}

void ChestRewardAlgorithmTester::Write(const std::string& line) const {
    if (write) {
        write(line);
    } else {
        log::Info(line);
    }
}

// Simulates 100 x 4 x 7 = 2800 chests when all goes well. The first type without rates ends the
// run with false, before the closing line; chests already written stay written.
bool ChestRewardAlgorithmTester::TestChestsDrops() {
    RareJackpot = EpicJackpot = LegendJackpot = false;
    for (int round = 0; round < kRounds; ++round) {
        for (int arena = kFirstArena; arena <= kLastArena; ++arena) {
            for (E_ChestType type : kTypes) {
                if (!Calc(type, arena)) return false;
            }
        }
    }
    if (LegendJackpot) Write("JACKPOT! totalChests> " + std::to_string(numberOfChests));
    return true;
}

bool ChestRewardAlgorithmTester::Calc(E_ChestType rewardChest, int arenaNumber) {
    auto& services = GameServices::Instance();
    const auto& rates = services.Meta().ChestsRates;
    // Points into the downloaded rates, so it is valid only while they stay unchanged, here until
    // the simulation returns.
    const protocol::ChestMetaData* chestRates = nullptr;
    if (rates) {
        // The last entry of the type counts, as the server reads them.
        for (const auto& entry : rates->ChestData) {
            if (entry.ChestTypeEnum == rewardChest) chestRates = &entry;
        }
    }
    if (!chestRates) {
        log::Error("MEEEEEEEK");
        return false;
    }
    const auto& units = services.Units();
    const ChestCandidates candidates{units.GetUnitsIDByRarityArena(E_CardRarity::COMMON, arenaNumber),
                                     units.GetUnitsIDByRarityArena(E_CardRarity::RARE, arenaNumber),
                                     units.GetUnitsIDByRarityArena(E_CardRarity::EPIC, arenaNumber),
                                     units.GetUnitsIDByRarityArena(E_CardRarity::LEGENDARY, arenaNumber)};
    // The simulator uses a pick directly as an index, so the result is held within 0 to count - 1.
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires: a count of 0 gives 0.
    const ChestDice dice{
        [] { return static_cast<double>(engine::Random::Value()); },
        [](int count) { return std::clamp(engine::Random::Range(0, count), 0, std::max(0, count - 1)); }};
    const SimulatedChest chest = SimulateChest(*chestRates, candidates, dice);
    // Kept across calls, so a flag tells whether any chest since the last reset had that jackpot.
    RareJackpot = RareJackpot || chest.rareJackpot;
    EpicJackpot = EpicJackpot || chest.epicJackpot;
    LegendJackpot = LegendJackpot || chest.legendJackpot;
    for (const std::string& line : DescribeChest(chest, EnumName(rewardChest), arenaNumber))
        Write(line);
    return true;
}

}  // namespace ombrel::shell
