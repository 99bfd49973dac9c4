// The plain card tile the arena information, profiles and history rows show: when it is greyed,
// and when its info button opens the card information pop-up rather than a toast.

#include "menu_game.h"

#include "engine/ui/image.h"
#include "meta/cards/card_item.h"
#include "meta/cards/deck_menu_gui.h"
#include "meta/cards/menu_services.h"
#include "meta/cards/unit_info_gui.h"

#include <gtest/gtest.h>

namespace ombrel::cards::testing {
namespace {

TEST(CardItem, AProfileCardIsNeverGreyedAndOpensEvenBeyondThePlayersArena) {
    MenuGame game;
    game.Boot();
    DeckMenuGUI& deck = game.OpenDeckPage();
    const std::int32_t arena = CurrentPlayerArena();
    const protocol::UnitData *far = nullptr, *near = nullptr;
    for (const protocol::UnitData& unit : game.Data().units.UnitsData()) {
        if (!unit.Collectable || game.Data().player.GetPlayerUnitData(unit.ID) != nullptr) continue;
        if (far == nullptr && unit.Arena > arena) far = &unit;
        if (near == nullptr && unit.Arena <= arena) near = &unit;
    }
    ASSERT_NE(far, nullptr);
    ASSERT_NE(near, nullptr);
    std::vector<std::string> toasts;
    Services().showMessage = [&](std::string_view kind, std::vector<std::string> parameters) {
        toasts.push_back(std::string(kind) + " " + (parameters.empty() ? "" : parameters.front()));
    };
    auto tile = [&]() -> ui::Widget& {
        return deck.Get<ui::Widget>("CollectionContent").Add(deck.GetLayout().Instantiate("DeckCard"));
    };
    UnitInfoGUI& info = *Screens().unitInfo;

    CardItem plain(tile(), *far);
    plain.SetUnitData(false, -1);
    EXPECT_TRUE(plain.ShownLocked());
    EXPECT_TRUE(plain.Root().Find<ui::Image>("FrameImage")->grey);
    plain.OpenUnitInfo();
    EXPECT_FALSE(info.IsOpen());
    EXPECT_EQ(toasts, std::vector<std::string>{"LOCKED_UNIT " + std::to_string(far->Arena)});

    CardItem profile(tile(), *far);
    profile.SetUnitData(true, 7);
    EXPECT_TRUE(profile.IsProfileCard());
    EXPECT_FALSE(profile.ShownLocked());
    EXPECT_FALSE(profile.Root().Find<ui::Image>("FrameImage")->grey);
    profile.OpenUnitInfo();
    ASSERT_TRUE(info.IsOpen());
    EXPECT_EQ(info.unitInfoID(), far->ID);
    EXPECT_EQ(info.InternalLevel(), 7 - game.Data().units.GetUnitRarityIncrementalDisplayLevel(far->ID) - 1);
    info.OpenAnimation(false);
    // Set again as a plain card, it stays a profile card.
    profile.SetUnitData(false, -1);
    EXPECT_FALSE(profile.ShownLocked());

    // A card of a reached arena is in colour on a plain list, greyed on the deck page until found.
    CardItem reached(tile(), *near);
    reached.SetUnitData(false, -1);
    EXPECT_FALSE(reached.ShownLocked());
    ASSERT_NE(deck.Tile(near->ID), nullptr);
    EXPECT_TRUE(deck.Tile(near->ID)->ShownLocked());
    EXPECT_EQ(toasts.size(), 1u);
}

}  // namespace
}  // namespace ombrel::cards::testing
