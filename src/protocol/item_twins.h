#pragma once
// An offered or bought item names a chest or a currency in one text, ItemID; which of its two
// twins that text fills depends on the item's type. Cards and untyped items fill neither.

#include "core/io/json_mapping.h"
#include "protocol/shared_enums.h"

#include <string>
#include <string_view>

namespace ombrel::protocol {

template <class Item>
void FillItemTwins(Item& item, std::string_view where) {
    std::string path(where);
    io::FillTwin(item.ItemTypeEnum, std::string_view(item.ItemType), path + ".ItemType");
    if (item.ItemTypeEnum == E_ShopItemType::CHEST) {
        io::FillTwin(item.ItemIDChestEnum, std::string_view(item.ItemID), path + ".ItemID");
        item.ItemIDCurrencyEnum = E_Currencies::NONE;
    } else if (item.ItemTypeEnum == E_ShopItemType::CURRENCY) {
        io::FillTwin(item.ItemIDCurrencyEnum, std::string_view(item.ItemID), path + ".ItemID");
        item.ItemIDChestEnum = E_ChestType::NONE;
    }
}

}  // namespace ombrel::protocol
