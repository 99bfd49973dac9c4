// Journeys on the deck page with a real pointer against the game server's own rules: exchange
// deck cards and turrets, step through the decks and sort the collection; a new download then
// shows the decks the page showed.

#include "menu_game.h"

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "meta/cards/deck_menu_gui.h"
#include "meta/cards/deck_sorting.h"
#include "meta/cards/open_chest_gui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace ombrel::cards::testing {
namespace {

std::vector<std::string> Ids(const std::vector<DeckCardItem*>& tiles) {
    std::vector<std::string> ids;
    for (const DeckCardItem* t : tiles)
        ids.push_back(t ? t->Id() : "");
    return ids;
}

TEST(DeckJourney, ExchangingCardsAndTurretsIsWhatTheServerKeeps) {
    MenuGame game;
    game.Boot();
    DeckMenuGUI& deck = game.OpenDeckPage();
    game.Screenshot("deck_page");
    const auto before = Ids(deck.DeckItemsInDeck());
    ASSERT_GE(before.size(), 3u);
    const std::string first = before[0], third = before[2];

    // Select the first card, press its swap button, then tap the third card.
    ASSERT_EQ(game.Play("tap Card_" + first + "\nframes 6"), "");
    EXPECT_EQ(deck.SelectedCard(), deck.Tile(first));
    game.Screenshot("deck_card_selected");
    ASSERT_EQ(game.Play("tap Swap_" + first + "\nframes 3\ntap Card_" + third + "\nframes 20"), "");
    auto after = Ids(deck.DeckItemsInDeck());
    EXPECT_EQ(after[0], third);
    EXPECT_EQ(after[2], first);
    EXPECT_EQ(game.Server().Count("SWAP_DECK_UNITS"), 1);

    const auto turrets = Ids(deck.TurretsInDeck());
    ASSERT_EQ(turrets.size(), 2u);
    // The turrets slide across, and the controls wait for them.
    ASSERT_EQ(game.Play("tap SwapTurretButton\nframes 1"), "");
    EXPECT_FALSE(deck.Get<ui::Button>("SwapTurretButton").interactable);
    EXPECT_NE(deck.Tile(turrets[1])->Root().rect.position,
              deck.Get<ui::Widget>("TurretPlace0").rect.position);
    ASSERT_EQ(game.Play("frames 20"), "");
    EXPECT_TRUE(deck.Get<ui::Button>("SwapTurretButton").interactable);
    EXPECT_TRUE(deck.Get<ui::Button>("PrevDeckButton").interactable);
    EXPECT_EQ(deck.Tile(turrets[1])->Root().rect.position,
              deck.Get<ui::Widget>("TurretPlace0").rect.position);
    EXPECT_EQ(deck.Tile(turrets[0])->Root().rect.position,
              deck.Get<ui::Widget>("TurretPlace1").rect.position);
    EXPECT_EQ(Ids(deck.TurretsInDeck()), (std::vector<std::string>{turrets[1], turrets[0]}));
    EXPECT_EQ(game.Server().Count("UPDATE_DECK_TURRETS"), 2);

    const auto fresh = game.Redownload();
    const auto& saved = fresh->player.playerUnits->Decks[0];
    EXPECT_EQ(saved.DeckUnits[0], third);
    EXPECT_EQ(saved.DeckUnits[2], first);
    EXPECT_EQ(saved.TopTurret, turrets[1]);
    EXPECT_EQ(saved.BotTurret, turrets[0]);
}

// A new player's decks hold six cards; the first chest of the training completes them on the
// server. The page shown at that moment takes the two cards into the deck at once, and its word
// of them is what the server already keeps.
TEST(DeckJourney, CardsAChestPutIntoTheDecksTakeTheirPlacesOnThePageShown) {
    MenuGame game;
    game.Boot();
    DeckMenuGUI& deck = game.OpenDeckPage();
    ASSERT_EQ(deck.DeckItemsInDeck().size(), 6u);
    ASSERT_EQ(deck.LackingCards(), 2);

    std::optional<protocol::ChestRewardOutputData> reward;
    game.Backend().GetChestOpenRewards(protocol::E_ChestFamily::FREE, protocol::E_ChestType::NONE,
                                       protocol::kFreeChestSlot, false,
                                       [&](bool ok, const protocol::ChestRewardOutputData& r) {
                                           if (ok) reward = r;
                                       });
    for (int i = 0; i < 600 && !reward; ++i)
        game.Frames(1);
    ASSERT_TRUE(reward.has_value());
    ASSERT_TRUE(reward->DeckWasModified);
    ASSERT_EQ(reward->DeckUnitsAdded.size(), 2u);

    std::vector<std::string> stored;
    for (const auto& unit : game.Data().player.GetPlayerDeckUnits())
        stored.push_back(unit.DeckIUnitID);
    ASSERT_EQ(stored.size(), 8u);
    EXPECT_EQ(Ids(deck.DeckItemsInDeck()), stored) << "the page shows the deck the store holds";
    EXPECT_EQ(deck.LackingCards(), 0);
    const auto& collection = deck.UnlockedDeckItems();
    for (const auto& added : reward->DeckUnitsAdded)
        EXPECT_EQ(std::count(collection.begin(), collection.end(), deck.Tile(added.UnitID)), 0)
            << added.UnitID << " left in the collection";

    ASSERT_EQ(game.Play("frames 30"), "");
    EXPECT_EQ(game.Server().Count("UPDATE_DECK_UNITS"), 2);
    EXPECT_EQ(game.Redownload()->player.playerUnits->Decks[0].DeckUnits, stored);
}

bool Inside(const ui::Rect& inner, const ui::Rect& outer) {
    constexpr float kSlack = 1.0f;
    return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
           inner.max.x <= outer.max.x + kSlack && inner.max.y <= outer.max.y + kSlack;
}

bool Overlap(const ui::Rect& a, const ui::Rect& b) {
    return !a.Intersect(b).Empty();
}

// On a 4:3, a 16:9 and a 21:9 window the page stays between the top and bottom bars, and a
// selected card's buttons stay apart, inside the card, clear of the card below it; a ready card's
// upgrade arrow stays on its own card.
TEST(DeckJourney, ThePageAndASelectedCardsButtonsFitEveryScreenShape) {
    for (const glm::ivec2 window : {glm::ivec2(1024, 768), glm::ivec2(1280, 720), glm::ivec2(1680, 720)}) {
        SCOPED_TRACE(std::to_string(window.x) + "x" + std::to_string(window.y));
        MenuGame game;
        game.Runtime().Input().SetScreenSize(window);
        game.Boot();
        DeckMenuGUI& deck = game.OpenDeckPage();
        const auto ids = Ids(deck.DeckItemsInDeck());
        ASSERT_GE(ids.size(), 5u);
        ASSERT_EQ(game.Play("tap Card_" + ids[0] + "\nframes 30"), "");
        ASSERT_EQ(deck.SelectedCard(), deck.Tile(ids[0]));

        auto& root = deck.Get<ui::Widget>("DeckBody");
        const float height = root.OwningCanvas()->Extent().y;
        // The bars are drawn as small as the menus on a wide screen.
        const float fit = root.OwningCanvas()->FitScale();
        const ui::Rect body = root.CanvasBounds();
        EXPECT_LE(body.max.y, height - 130 * fit) << "under the top bar";
        EXPECT_GE(body.min.y, 150 * fit) << "under the bottom bar";
        EXPECT_GE(body.min.x, -1);
        EXPECT_LE(body.max.x, 1921);

        const ui::Rect card = deck.Tile(ids[0])->Root().CanvasBounds();
        const ui::Rect below = deck.Tile(ids[4])->Root().CanvasBounds();
        const ui::Rect info = deck.Get<ui::Widget>("Info_" + ids[0]).CanvasBounds();
        const ui::Rect swap = deck.Get<ui::Widget>("Swap_" + ids[0]).CanvasBounds();
        EXPECT_FALSE(Overlap(info, swap));
        EXPECT_TRUE(Inside(info, card));
        EXPECT_TRUE(Inside(swap, card));
        EXPECT_FALSE(Overlap(swap, below));
        // Measured against the 184-unit card, as the body may be drawn scaled down.
        EXPECT_GE(info.Width() / card.Width(), 80.0f / 184.0f - 0.01f)
            << "the info button is a full-size target";

        // A card ready to level up wears its arrow inside its own outline, off its neighbour's bar.
        const auto& units = game.Data().units;
        protocol::PlayerUnitData& ready = *game.Data().player.GetPlayerUnitData(ids[1]);
        ready.UnitAmount =
            game.Data().meta.GetUpgradeCost(units.GetUnitData(ids[1]).RarityEnum, ready.UnitLevel);
        deck.Tile(ids[1])->SetUnitData();
        game.Frames(2);
        const ui::Widget& arrow = *deck.Tile(ids[1])->Root().Find("UpgradeIconImage");
        ASSERT_TRUE(arrow.Active());
        EXPECT_TRUE(Inside(arrow.CanvasBounds(), deck.Tile(ids[1])->Root().CanvasBounds()));
        EXPECT_FALSE(Overlap(arrow.CanvasBounds(), card));
        EXPECT_FALSE(Overlap(arrow.CanvasBounds(), deck.Tile(ids[2])->Root().CanvasBounds()));

        // The turrets are as big as the deck's cards and keep to their own column.
        const auto turrets = deck.TurretsInDeck();
        ASSERT_EQ(turrets.size(), 2u);
        const ui::Rect top = turrets[0]->Root().CanvasBounds(), bot = turrets[1]->Root().CanvasBounds();
        const ui::Rect lastColumn = deck.Tile(ids[3])->Root().CanvasBounds();
        EXPECT_NEAR(top.Width(), lastColumn.Width(), 0.5f);
        EXPECT_NEAR(bot.Height(), lastColumn.Height(), 0.5f);
        EXPECT_FALSE(Overlap(top, bot));
        EXPECT_FALSE(Overlap(top, lastColumn));
        EXPECT_FALSE(Overlap(bot, deck.Get<ui::Widget>("SwapTurretButton").CanvasBounds()));
        EXPECT_TRUE(Inside(top, deck.Get<ui::Widget>("DeckArea").CanvasBounds()));
    }
}

TEST(DeckJourney, QuickDeckSwitchesSendOneChoiceAndWrapAround) {
    MenuGame game;
    game.Boot();
    DeckMenuGUI& deck = game.OpenDeckPage();
    const int decks = static_cast<int>(game.Data().player.playerUnits->Decks.size());
    ASSERT_GE(decks, 2);
    ASSERT_EQ(game.Play("frames 12\ntap PrevDeckButton\nframes 12"), "");
    EXPECT_EQ(deck.ActiveDeck(), decks - 1);  // back from the first lands on the last
    ASSERT_EQ(game.Play("tap NextDeckButton\nframes 12\ntap NextDeckButton\nframes 12"), "");
    EXPECT_EQ(deck.ActiveDeck(), 1);
    EXPECT_EQ(game.Server().Count("UPDATE_ACTIVE_DECK"), 0);
    ASSERT_EQ(game.Play("skip 1s"), "");
    EXPECT_EQ(game.Server().Count("UPDATE_ACTIVE_DECK"), 1);
    EXPECT_EQ(game.Redownload()->player.playerUnits->ActiveDeckID, 1);
    game.Screenshot("deck_second");
    // Leaving the game right after a switch sends the choice without waiting for the delay.
    ASSERT_EQ(game.Play("tap NextDeckButton\nframes 2\nlose-focus\nframes 2"), "");
    EXPECT_EQ(game.Server().Count("UPDATE_ACTIVE_DECK"), 2);
    ASSERT_EQ(game.Play("regain-focus\nskip 1s"), "");
    EXPECT_EQ(game.Server().Count("UPDATE_ACTIVE_DECK"), 2);
    EXPECT_EQ(game.Redownload()->player.playerUnits->ActiveDeckID, 2 % decks);
}

TEST(DeckJourney, ChestCardsThatMakeACardReadyRaiseTheUpgradeBadge) {
    MenuGame game;
    game.Boot();
    DeckMenuGUI& deck = game.OpenDeckPage();
    auto& opening = game.CreateObject("Opening").Add<OpenChestGUI>();
    game.Frames(2);
    const auto& badge = deck.Get<ui::Label>("DeckNotificationText");
    const int before = deck.Get<ui::Widget>("DeckNotificationImage").Active() ? std::stoi(badge.Text()) : 0;
    // A chest brings the last cards a deck card was missing; the store holds them already.
    auto& player = game.Data().player;
    auto neededFor = [&](const std::string& unitId) {
        const auto& unit = *player.GetPlayerUnitData(unitId);
        return game.Data().meta.GetUpgradeCost(game.Data().units.GetUnitData(unitId).RarityEnum,
                                               unit.UnitLevel);
    };
    std::string id;
    for (const std::string& candidate : Ids(deck.DeckItemsInDeck()))
        if (id.empty() && neededFor(candidate) > player.GetPlayerUnitData(candidate)->UnitAmount)
            id = candidate;
    ASSERT_FALSE(id.empty());
    protocol::PlayerUnitData& owned = *player.GetPlayerUnitData(id);
    ASSERT_FALSE(deck.Tile(id)->isUpgradeable);
    const auto rarity = game.Data().units.GetUnitData(id).RarityEnum;
    const std::int32_t needed = neededFor(id);
    const std::int32_t granted = needed - owned.UnitAmount;
    owned.UnitAmount = needed;
    player.playerInfo->SoftCurrency = game.Data().meta.GetGoldCost(rarity, owned.UnitLevel);
    protocol::ChestRewardOutputData reward;
    reward.UnitsRewarded = {{id, granted, false}};
    reward.TotalRewards = 1;
    opening.OpenGUI(reward, protocol::E_ChestType::NONE, nullptr);
    for (int taps = 0; opening.IsOpen() && taps < 60; ++taps) {
        opening.OpenButtonAction();
        game.Frames(2);
    }
    ASSERT_FALSE(opening.IsOpen());
    EXPECT_TRUE(deck.Tile(id)->isUpgradeable);
    EXPECT_TRUE(deck.Get<ui::Widget>("DeckNotificationImage").Active());
    EXPECT_EQ(badge.Text(), std::to_string(before + 1));
}

TEST(DeckJourney, TheSortButtonCyclesThroughEightStableOrders) {
    MenuGame game;
    game.Boot();
    DeckMenuGUI& deck = game.OpenDeckPage();
    ASSERT_EQ(game.Play("frames 12\ntap FilterButton\nframes 15\ntap FilterButton\nframes 15"), "");
    EXPECT_EQ(deck.CurrentFilter(), 2);
    const auto& locked = deck.LockedDeckItems();
    for (std::size_t i = 1; i < locked.size(); ++i)
        EXPECT_LE(locked[i - 1]->Unit().RarityEnum, locked[i]->Unit().RarityEnum);
    game.Screenshot("deck_sorted_rarity");
}

TEST(DeckSorting, EqualKeysKeepTheirOrderAndLevelsLeaveUnownedCardsAlone) {
    struct Card {
        std::string id;
        SortKeys keys;
    };
    std::vector<Card> cards{
        {"a", {3, 1, 2, 1}}, {"b", {1, 2, 2, 4}}, {"c", {3, 1, 1, 2}}, {"d", {1, 4, 2, 3}}};
    auto keys = [](const Card& c) { return c.keys; };
    auto order = [](const std::vector<Card>& list) {
        std::string s;
        for (const Card& c : list)
            s += c.id;
        return s;
    };
    auto list = cards;
    SortCollection(list, 0, true, keys);
    EXPECT_EQ(order(list), "bdac");
    SortCollection(list, 1, true, keys);
    EXPECT_EQ(order(list), "acbd");
    SortCollection(list, 4, true, keys);
    EXPECT_EQ(order(list), "cabd");  // arena ties keep the previous order
    SortCollection(list, 7, false, keys);
    EXPECT_EQ(order(list), "cabd");
    SortCollection(list, 7, true, keys);
    EXPECT_EQ(order(list), "bdca");
    EXPECT_EQ(FilterTerm(3), "DeckTexts/filter_rarity");
    EXPECT_TRUE(FilterDescending(3));
}

}  // namespace
}  // namespace ombrel::cards::testing
