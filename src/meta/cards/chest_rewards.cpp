/*
 * Turns a chest reply into the ordered list of rewards to show, and works out how a card's amount
 * bar steps and looks. A card won alone takes the same path: WonCardChest wraps it in a one-reward
 * record that SetRewardsData can read. The bar functions keep no state and depend on their
 * arguments alone.
 */
#include "meta/cards/chest_rewards.h"

#include <algorithm>

namespace ombrel::cards {

bool NamesCard(const protocol::UnitReward& reward) {
    return !reward.UnitRewardID.empty() && reward.UnitRewardID != "NONE" && reward.UnitRewardID != "none";
}

protocol::ChestRewardOutputData WonCardChest(const protocol::UnitReward& card) {
    protocol::ChestRewardOutputData record;
    record.TotalRewards = 1;
    record.OpenedSlot = -1;
    record.UnitsRewarded.push_back(card);
    return record;
}

std::vector<RewardData> SetRewardsData(protocol::ChestRewardOutputData& reply,
                                       const std::function<bool(const std::string& unitId)>& known) {
    std::vector<RewardData> list;
    std::int32_t currencies = 0;
    const std::int32_t total = std::max(0, reply.TotalRewards);
    for (std::int32_t j = 0; j < total; ++j) {
        if (j == 0 && reply.HardCurrencyAmount >= 1) {
            list.push_back({.isHardCurrency = true, .hardCurrencyAmount = reply.HardCurrencyAmount});
            reply.HardCurrencyAmount = 0;
            ++currencies;
        } else if (j <= 1 && reply.SoftCurrencyAmount >= 1) {
            list.push_back({.isSoftCurrency = true, .softCurrencyAmount = reply.SoftCurrencyAmount});
            reply.SoftCurrencyAmount = 0;
            ++currencies;
        } else {
            // Cards are indexed from zero after the currencies: with cores and gold both listed, j
            // = 2 gives index 0; with gold alone, j = 1 does.
            const auto index = static_cast<std::size_t>(j - currencies);
            if (index >= reply.UnitsRewarded.size()) break;
            const protocol::UnitReward& reward = reply.UnitsRewarded[index];
            if (!NamesCard(reward) || (known && !known(reward.UnitRewardID))) continue;
            list.push_back({.isCard = true,
                            .isNewCard = reward.IsNew,
                            .cardAmount = reward.UnitRewardAmount,
                            .unitId = reward.UnitRewardID});
        }
    }
    return list;
}

std::int32_t FillIncrement(std::int32_t from, std::int32_t to, std::int32_t maxSteps) {
    const std::int32_t gain = to - from;
    // From 5 to 30 in 9 steps the gain is 25, and (25 + 8) / 9 gives 3. A zero or negative gain
    // gives 1.
    if (maxSteps <= 0 || gain <= maxSteps) return 1;
    return (gain + maxSteps - 1) / maxSteps;
}

BarLook CardBar(std::int32_t amount, std::int32_t needed, std::int32_t level, std::int32_t maxLevel) {
    BarLook look;
    if (needed < 0 || level >= maxLevel) {
        look.fill = 1;
        look.text = std::to_string(amount);
        look.colour = 2;
        return look;
    }
    // A need of zero counts as a full bar, which avoids dividing by it. 30 of 20 fills to 1 while
    // the text still reads 30/20.
    look.fill = needed > 0 ? std::min(1.0f, static_cast<float>(amount) / static_cast<float>(needed)) : 1.0f;
    look.text = std::to_string(amount) + "/" + std::to_string(needed);
    look.upgradeReady = amount >= needed;
    look.colour = look.upgradeReady ? 1 : 0;
    return look;
}

}  // namespace ombrel::cards
