#pragma once
// What a chest opening hands out, in the order it is shown: cores first, then gold, then every
// card of the reply in its order; and how a card's amount bar fills and looks at each step.

#include "protocol/card_replies.h"
#include "protocol/shared_enums.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ombrel::protocol {
struct UnitData;
struct PlayerUnitData;
}  // namespace ombrel::protocol

namespace ombrel::cards {

struct RewardData {
    bool isHardCurrency = false;
    std::int32_t hardCurrencyAmount = 0;
    bool isSoftCurrency = false;
    std::int32_t softCurrencyAmount = 0;
    bool isCard = false;
    bool isNewCard = false;
    std::int32_t cardAmount = 0;
    std::string unitId;  // the card's unit, looked up again when shown: the store may have grown
};

// True for a reward that names a real card: neither empty nor "NONE".
bool NamesCard(const protocol::UnitReward& reward);

// A card won on its own, as the record of a chest holding only it (from no slot).
protocol::ChestRewardOutputData WonCardChest(const protocol::UnitReward& card);

// The rewards of a reply, as shown one by one. The reply's count of rewards is bounded by what it
// holds, so a count above its contents shows what there is, and rewards naming no card (or a unit
// `known` does not know) are left out. Consumes the currency amounts of the reply.
std::vector<RewardData> SetRewardsData(protocol::ChestRewardOutputData& reply,
                                       const std::function<bool(const std::string& unitId)>& known);

// How many cards each bar step adds: one while the gain fits in the steps, else the gain spread
// over them, rounded up. (25 cards in 9 steps: 3 at a time.)
std::int32_t FillIncrement(std::int32_t from, std::int32_t to, std::int32_t maxSteps);

struct BarLook {
    float fill = 0;
    std::string text;
    int colour = 0;  // 0 below the upgrade, 1 enough to upgrade, 2 the last level
    bool upgradeReady = false;
};
// `needed` is -1 at the last level.
BarLook CardBar(std::int32_t amount, std::int32_t needed, std::int32_t level, std::int32_t maxLevel);

}  // namespace ombrel::cards
