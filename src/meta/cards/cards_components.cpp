/*
 * Binds component names to their classes, so that scene files can create the card, chest and shop
 * menus.
 */
#include "meta/cards/cards_components.h"

#include "engine/scene/component_types.h"
#include "meta/cards/chest_pop_up_gui.h"
#include "meta/cards/chest_slots_gui.h"
#include "meta/cards/currencies_reward_gui.h"
#include "meta/cards/deck_menu_gui.h"
#include "meta/cards/level_up_gui.h"
#include "meta/cards/open_chest_gui.h"
#include "meta/cards/shop_purchases_gui.h"
#include "meta/cards/unit_info_gui.h"
#include "meta/cards/unit_model_viewer.h"

namespace ombrel::cards {

// Has to run before a scene naming one of these components is loaded. The strings are the keys
// that scene files use, so renaming a class must leave its string alone, or the scenes must change
// with it.
void RegisterCardComponents(engine::ComponentTypes& types) {
    types.Register<CurrenciesRewardGUI>("CurrenciesRewardGUI");
    types.Register<ChestSlotsGUI>("ChestSlotsGUI");
    types.Register<ChestPopUpGUI>("ChestPopUpGUI");
    types.Register<OpenChestGUI>("OpenChestGUI");
    types.Register<DeckMenuGUI>("DeckMenuGUI");
    types.Register<UnitInfoGUI>("UnitInfoGUI");
    types.Register<UnitModelViewer>("UnitModelViewer");
    types.Register<ShopPurchasesGUI>("ShopPurchasesGUI");
    types.Register<LevelUpGUI>("LevelUpGUI");
}

}  // namespace ombrel::cards
