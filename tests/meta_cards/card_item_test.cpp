// The plain card tile the arena information, profiles and history rows show: when it is greyed,
// when its info button opens the card information pop-up rather than a toast, and the frame and
// overlay it wears.

#include "menu_game.h"

#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/button_shine.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/cards/card_item.h"
#include "meta/cards/card_look.h"
#include "meta/cards/deck_card_item.h"
#include "meta/cards/deck_menu_gui.h"
#include "meta/cards/menu_services.h"
#include "meta/cards/unit_info_gui.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ombrel::cards::testing {
namespace {

// Runs the same unowned card through a plain tile and a profile tile, so that the profile flag is
// what separates a greyed tile with a toast from a coloured one with a pop-up.
TEST(CardItem, AProfileCardIsNeverGreyedAndOpensEvenBeyondThePlayersArena) {
    MenuGame game;
    game.Boot();
    DeckMenuGUI& deck = game.OpenDeckPage();
    const std::int32_t arena = CurrentPlayerArena();
    const protocol::UnitData *far = nullptr, *near = nullptr;
    for (const protocol::UnitData& unit : game.Data().units.UnitsData()) {
        // Owned cards are skipped, since both picks stand for cards the player has not found. The
        // player's own arena counts as reached, hence the strict comparison for the far card and
        // the inclusive one for the near card.
        if (!unit.Collectable || game.Data().player.GetPlayerUnitData(unit.ID) != nullptr) continue;
        if (far == nullptr && unit.Arena > arena) far = &unit;
        if (near == nullptr && unit.Arena <= arena) near = &unit;
    }
    ASSERT_NE(far, nullptr);
    ASSERT_NE(near, nullptr);
    std::vector<std::string> toasts;
    // Records each toast as its kind, a blank and its first parameter, so a refused card of arena
    // 5 reads "LOCKED_UNIT 5".
    Services().showMessage = [&](std::string_view kind, std::vector<std::string> parameters) {
        toasts.push_back(std::string(kind) + " " + (parameters.empty() ? "" : parameters.front()));
    };
    // Every call adds a fresh tile to the page, so the card items built below share no widgets and
    // one cannot change another's grey state.
    auto tile = [&]() -> ui::Widget& {
        return deck.Get<ui::Widget>("CollectionContent").Add(deck.GetLayout().Instantiate("DeckCard"));
    };
    UnitInfoGUI& info = *Screens().unitInfo;

    CardItem plain(tile(), *far);
    // The first argument marks a profile card and the second is the level to show, with -1 where
    // there is none to give.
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
    // The tile takes a display level, while the pop-up keeps an internal one that starts at 0 for
    // the card's rarity. With a rarity increment of 2, display level 7 becomes 7 - 2 - 1 = 4.
    EXPECT_EQ(info.InternalLevel(), 7 - game.Data().units.GetUnitRarityIncrementalDisplayLevel(far->ID) - 1);
    // Its arrows step through the collectable cards of its arena, each read at its base figures.
    std::vector<std::string> arenaCards;
    for (const protocol::UnitData& unit : game.Data().units.UnitsData())
        if (unit.Collectable && unit.Arena == far->Arena) arenaCards.push_back(unit.ID);
    // With a single card in the arena the next arrow would lead back to the same card, and the
    // step below would prove nothing.
    ASSERT_GE(arenaCards.size(), 2u);
    const auto at = std::find(arenaCards.begin(), arenaCards.end(), far->ID) - arenaCards.begin();
    ASSERT_TRUE(info.Get<ui::Widget>("InfoNextButton").Active());
    ASSERT_EQ(game.Play("frames 2\ntap InfoNextButton\nframes 2"), "");
    // The remainder wraps the last card round to the first: with three cards and the far one at
    // index 2, (2 + 1) % 3 gives 0. The order is that of the catalogue, which is how the list was
    // gathered.
    EXPECT_EQ(info.unitInfoID(), arenaCards[static_cast<std::size_t>(at + 1) % arenaCards.size()]);
    // The level 7 belonged to the profile's own card, so it must not carry over to the neighbour.
    EXPECT_EQ(info.InternalLevel(), -1);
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
    // The one toast came from the plain tile; neither the profile tile's pop-up nor the arrow
    // added another.
    EXPECT_EQ(toasts.size(), 1u);
}

// A sprite name joins the part's shape and a rarity, so a rare turret wears
// "cards/turret_frame_rare". Greying replaces the rarity with common but keeps the turret shape.
TEST(CardItem, ATileWearsItsRaritysFrameAndOverlayWithCutCornersForATurretAndCommonOnesWhileGreyed) {
    MenuGame game;
    game.Boot();
    DeckMenuGUI& deck = game.OpenDeckPage();
    const std::int32_t arena = CurrentPlayerArena();
    // A rare turret and an epic troop, shown as profile cards (never greyed), and a card beyond the
    // player's arena, greyed on a plain list.
    const protocol::UnitData *turret = nullptr, *troop = nullptr, *far = nullptr;
    for (const protocol::UnitData& unit : game.Data().units.UnitsData()) {
        if (!unit.Collectable) continue;
        const bool isTurret = unit.TypeEnum == protocol::E_UnitType::TURRET;
        if (!turret && isTurret && unit.RarityEnum == protocol::E_CardRarity::RARE) turret = &unit;
        if (!troop && !isTurret && unit.RarityEnum == protocol::E_CardRarity::EPIC) troop = &unit;
        // A common card must not be picked here: its frame is the common one whether greyed or
        // not, so it could not show that greying swaps the rarity.
        if (!far && unit.Arena > arena && unit.RarityEnum != protocol::E_CardRarity::COMMON &&
            game.Data().player.GetPlayerUnitData(unit.ID) == nullptr)
            far = &unit;
    }
    ASSERT_TRUE(turret && troop && far);
    // The far card is whatever the catalogue offers first, turret or troop, so its expected shape
    // has to follow its type.
    const std::string farFrame = far->TypeEnum == protocol::E_UnitType::TURRET ? "turret_frame" : "frame";
    const std::string farOverlay =
        far->TypeEnum == protocol::E_UnitType::TURRET ? "turret_overlay" : "overlay";
    const struct {
        const protocol::UnitData* unit;
        bool profile;
        std::string frame, overlay;
    } cases[] = {
        {turret, true, "cards/turret_frame_rare", "cards/turret_overlay_rare"},
        {troop, true, "cards/frame_epic", "cards/overlay_epic"},
        {far, false, "cards/" + farFrame + "_common", "cards/" + farOverlay + "_common"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit->ID);
        CardItem item(deck.Get<ui::Widget>("CollectionContent").Add(deck.GetLayout().Instantiate("DeckCard")),
                      *c.unit);
        item.SetUnitData(c.profile, c.profile ? 3 : -1);
        const auto* frame = item.Root().Find<ui::Image>("FrameImage");
        const auto* overlay = item.Root().Find<ui::Image>("OverlayImage");
        ASSERT_TRUE(frame && overlay);
        EXPECT_EQ(frame->sprite, c.frame);
        EXPECT_EQ(overlay->sprite, c.overlay);
        EXPECT_EQ(overlay->grey, !c.profile);
    }
}

// Walks one owned card across both limits of an upgrade, its cards and its gold. The price appears
// once the cards suffice, but the tile counts as upgradeable only when the gold does too.
TEST(DeckCardItem, AReadyCardsInfoButtonShowsTheGoldOfItsNextLevelInRedWhenShort) {
    MenuGame game;
    game.Boot();
    DeckMenuGUI& deck = game.OpenDeckPage();
    const auto& meta = game.Data().meta;
    protocol::PlayerUnitData* owned = nullptr;
    for (protocol::PlayerUnitData& unit : game.Data().player.playerUnits->UnlockedUnits)
        if (!owned && unit.UnitLevel + 1 < meta.MaxUnitLevel &&
            game.Data().units.GetUnitData(unit.UnitID).TypeEnum != protocol::E_UnitType::TURRET)
            owned = &unit;
    ASSERT_NE(owned, nullptr);
    const auto rarity = game.Data().units.GetUnitData(owned->UnitID).RarityEnum;
    const std::int32_t needed = meta.GetUpgradeCost(rarity, owned->UnitLevel);
    const std::int32_t gold = meta.GetGoldCost(rarity, owned->UnitLevel);
    // The middle case sets the purse to one less than the price, which would be negative if the
    // price were 0.
    ASSERT_GT(gold, 0);
    DeckCardItem& tile = *deck.Tile(owned->UnitID);
    const auto& info = *tile.Root().Find<ui::Button>("Info_" + owned->UnitID);
    // If 10 cards and 100 gold were needed, the rows would be 9 and 100 (no price), 10 and 99
    // (price in red), 10 and 100 (price in white, upgradeable). Both limits are inclusive.
    const struct {
        std::int32_t cards, soft;
        bool price, red, upgradeable;
    } cases[] = {
        {needed - 1, gold, false, false, false},
        {needed, gold - 1, true, true, false},
        {needed, gold, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.cards << " cards, " << c.soft << " gold");
        owned->UnitAmount = c.cards;
        game.Data().player.playerInfo->SoftCurrency = c.soft;
        // The amounts were changed directly in the data, so the tile has to be set again before
        // its widgets are read.
        tile.SetUnitData();
        const auto& cost = *info.Find<ui::Label>("UpgradeCostText");
        EXPECT_EQ(info.Find("Label")->Active(), !c.price);
        EXPECT_EQ(info.Find("UpgradeGoldImage")->Active(), c.price);
        EXPECT_EQ(cost.Active(), c.price);
        EXPECT_EQ(info.Find("ButtonShine")->Active(), c.price);
        EXPECT_EQ(info.Find("ButtonShineSelection")->Active(), c.price);
        EXPECT_EQ(info.sprite, c.price ? "ui/button_green" : "ui/button_blue");
        if (c.price) {
            EXPECT_EQ(cost.Text(), std::to_string(gold));
            // White stands for affordable. For the short case this checks only that the colour is
            // not white, not the exact shade of red.
            EXPECT_EQ(cost.color == glm::vec4(1), !c.red);
        }
        EXPECT_EQ(tile.isUpgradeable, c.upgradeable);
    }
    // The loop ended on the affordable row, so the purse goes back to one short for the
    // screenshot.
    game.Data().player.playerInfo->SoftCurrency = gold - 1;
    tile.SetUnitData();
    deck.SelectCard(owned->UnitID);
    game.Frames(28);
    // The glints wait off the button's edge until the menus' shine clock sweeps them across.
    ui::Widget& glint = *tile.Root().Find("ButtonShine");
    auto* shine = ui::FindBehaviour<ui::ButtonShine>(glint);
    ASSERT_NE(shine, nullptr);
    // Read before the animation is started, so that a larger value afterwards shows the glint
    // moved to the right.
    const float waiting = glint.rect.position.x;
    shine->PlayAnimation();
    game.Frames(28);
    EXPECT_GT(glint.rect.position.x, waiting);
    game.Screenshot("deck-ready-card-short-of-gold");
}

TEST(CardItem, ACardIsNamedInThePlayersLanguageWhereverItIsShown) {
    MenuGame game;
    game.Boot();
    game.OpenDeckPage();
    engine::Localization& texts = engine::Localization::Instance();
    texts.SetLanguage(engine::Language::Deutsch);
    // Every card of the catalogue has a name of its own in the texts, never only the English one.
    const protocol::UnitData* renamed = nullptr;
    for (const protocol::UnitData& unit : game.Data().units.UnitsData()) {
        EXPECT_TRUE(texts.Has("UnitsTexts/" + unit.ID)) << unit.ID;
        // Picks a card whose German name differs from the catalogue's; with an identical name, a
        // pop-up that ignored the language would pass as well.
        if (renamed == nullptr && unit.Collectable && CardName(unit) != unit.Name) renamed = &unit;
    }
    ASSERT_NE(renamed, nullptr) << "no card has a German name of its own";
    UnitInfoGUI& info = *Screens().unitInfo;
    info.OpenPopUp(UnitInfoGUI::E_UnitInfoFrom::ARENA, renamed->ID, {}, nullptr);
    game.Frames(2);
    EXPECT_EQ(info.Get<ui::Label>("InfoName").Text(), texts.Get("UnitsTexts/" + renamed->ID));
    info.OpenAnimation(false);

    // A card the texts do not list keeps the catalogue's name.
    protocol::UnitData stranger = *renamed;
    // Only the ID changes and the copy keeps its Name, so the missing text entry alone decides
    // which name comes back.
    stranger.ID = "NOT_IN_THE_TEXTS_U";
    EXPECT_EQ(CardName(stranger), renamed->Name);
    // The texts are shared through one instance, so the language is put back for tests that run
    // later in the same process.
    texts.SetLanguage(engine::Language::English);
}

}  // namespace
}  // namespace ombrel::cards::testing
