#pragma once
// Upgrading a card by one level: paying its cards and gold to the server, which also grants
// player experience and may raise the player's level. Gold that is short can be bought with
// cores first; cores that are short lead to the shop instead.

#include "core/lifetime.h"
#include "protocol/card_replies.h"

#include <cstdint>
#include <string>

namespace ombrel::cards {

// Whole cores that buy `gold` at `goldPerCore`, rounded up: 150 at 100 costs 2, 201 costs 3.
std::int32_t CoresForGold(std::int32_t gold, std::int32_t goldPerCore);

// Checks the price and sends the upgrade, or offers the exchange of cores for the missing gold.
// Replies are skipped once `owner` has gone.
void UpgradeCard(const std::string& unitId, const Lifetime& owner);
// What follows a good reply: the menus redrawn, the experience flown into the top bar.
void ConfirmUpgradeCard(const std::string& unitId, bool response,
                        const protocol::UnitUpgrdeOutputData& reply);

}  // namespace ombrel::cards
