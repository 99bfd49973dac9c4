#pragma once
// The scene components of the card, chest and shop menus, registered by name for scene files:
// "CurrenciesRewardGUI", "ChestSlotsGUI", "ChestPopUpGUI", "OpenChestGUI", "DeckMenuGUI", "UnitInfoGUI",
// "ShopPurchasesGUI" and "LevelUpGUI", each
// with a "layout" field naming its layout under assets/ui (cards/top_bar.xml, cards/chest_bar.xml,
// cards/chest_popup.xml, cards/open_chest.xml, cards/deck_page.xml, cards/unit_info.xml, cards/shop.xml,
// cards/level_up.xml).

namespace ombrel::engine {
class ComponentTypes;
}

namespace ombrel::cards {

void RegisterCardComponents(engine::ComponentTypes& types);

}  // namespace ombrel::cards
