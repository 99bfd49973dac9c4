/*
 * Draws the contents of one chest in two stages and puts them into log lines. First every card
 * beyond the guaranteed minimums is given a rarity, then the cards of each rarity are spread over
 * stacks of different units. All chance comes from the caller's dice, so the same rolls on the
 * same input give the same chest, and the order of the rolls is part of the result.
 */
#include "shell/chest_reward_simulator.h"

#include <algorithm>

namespace ombrel::shell {
namespace {

using protocol::E_CardRarity;

// The cards of one rarity waiting to be split. The candidate list is borrowed from the caller, so
// it must outlive the pool.
struct Pool {
    E_CardRarity rarity;
    int cards;
    const std::vector<std::string>* candidates;
    int stacks = 0;
};

// Spreads `cards` over `stacks` different candidates: each stack a random number of the cards
// still to place, the last one all that remain.
void FillStacks(Pool& pool, const ChestDice& dice, std::vector<std::string>& used,
                std::vector<SimulatedStack>& out) {
    int left = pool.cards;
    for (int s = 0; s < pool.stacks && left > 0; ++s) {
        std::vector<std::string> free;
        for (const auto& id : *pool.candidates) {
            if (std::find(used.begin(), used.end(), id) == used.end()) free.push_back(id);
        }
        // With no unused unit left the pool ends here, and the cards still to place go into no
        // stack.
        if (free.empty()) return;
        const std::string id = free[static_cast<std::size_t>(dice.pick(static_cast<int>(free.size())))];
        used.push_back(id);
        const bool last = s == pool.stacks - 1;
        // Picking from left - 1 keeps at least one card for the next stack. Ten cards in three
        // stacks with picks 3 and 0 become 4, 1 and the remaining 5. The check for one card left
        // also keeps pick from being asked for a count of 0.
        const int cards = last || left <= 1 ? left : 1 + dice.pick(left - 1);
        out.push_back({pool.rarity, id, cards});
        left -= cards;
    }
}

}  // namespace

SimulatedChest SimulateChest(const protocol::ChestMetaData& rates, const ChestCandidates& c,
                             const ChestDice& dice) {
    SimulatedChest chest;
    chest.rares = rates.MinRares;
    chest.epics = rates.MinEpics;
    chest.legendaries = rates.MinLegendaries;
    const double commonsCount = static_cast<double>(c.commons.size());
    const double legendCount = static_cast<double>(c.legendaries.size());
    // The chance shrinks as either list grows: a base ratio of 10 with 20 commons and 2
    // legendaries gives 1 / 200 / 2 = 0.0025. The guard avoids dividing by zero.
    const double p = (rates.LegendaryBaseRatio > 0 && commonsCount > 0 && legendCount > 0)
                         ? 1.0 / (rates.LegendaryBaseRatio * commonsCount) / legendCount
                         : 0.0;
    const int draws = rates.TotalCards - rates.MinRares - rates.MinEpics - rates.MinLegendaries;
    for (int i = 0; i < draws; ++i) {
        // One roll is tested against all the limits in turn, rarest first. With an epic ratio of
        // 10 and a rare ratio of 4, a roll of 0.08 is an epic, 0.2 a rare and 0.6 a common, so
        // rares get only the span between 0.1 and 0.25. A legendary can be drawn only while the
        // chest has none.
        const double r = dice.uniform();
        if (chest.legendaries == 0 && r <= p) {
            ++chest.legendaries;
            chest.legendJackpot = true;
        } else if (rates.EpicRatio > 0 && r <= 1.0 / rates.EpicRatio) {
            ++chest.epics;
            chest.epicJackpot = true;
        } else if (rates.RareRatio > 0 && r <= 1.0 / rates.RareRatio) {
            ++chest.rares;
            chest.rareJackpot = true;
        } else {
            ++chest.commons;
        }
    }

    // Shared by all the pools, so a unit gets at most one stack in a chest.
    std::vector<std::string> used;
    int stacksLeft = rates.TotalUnitCardStacks;
    if (chest.legendaries > 0 && !c.legendaries.empty() && stacksLeft > 0) {
        Pool legend{E_CardRarity::LEGENDARY, chest.legendaries, &c.legendaries, 1};
        FillStacks(legend, dice, used, chest.stacks);
        --stacksLeft;
    }
    std::vector<Pool> pools;
    if (chest.epics > 0) pools.push_back({E_CardRarity::EPIC, chest.epics, &c.epics});
    if (chest.rares > 0) pools.push_back({E_CardRarity::RARE, chest.rares, &c.rares});
    if (chest.commons > 0) pools.push_back({E_CardRarity::COMMON, chest.commons, &c.commons});
    const int needed = static_cast<int>(pools.size());
    if (stacksLeft < needed) return chest;  // too few stacks for the rarities drawn: none is filled
    for (auto& pool : pools)
        pool.stacks = 1;
    // The iterator stays valid because pools no longer grows or shrinks; only stack counts change
    // from here.
    auto commons = std::find_if(pools.begin(), pools.end(),
                                [](const Pool& p2) { return p2.rarity == E_CardRarity::COMMON; });
    // Each rarity drawn already has one stack; the spare ones are dealt at random. With two epic
    // candidates and two epic stacks, a third epic pick goes to the commons while they have units
    // to spare.
    for (int extra = stacksLeft - needed; extra > 0; --extra) {
        Pool& chosen = pools[static_cast<std::size_t>(dice.pick(needed))];
        const bool full = chosen.stacks >= static_cast<int>(chosen.candidates->size());
        if (chosen.rarity != E_CardRarity::COMMON && full && commons != pools.end() &&
            commons->stacks < static_cast<int>(commons->candidates->size())) {
            ++commons->stacks;
        } else {
            ++chosen.stacks;
        }
    }
    for (auto& pool : pools)
        FillStacks(pool, dice, used, chest.stacks);
    return chest;
}

// The leading line break sets chests apart in the log. A legendary's line carries no card count,
// unlike the others.
std::vector<std::string> DescribeChest(const SimulatedChest& chest, std::string_view chestType, int arena) {
    std::vector<std::string> lines{"\nCHEST OPENED: " + std::string(chestType) +
                                   " Arena:" + std::to_string(arena)};
    for (const auto& stack : chest.stacks) {
        switch (stack.rarity) {
            case E_CardRarity::LEGENDARY:
                lines.push_back("LEGENDARY!! " + stack.unitId);
                break;
            case E_CardRarity::EPIC:
                lines.push_back("EPIC STACK> " + stack.unitId + "-" + std::to_string(stack.cards));
                break;
            case E_CardRarity::RARE:
                lines.push_back("RARE STACK> " + stack.unitId + "-" + std::to_string(stack.cards));
                break;
            default:
                lines.push_back("COMMON STACK> " + stack.unitId + "-" + std::to_string(stack.cards));
                break;
        }
    }
    return lines;
}

}  // namespace ombrel::shell
