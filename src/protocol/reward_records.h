#pragma once
// Rewards on a track (events, horde levels, the season pass): what kind of item, which item and
// how many, and whether the player has collected it.

#include "protocol/shared_enums.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace ombrel::protocol {

struct EventReward {
    std::string ItemType;  // E_ShopItemType name
    E_ShopItemType ItemTypeEnum = E_ShopItemType::NONE;
    std::string ItemID;  // E_RewardItem name (on the horde track, also a special unit's id)
    E_RewardItem ItemIDEnum = E_RewardItem::NONE;
    std::int32_t ItemAmount = 0;
    bool Collected = false;
};
BOOST_DESCRIBE_STRUCT(EventReward, (), (ItemType, ItemTypeEnum, ItemID, ItemIDEnum, ItemAmount, Collected))

}  // namespace ombrel::protocol
