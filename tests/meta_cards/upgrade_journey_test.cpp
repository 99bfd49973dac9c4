// Reading and upgrading a card from the deck page: the information pop-up, its two-press
// upgrade, and the counters and tiles that follow the reply.

#include "menu_game.h"

#include "engine/ui/canvas.h"
#include "meta/cards/card_upgrade.h"
#include "meta/cards/currencies_reward_gui.h"
#include "meta/cards/deck_menu_gui.h"
#include "meta/cards/menu_services.h"
#include "meta/cards/unit_info_gui.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ombrel::cards::testing {
namespace {

// The first deck card, with five cards of it collected (a chest gave them) and known to the
// server: enough for its next upgrade.
std::string DeckCardReadyToUpgrade(MenuGame& game, DeckMenuGUI& deck) {
    const std::string id = deck.DeckItemsInDeck().front()->Id();
    // The edit matches by UnitID and does nothing when the id isn't among the unlocked units, so
    // callers should check the resulting amount before relying on it.
    game.EditPlayer([&](nlohmann::json& doc) {
        for (auto& unit : doc["units"]["UnlockedUnits"])
            if (unit["UnitID"] == id) unit["UnitAmount"] = 5;
    });
    // EditPlayer changes the server's document; the menus' own data only follows once the units
    // are downloaded again.
    game.RedownloadUnits();
    return id;
}

TEST(UpgradeJourney, TwoPressesUpgradeACardAndTheMenusFollowTheReply) {
    MenuGame game;
    game.Boot();
    DeckMenuGUI& deck = game.OpenDeckPage();
    const std::string id = DeckCardReadyToUpgrade(game, deck);
    // The page was opened before the card count changed, so its tiles are refreshed before
    // isUpgradeable is read.
    deck.UpdateDeckCardsData();
    deck.UpdateNotificationText();
    auto* owned = game.Data().player.GetPlayerUnitData(id);
    ASSERT_NE(owned, nullptr);
    ASSERT_EQ(owned->UnitAmount, 5);
    EXPECT_TRUE(deck.Tile(id)->isUpgradeable);
    // Level and gold are copied out now because the checks after the upgrade compare against the
    // values from before it.
    const std::int32_t level = owned->UnitLevel;
    const std::int32_t gold = game.Data().player.playerInfo->SoftCurrency;
    const protocol::UnitData& unit = game.Data().units.GetUnitData(id);
    const std::int32_t cards = game.Data().meta.GetUpgradeCost(unit.RarityEnum, level);
    const std::int32_t price = game.Data().meta.GetGoldCost(unit.RarityEnum, level);
    // These are preconditions: a player short of cards or gold would take another path, and the
    // taps below would prove nothing about upgrading.
    ASSERT_LE(cards, 5);
    ASSERT_LE(price, gold);

    ASSERT_EQ(game.Play("frames 12\ntap Card_" + id + "\nframes 6\ntap Info_" + id + "\nframes 20"), "");
    UnitInfoGUI& info = *Screens().unitInfo;
    ASSERT_TRUE(info.IsOpen());
    EXPECT_TRUE(info.Get<ui::Widget>("ButtonShine").Active()) << "the offered upgrade glints";
    game.Screenshot("unit_info");
    ASSERT_EQ(game.Play("tap InfoUpgradeButton\nframes 4"), "");
    EXPECT_TRUE(info.UpgradePreviewShown());
    // The first press only turns the pop-up to its preview; no request may leave until the second.
    EXPECT_EQ(game.Server().Count("UPDATE_UNIT_LEVEL"), 0);
    game.Screenshot("unit_info_preview");
    // With the preview press this makes three taps and one request: the second tap confirms, and
    // the third, four frames later, must not buy another level.
    ASSERT_EQ(game.Play("tap InfoUpgradeButton\nframes 4\ntap InfoUpgradeButton\nframes 30"), "");
    EXPECT_EQ(game.Server().Count("UPDATE_UNIT_LEVEL"), 1);
    // Looked up again so that the checks don't rest on a pointer taken before the reply was
    // applied.
    owned = game.Data().player.GetPlayerUnitData(id);
    EXPECT_EQ(owned->UnitLevel, level + 1);
    EXPECT_EQ(owned->UnitAmount, 5 - cards);
    EXPECT_EQ(game.Data().player.playerInfo->SoftCurrency, gold - price);
    // The shine depends on the cards left over: if this level took 2 of the 5, it stays lit only
    // when the next level costs 3 or fewer.
    EXPECT_EQ(info.Get<ui::Widget>("ButtonShine").Active(),
              5 - cards >= game.Data().meta.GetUpgradeCost(unit.RarityEnum, level + 1));
    game.Screenshot("unit_info_upgraded");
    // The player's gold has already changed; the counter on screen is given time to finish its own
    // animation before it is compared.
    game.Skip(2.5);
    EXPECT_EQ(game.Counters().ShownCoins(), gold - price);
    EXPECT_FALSE(game.Counters().Flying());
    // A new start shows the upgraded card and the gold it cost.
    auto fresh = game.Redownload();
    EXPECT_EQ(fresh->player.GetPlayerUnitData(id)->UnitLevel, level + 1);
    EXPECT_EQ(fresh->player.GetPlayerUnitData(id)->UnitAmount, 5 - cards);
    EXPECT_EQ(fresh->player.playerInfo->SoftCurrency, gold - price);
}

TEST(UpgradeJourney, ThePlayersOwnCardKeepsTheTopBarInSightAndOtherReadingsLeaveItUnder) {
    MenuGame game;
    game.Boot();
    DeckMenuGUI& deck = game.OpenDeckPage();
    const std::string id = deck.DeckItemsInDeck().front()->Id();
    UnitInfoGUI& info = *Screens().unitInfo;
    const int bar = game.Counters().GetLayout().Root().order;
    const int popUp = info.GetLayout().Root().order;
    // The bar starts below the pop-up, so finding it above later shows that opening the pop-up
    // raised it.
    ASSERT_LT(bar, popUp);
    ASSERT_EQ(game.Play("frames 12\ntap Card_" + id + "\nframes 6\ntap Info_" + id + "\nframes 20"), "");
    ASSERT_TRUE(info.IsOpen());
    EXPECT_GT(game.Counters().GetLayout().Root().order, popUp) << "the gold an upgrade takes stays in sight";
    ASSERT_EQ(game.Play("tap InfoCloseButton\nframes 6"), "");
    EXPECT_EQ(game.Counters().GetLayout().Root().order, bar);
    // Another player's card, read from a list, leaves the bar under the backdrop.
    info.OpenPopUp(UnitInfoGUI::E_UnitInfoFrom::ARENA, id, {}, nullptr);
    game.Frames(6);
    ASSERT_TRUE(info.IsOpen());
    // The id is again the player's own card, so it is the ARENA source, not the card, that keeps
    // the bar down.
    EXPECT_EQ(game.Counters().GetLayout().Root().order, bar);
}

TEST(UpgradeJourney, ShortGoldIsOfferedForCoresOrNamesWhatIsMissing) {
    // The price rounds up to whole cores: 150 gold at 100 per core takes 2, exactly 200 also takes
    // 2, and 201 takes 3.
    EXPECT_EQ(CoresForGold(150, 100), 2);
    EXPECT_EQ(CoresForGold(200, 100), 2);
    EXPECT_EQ(CoresForGold(201, 100), 3);
    EXPECT_EQ(CoresForGold(0, 100), 0);

    MenuGame game;
    game.Boot();
    DeckMenuGUI& deck = game.OpenDeckPage();
    const std::string id = deck.DeckItemsInDeck().front()->Id();
    // Enough cards but no gold leaves gold as the shortage that UpgradeCard meets.
    game.Data().player.GetPlayerUnitData(id)->UnitAmount = 5;
    game.Data().player.playerInfo->SoftCurrency = 0;
    std::vector<std::int32_t> offered;
    // This replacement records the offer and never calls the callback, so the exchange stays
    // unanswered and the upgrade cannot continue.
    Services().exchangeGold = [&](std::int32_t goldNeeded, std::int32_t cores, std::function<void(bool)>) {
        offered = {goldNeeded, cores};
    };
    UpgradeCard(id, deck.Life());
    // Two entries show that the offer was made, and guard the indexing below.
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_GT(offered[0], 0);
    EXPECT_EQ(game.Server().Count("UPDATE_UNIT_LEVEL"), 0);  // nothing is sent before the gold is there
}

TEST(UpgradeJourney, TheUpgradeLessonsHandLeadsFromTheCardToItsUpgradeAndThenLetsGo) {
    MenuGame game;
    game.Boot();
    DeckMenuGUI& deck = game.OpenDeckPage();
    const std::string id = DeckCardReadyToUpgrade(game, deck);
    // The lesson's first chest is open: the hand now wants a card upgraded.
    game.Data().player.playerInfo->TutorialUnitUpgradeStep = 1;
    deck.UpdateDeckCardsData();
    ASSERT_EQ(deck.GetUpgradeableUnitSlotName(), deck.Tile(id));
    std::vector<std::string> points;
    Services().pointTutorialHand = [&](std::string_view name, float x, float y) {
        // Coordinates are cut to whole numbers, so each entry reads like "InfoUpgradeButton 90,0".
        points.push_back(std::string(name) + " " + std::to_string(static_cast<int>(x)) + "," +
                         std::to_string(static_cast<int>(y)));
    };
    auto last = [&] { return points.empty() ? std::string("(none)") : points.back(); };

    ASSERT_EQ(game.Play("frames 12\ntap Card_" + id + "\nframes 6"), "");
    EXPECT_EQ(last(), "Info_" + id + " 30,50");
    ASSERT_EQ(game.Play("tap Info_" + id + "\nframes 20"), "");
    EXPECT_EQ(last(), "InfoUpgradeButton 90,0");
    // Closing without upgrading sends the hand back to the card.
    ASSERT_EQ(game.Play("tap InfoCloseButton\nframes 6"), "");
    EXPECT_EQ(last(), "Card_" + id + " 0,0");

    // The card may still be selected after the pop-up closes; it is tapped only if it isn't, since
    // its Info button is needed next.
    if (deck.SelectedCard() != deck.Tile(id)) {
        ASSERT_EQ(game.Play("tap Card_" + id + "\nframes 6"), "");
    }
    ASSERT_EQ(game.Play("tap Info_" + id + "\nframes 20"), "");
    ASSERT_EQ(game.Play("tap InfoUpgradeButton\nframes 4\ntap InfoUpgradeButton\nframes 30"), "");
    // Upgraded: the hand goes, the lesson moves on once, and closing brings no hand back.
    EXPECT_EQ(last(), " 0,0");
    EXPECT_EQ(game.Server().Count("UPDATE_UNIT_TUTORIAL"), 1);
    EXPECT_EQ(game.Data().player.playerInfo->TutorialUnitUpgradeStep, 2);
    // The number of calls is compared, not the last entry, because pointing at the same place
    // again would leave the last entry unchanged.
    const std::size_t before = points.size();
    ASSERT_EQ(game.Play("tap InfoCloseButton\nframes 6"), "");
    EXPECT_EQ(points.size(), before);
}

}  // namespace
}  // namespace ombrel::cards::testing
