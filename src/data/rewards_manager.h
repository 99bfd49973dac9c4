#pragma once
// One battle reward held for later, outside any scene. The reward screens show what the server
// answered, so nothing is handed out from here: the holder only remembers the last reward it was
// given until it is given another.

#include "protocol/shared_enums.h"

#include <cstdint>

namespace ombrel::data {

class RewardsManager {
public:
    struct BattleRewards {
        protocol::E_ChestType chest = protocol::E_ChestType::NONE;
        std::int32_t victoryPoints = 0;
        std::int32_t exp = 0;
        std::int32_t cups = 0;
        std::int32_t softCurrency = 0;
        std::int32_t hardCurrency = 0;
    };

    static RewardsManager& Instance() {
        static RewardsManager instance;
        return instance;
    }

    void SetBattleReward(protocol::E_ChestType chest, std::int32_t victoryPoints, std::int32_t exp, std::int32_t cups,
                         std::int32_t softCurrency, std::int32_t hardCurrency) {
        rewards_ = {chest, victoryPoints, exp, cups, softCurrency, hardCurrency};
        isBattleRewardPending_ = true;
    }
    // The rewards reach the player through the server's reply, never from here.
    void GivePendingBattleRewards() {}

    const BattleRewards& Rewards() const { return rewards_; }
    bool IsBattleRewardPending() const { return isBattleRewardPending_; }

private:
    BattleRewards rewards_;
    bool isBattleRewardPending_ = false;
};

}  // namespace ombrel::data
