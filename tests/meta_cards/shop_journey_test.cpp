// The shop with a real pointer against the game server's own rules: the daily offers' locks and
// countdown, a gold pack bought once however often it is tapped, a core pack bought through the
// store's sheet or cancelled there, and a special offer granted once. A new download afterwards
// shows what the screens showed.

#include "menu_game.h"

#include "core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "meta/cards/card_fill_steps.h"
#include "meta/cards/card_upgrade.h"
#include "meta/cards/currencies_reward_gui.h"
#include "meta/cards/iap_manager.h"
#include "meta/cards/level_up_gui.h"
#include "meta/cards/menu_services.h"
#include "meta/cards/open_chest_gui.h"
#include "meta/cards/reward_counters.h"
#include "meta/cards/shop_card_item.h"
#include "meta/cards/shop_purchases_gui.h"
#include "meta/cards/unit_info_gui.h"
#include "platform/services/analytics_gateway.h"
#include "shell/analytics_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace ombrel::cards::testing {
namespace {

using Shop = ShopPurchasesGUI;

// The id is read differently for each type. For CURRENCY, "cores" gives HARD_CURRENCY and anything
// else gives SOFT_CURRENCY. For CARD it becomes CardID. For CHEST it is ignored and the chest is
// MAGICAL, so tests that want another chest overwrite ItemIDChestEnum afterwards.
protocol::OfferItem Content(protocol::E_ShopItemType type, std::string id, std::int32_t amount) {
    protocol::OfferItem item;
    item.ItemTypeEnum = type;
    if (type == protocol::E_ShopItemType::CURRENCY)
        item.ItemIDCurrencyEnum =
            id == "cores" ? protocol::E_Currencies::HARD_CURRENCY : protocol::E_Currencies::SOFT_CURRENCY;
    if (type == protocol::E_ShopItemType::CHEST) item.ItemIDChestEnum = protocol::E_ChestType::MAGICAL;
    if (type == protocol::E_ShopItemType::CARD) item.CardID = id;
    item.ItemAmount = amount;
    return item;
}

// What each content place of a store item shows: "$" gold, "c" cores, "C" a chest, "K" a card.
std::string Places(const std::vector<Shop::OfferPlace>& places) {
    std::string out;
    // Within a place the currencies are written first, then the chest, then the card, and " + "
    // stands between places. Gold, cores and a chest sharing one place read "$cC", while the same
    // contents in three places read "$ + c + C".
    for (const auto& place : places) {
        if (!out.empty()) out += " + ";
        for (const auto& [currency, amount] : place.currencies)
            out += currency == protocol::E_Currencies::HARD_CURRENCY ? "c" : "$";
        if (place.chest) out += "C";
        if (place.card) out += "K";
    }
    return out;
}

// Runs LayOutContents on plain data, with no shop built. The second argument is the number of
// store items the offer holds; at three the layout narrows, so the same contents can give
// different places for 2 and for 3.
TEST(ShopLayout, StoreItemContentsShareTheirPlacesByHowManyThereAreAndHowNarrowTheItemIs) {
    using T = protocol::E_ShopItemType;
    const auto gold = Content(T::CURRENCY, "gold", 500), cores = Content(T::CURRENCY, "cores", 50);
    const auto chest = Content(T::CHEST, "", 1), card = Content(T::CARD, "RANDOMEPIC", 2);
    // A card content whose CardID is "NONE" stands for no card, so it must take no place: gold
    // with it gives "$", not "$ + K".
    const auto none = Content(T::CARD, "NONE", 1);
    struct Case {
        std::vector<protocol::OfferItem> contents;
        std::size_t storeItems;
        const char* places;
    } cases[] = {
        {{gold, cores, card, chest}, 1, "$c + K + C"},  // two currencies of four contents share a place
        {{cores, chest}, 1, "c + C"},
        {{gold, cores, chest}, 2, "$ + c + C"},  // three contents: each its own place
        {{gold, cores, chest}, 3, "$cC"},        // a narrow item puts currencies with the chest
        {{gold, card, chest}, 3, "$C"},          // ... which crowds out the card
        {{gold}, 3, "$"},
        {{card, chest}, 1, "K + C"},        // cards come before chests
        {{gold, none}, 1, "$"},             // "NONE" is no card
        {{gold, gold, chest}, 1, "$ + C"},  // a repeated content counts once
    };
    for (const auto& c : cases) {
        protocol::OfferStoreIDs item;
        item.OfferItems = c.contents;
        EXPECT_EQ(Places(Shop::LayOutContents(item, c.storeItems)), c.places) << c.places;
    }
}

// The arena is settled per store item, not per chest. With chests of arena 2 and then 5, both
// chest places end up with 5, while the card's place keeps -1.
TEST(ShopLayout, AnOffersChestNamesTheArenaOfTheLastChestInItsStoreItem) {
    using T = protocol::E_ShopItemType;
    auto chest = [](protocol::E_ChestType type, std::int32_t arena) {
        auto content = Content(T::CHEST, "", 1);
        content.ItemIDChestEnum = type;
        content.ChestArena = arena;
        return content;
    };
    protocol::OfferStoreIDs item;
    item.OfferItems = {chest(protocol::E_ChestType::MAGICAL, 2), Content(T::CARD, "RANDOMRARE", 3),
                       chest(protocol::E_ChestType::GIANT, 5)};
    const auto places = Shop::LayOutContents(item, 1);
    ASSERT_EQ(Places(places), "K + C + C");
    // The card comes second in the contents but takes place 0, as cards are laid out before
    // chests. The two chests are therefore places 1 and 2.
    EXPECT_EQ(places[1].chestArena, 5) << "the first chest takes the arena named last";
    EXPECT_EQ(places[2].chestArena, 5);
    EXPECT_EQ(places[0].chestArena, -1) << "a card's place names no arena";
    item.OfferItems = {chest(protocol::E_ChestType::MAGICAL, -1)};
    EXPECT_EQ(Shop::LayOutContents(item, 1)[0].chestArena, -1) << "-1 stays the player's own arena";
}

// The expected beats fit a step of the amount divided by ten and rounded up, with the remainder in
// the last beat. 11 cards step by 2, giving five 2s and a 1; 25 step by 3, giving eight 3s and a
// 1; up to ten cards come one at a time.
TEST(ShopLayout, ABoughtCardsBarCountsInOneByOneOrInAtMostTenBeats) {
    const struct {
        std::int32_t adding;
        std::vector<std::int32_t> steps;
    } cases[] = {
        {0, {}},
        {1, {1}},
        {10, std::vector<std::int32_t>(10, 1)},
        {11, {2, 2, 2, 2, 2, 1}},
        {25, {3, 3, 3, 3, 3, 3, 3, 3, 1}},
        {100, std::vector<std::int32_t>(10, 10)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CardFillSteps(c.adding), c.steps) << c.adding << " cards";
}

// These texts are compared exactly, trailing spaces included. 3660 seconds is one hour and one
// minute; 59 seconds is shown as a whole minute rather than as nothing; 26 hours stay "26h "
// without turning into days, and the zero minutes are left out.
TEST(ShopLayout, CountdownTextsAndSlotLocks) {
    EXPECT_EQ(Shop::RefreshTimeText(3660), "1h 1m ");
    EXPECT_EQ(Shop::RefreshTimeText(59), "1m");
    EXPECT_EQ(Shop::RefreshTimeText(26 * 3600 + 5), "26h ");
    EXPECT_EQ(Shop::ExpiryTimeText(90), "1m ");
    EXPECT_EQ(Shop::ExpiryTimeText(30), "1m");
    // An offer that has just run out and one long past its end both give an empty text, so a
    // negative remainder doesn't reach the screen as a number.
    EXPECT_EQ(Shop::ExpiryTimeText(0), "");
    EXPECT_EQ(Shop::ExpiryTimeText(-5), "");
    // Indexed by daily slot: the first three are open from level 0, and the others open at levels
    // 3, 7 and 9.
    const int levels[] = {0, 0, 0, 3, 7, 9};
    for (int slot = 0; slot < 6; ++slot)
        EXPECT_EQ(Shop::UnlockLevel(slot), levels[slot]) << slot;

    // The variant depends on the number of store items as well as on their contents. Three store
    // items give "SingleTab" even while they are empty, two with a pair of contents in the first
    // give "DoubleTab", and a lone one with three contents gives "TripleTab". Shrinking the vector
    // keeps its first element, so the same offer is reused.
    protocol::OfferData offer;
    offer.OfferStoreIDs.resize(3);
    EXPECT_EQ(Shop::VariantFor(offer), "SingleTab");
    offer.OfferStoreIDs.resize(2);
    offer.OfferStoreIDs[0].OfferItems.resize(2);
    EXPECT_EQ(Shop::VariantFor(offer), "DoubleTab");
    offer.OfferStoreIDs.resize(1);
    offer.OfferStoreIDs[0].OfferItems.resize(3);
    EXPECT_EQ(Shop::VariantFor(offer), "TripleTab");
}

TEST(Store, TheShippedCatalogueSellsEveryProductAndAMissingOneKeepsTheStoreClosedForTheRun) {
    // The folder name is fixed, so it is cleared first: a run that stopped at a failed assertion
    // would leave its pending file behind for this one.
    const auto folder = std::filesystem::temp_directory_path() / "ombrel-store-catalogue-test";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        // The inner block destroys this manager before the next one is made on the same pending
        // file.
        IAPManager shipped(folder / "pending.txt");
        shipped.InitializePurchasing();
        ASSERT_TRUE(shipped.IsInitialized());
        for (std::string_view id : IAPManager::ProductIds())
            EXPECT_FALSE(shipped.GetProductPrice(std::string(id)).empty()) << id;
        EXPECT_EQ(shipped.GetProductPrice("giant_core"), "9.99 €");
    }
    IAPManager closed(folder / "pending.txt", folder / "no-catalogue.json");
    int sheets = 0;
    closed.Store().SetSheet([&](const platform::StoreProduct&, std::function<void(bool)>) { ++sheets; });
    // The capture has to exist before InitializePurchasing runs, because the failure is logged
    // during that call.
    log::Capture log;
    closed.InitializePurchasing();
    EXPECT_TRUE(log.Contains("OnInitializeFailed InitializationFailureReason:CatalogueMissing"))
        << log.Text();
    EXPECT_FALSE(closed.IsInitialized());
    EXPECT_EQ(closed.GetProductPrice("giant_core"), "") << "a button shows no price";
    closed.BuyProductID("giant_core");
    EXPECT_EQ(sheets, 0) << "a tap starts nothing";
    closed.InitializePurchasing();  // the menus open again
    // The first and last occurrence lie at the same position, so the second InitializePurchasing
    // wrote no further start line.
    EXPECT_EQ(log.Text().find("Initializing store"), log.Text().rfind("Initializing store")) << "no retry";
    std::filesystem::remove_all(folder);
}

// Every test here gets its own MenuGame, with its own server and client stores. Gold() and Cores()
// read the client's store, which is what the screens show, and ExpectBalancesAsServer() holds
// those figures against the server's.
struct ShopJourney : ::testing::Test {
    MenuGame game;
    ShopPurchasesGUI* shop = nullptr;

    void SetUp() override {
        game.Boot();
        // The shop opens once the tutorial is done.
        game.Backend().UpdatePlayerTutorialProgress(6);
        // The server's replies wait in a queue until they are polled, so a few frames must pass
        // before the client's store can show the new tutorial step.
        game.Frames(3);
        ASSERT_EQ(game.Data().player.playerInfo->TutorialStep, 6);
        // The chest, level-up and card information screens are added before the shop, on the same
        // object. The tests below reach them through Screens() or through the taps that open them.
        engine::SceneObject& object = game.CreateObject("Shop");
        object.Add<OpenChestGUI>();
        object.Add<LevelUpGUI>();
        object.Add<UnitInfoGUI>();
        shop = &object.Add<ShopPurchasesGUI>();
        game.Frames(5);
        // A failed assertion in SetUp keeps the test body from running, so the tests can use shop
        // and playerShop without checking them again.
        ASSERT_FALSE(shop->LockedShop());
        ASSERT_TRUE(game.Data().player.playerShop);
    }
    std::int32_t Gold() { return game.Data().player.playerInfo->SoftCurrency; }
    std::int32_t Cores() { return game.Data().player.playerInfo->HardCurrency; }
    // Downloads the account into a second set of stores and compares both currencies. A reward the
    // client counted twice, or a price it forgot to take, would look right on screen but differ
    // from the fresh copy.
    void ExpectBalancesAsServer() {
        auto fresh = game.Redownload();
        EXPECT_EQ(fresh->player.playerInfo->SoftCurrency, Gold());
        EXPECT_EQ(fresh->player.playerInfo->HardCurrency, Cores());
    }
};

// The section bar lights one button: the one its highlight slides onto with the page, or a tapped
// one, which keeps the light while the page glides past the others.
TEST_F(ShopJourney, TheSectionBarLightsTheSectionTheHighlightReachesOrTheOneTapped) {
    ui::Widget& page = shop->Page();
    // Joins the names of all the buttons shown at nearly full width. Two lit at once would read
    // "SectionSpecialSectionDaily" and none would read as an empty text, so comparing with a
    // single name also proves that no other button is lit.
    auto lit = [&] {
        std::string on;
        for (const char* name :
             {"SectionSpecial", "SectionDaily", "SectionCores", "SectionGold", "SectionChests"})
            if (page.Find(name)->ActiveInHierarchy() && page.Find(name)->rect.scale.x > 0.95f) on += name;
        return on;
    };
    // The highlight counts as over a button when its centre lies between the button's left and
    // right edges; it needn't be lined up with it exactly.
    auto filterOver = [&](const char* name) {
        const float x = page.Find("SectionFilter")->CanvasBounds().Center().x;
        const ui::Rect button = page.Find(name)->CanvasBounds();
        return x >= button.min.x && x <= button.max.x;
    };
    ASSERT_EQ(game.Play("frames 20"), "");
    EXPECT_EQ(lit(), "SectionSpecial") << "the page opens at its top";
    EXPECT_TRUE(filterOver("SectionSpecial"));
    ASSERT_EQ(game.Play("tap SectionChests\nframes 30"), "");
    EXPECT_EQ(lit(), "SectionChests");
    EXPECT_TRUE(filterOver("SectionChests")) << "the page's end brings the highlight to the last section";
    ASSERT_EQ(game.Play("tap SectionDaily\nframes 30"), "");
    // Where the highlight stands isn't checked here, since a tapped section keeps its light even
    // when the page's position would pick another.
    EXPECT_EQ(lit(), "SectionDaily") << "the tapped section keeps its light";
}

TEST_F(ShopJourney, ALockedDailyOfferSaysItsLevelAndTheCountdownRuns) {
    const float before = shop->SecondsForNextOffer();
    // More than a minute must be left, so that the two seconds skipped next can't run the
    // countdown into its end.
    EXPECT_GT(before, 60.0f);
    game.Skip(2.0);
    EXPECT_NEAR(shop->SecondsForNextOffer(), before - 2.0f, 0.5f);
    ASSERT_EQ(game.Play("tap SectionDaily\nframes 20"), "");
    EXPECT_NE(game.Interface().Events().Find("LockedGroup"), nullptr);
    // Slot 5 opens at level 9, the highest of the levels UnlockLevel gives, so the new player of
    // this journey finds it locked.
    EXPECT_EQ(game.Play("tap ShopItem5\nframes 5"), "");
    EXPECT_FALSE(shop->PopUpOpen()) << "a locked tile opens nothing";
    game.Screenshot("shop_daily_offers");
}

TEST_F(ShopJourney, ADailyCardIsReadInTheInformationPopUpWithoutDeckActions) {
    // The second daily place always holds a card.
    const auto& daily = game.Data().player.playerShop->PlayerDailyOffers;
    // The size is checked before daily[1] is read, as indexing past the end of the vector would be
    // undefined.
    ASSERT_GT(daily.size(), 1u);
    ASSERT_EQ(daily[1].ItemTypeEnum, protocol::E_ShopItemType::CARD);
    ASSERT_EQ(
        game.Play("tap SectionDaily\nframes 20\ntap ShopItem1\nframes 10\ntap PopUpCardInfo\nframes 10"), "");
    UnitInfoGUI* info = Screens().unitInfo;
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(info->IsOpen());
    EXPECT_EQ(info->unitInfoID(), daily[1].CardID);
    // Reads the widget's own active flag, not whether its parents are shown, so a button hidden
    // merely through a closed pop-up wouldn't pass as switched off.
    auto shown = [&](const char* name) { return game.Interface().Events().Find(name)->Active(); };
    EXPECT_FALSE(shown("InfoUseButton"));
    EXPECT_FALSE(shown("InfoPrevButton"));
    EXPECT_FALSE(shown("InfoNextButton"));
    game.Screenshot("shop_card_info");
    ASSERT_EQ(game.Play("tap InfoCloseButton\nframes 5"), "");
    EXPECT_FALSE(info->IsOpen());
    EXPECT_TRUE(shop->PopUpOpen()) << "back on the purchase it was read from";

    // Bought, the card's bar counts the cards in and the amount counts down to nothing.
    const auto* before = game.Data().player.GetPlayerUnitData(daily[1].CardID);
    // Both amounts are copied before the tap, because the purchase changes the player's record. A
    // card the player doesn't own yet has no record and counts as 0.
    const std::int32_t had = before ? before->UnitAmount : 0, bought = daily[1].ItemAmount;
    ASSERT_LE(daily[1].PriceGold, Gold());
    // The frames leave time for the whole fill, which takes at most ten beats, a tenth of a second
    // apart.
    ASSERT_EQ(game.Play("tap PopUpAccept\nframes 90"), "");
    EXPECT_EQ(game.Server().Count("PURCHASE_DAILY_OFFER"), 1);
    ui::Widget& card = *game.Interface().Events().Find("PopUpCard");
    EXPECT_EQ(card.Find<ui::Label>("ShopAmountText")->Text(), "x0");
    const std::string bar = card.Find<ui::Label>("LevelBarProgressText")->Text();
    // The bar reads "owned/needed", and the part before the slash is compared. With 4 cards owned
    // and 3 bought, the text must start with "7/".
    EXPECT_EQ(bar.substr(0, bar.find('/')), std::to_string(had + bought)) << bar;
    game.Screenshot("shop_card_bought");
    ExpectBalancesAsServer();
}

TEST_F(ShopJourney, ABoughtCardsBarWritesEachBeatBeforeItWaitsAndEndsOnTheNewCount) {
    const auto& meta = game.Data().meta;
    protocol::PlayerUnitData* owned = nullptr;
    // Takes the first owned card that stays below the highest level even after one more upgrade.
    // The pointer leads into UnlockedUnits and holds as long as nothing is added to or removed
    // from that vector.
    for (auto& unit : game.Data().player.playerUnits->UnlockedUnits)
        if (!owned && unit.UnitLevel + 1 < meta.MaxUnitLevel) owned = &unit;
    ASSERT_NE(owned, nullptr);
    const auto& unit = game.Data().units.GetUnitData(owned->UnitID);
    const std::string needed = "/" + std::to_string(meta.GetUpgradeCost(unit.RarityEnum, owned->UnitLevel));
    const std::int32_t had = owned->UnitAmount;
    ASSERT_EQ(game.Play("tap SectionDaily\nframes 20\ntap ShopItem1\nframes 10"), "");
    // The pop-up is opened just for its card widget. The test then drives that widget through a
    // ShopCardItem of its own, for the chosen unit, which needn't be the card on sale.
    ShopCardItem card(*game.Interface().Events().Find("PopUpCard"), unit);
    card.SetUnitData(false, -1);
    card.SetInfoForShop(25, true, true);
    // The total is raised before the animation starts, so the bar has to count from the total less
    // the 25 bought. Counting up from the stored total would show the new cards twice.
    owned->UnitAmount = had + 25;  // the purchase reply has counted them in
    auto bar = [&] { return card.Root().Find<ui::Label>("LevelBarProgressText")->Text(); };
    auto left = [&] { return card.Root().Find<ui::Label>("ShopAmountText")->Text(); };
    // 25 cards come in eight beats of 3 and a last one of 1, a tenth of a second apart; the
    // first is on the bar at once.
    card.PlayAnimationForShop(25, shop->Tweening());
    EXPECT_EQ(bar(), std::to_string(had + 3) + needed);
    EXPECT_EQ(left(), "x22");
    // After 0.75 seconds the beats at 0.1 to 0.7 have followed the immediate one: eight beats of 3
    // make 24, and the last card is still to come.
    game.Skip(0.75);
    EXPECT_EQ(bar(), std::to_string(had + 24) + needed);
    EXPECT_TRUE(card.Filling());
    // This passes the ninth beat at 0.8 seconds, which brings the remaining card and ends the
    // fill.
    game.Skip(0.3);
    EXPECT_EQ(bar(), std::to_string(had + 25) + needed);
    EXPECT_EQ(left(), "x0");
    EXPECT_FALSE(card.Filling());
}

TEST_F(ShopJourney, ANewEpicCardAsksForTheShopAgainWhenTheChestScreenCloses) {
    const protocol::UnitData* epic = nullptr;
    for (const auto& unit : game.Data().units.UnitsData())
        if (!epic && unit.Collectable && unit.RarityEnum == protocol::E_CardRarity::EPIC) epic = &unit;
    ASSERT_NE(epic, nullptr);
    // The record is added to the client's store alone. With the card owned in both rounds, the
    // isNew flag of the reward is the one thing that differs between them.
    if (game.Data().player.GetPlayerUnitData(epic->ID) == nullptr) {
        protocol::PlayerUnitData record;
        record.UnitID = epic->ID;
        record.UnitLevel = 6;
        record.UnitAmount = 1;
        game.Data().player.playerUnits->UnlockedUnits.push_back(record);
    }
    OpenChestGUI& screen = *Screens().openChest;
    for (const bool isNew : {false, true}) {
        SCOPED_TRACE(isNew ? "a new card" : "a card already owned");
        // The count is taken anew in each round, so requests made at start-up or in the round
        // before don't matter.
        const int asked = game.Server().Count("GET_PLAYER_SHOP_CONFIG");
        protocol::ChestRewardOutputData reward;
        reward.UnitsRewarded = {protocol::UnitReward{epic->ID, 1, isNew}};
        reward.TotalRewards = 1;
        screen.OpenGUI(reward, protocol::E_ChestType::NONE, nullptr);
        // Twelve taps are the limit. A screen that won't close then fails the assertion below
        // instead of keeping the test in an endless loop.
        for (int tap = 0; tap < 12 && screen.IsOpen(); ++tap) {
            screen.OpenButtonAction();  // the screen-wide tap
            game.Skip(0.6);
        }
        ASSERT_FALSE(screen.IsOpen());
        game.Frames(10);
        EXPECT_EQ(game.Server().Count("GET_PLAYER_SHOP_CONFIG"), asked + (isNew ? 1 : 0));
    }
}

TEST_F(ShopJourney, ACardOnSaleCountsTowardsItsNewLevelOnceItIsUpgraded) {
    const auto& daily = game.Data().player.playerShop->PlayerDailyOffers;
    ASSERT_GT(daily.size(), 1u);
    ASSERT_EQ(daily[1].ItemTypeEnum, protocol::E_ShopItemType::CARD);
    const std::string id = daily[1].CardID;
    if (game.Data().player.GetPlayerUnitData(id) == nullptr) {
        protocol::PlayerUnitData record;
        record.UnitID = id;
        record.UnitLevel = game.Data().units.GetUnitRarityIncrementalDisplayLevel(id) + 1;
        game.Data().player.playerUnits->UnlockedUnits.push_back(record);
    }
    shop->SetPlayerShop();
    game.Frames(2);
    // The tile's bar counts the cards towards the next level.
    auto bar = [&] {
        // The tile is looked up again on each call, so the text comes from the tile now on screen
        // even after SetPlayerShop() has redrawn the offers.
        return game.Interface().Events().Find("ShopItem1")->Find<ui::Label>("LevelBarProgressText")->Text();
    };
    // This reference is taken after the push_back above, which may move the vector's elements and
    // would leave an earlier reference dangling.
    protocol::PlayerUnitData& owned = *game.Data().player.GetPlayerUnitData(id);
    const auto rarity = game.Data().units.GetUnitData(id).RarityEnum;
    owned.UnitAmount = 2;
    shop->SetPlayerShop();
    ASSERT_EQ(bar(), "2/" + std::to_string(game.Data().meta.GetUpgradeCost(rarity, owned.UnitLevel)));
    // The upgrade reply has raised the level and taken the cards in the store when it is played.
    owned.UnitLevel += 1;
    owned.UnitAmount = 0;
    ConfirmUpgradeCard(id, true, protocol::UnitUpgrdeOutputData{});
    // No frame runs between the upgrade and this check, so the tile must be redrawn within
    // ConfirmUpgradeCard itself.
    EXPECT_EQ(bar(), "0/" + std::to_string(game.Data().meta.GetUpgradeCost(rarity, owned.UnitLevel)));
}

// The shop redraws the top bar from the store as an upgrade's reply is played; the experience the
// upgrade brings still climbs in once, from the old total to the new one and never past it.
TEST_F(ShopJourney, AnUpgradesExperienceCountsInOnceThoughTheShopRedrawsTheBar) {
    const std::string id = game.Data().player.playerUnits->UnlockedUnits.front().UnitID;
    auto& bar = game.CreateObject("TopBar").Add<CurrenciesRewardGUI>();
    game.Frames(2);
    auto shown = [&] {
        // A text that can't be parsed counts as zero experience, which would show up in the climb
        // as a drop.
        return ParseExpText(bar.Get<ui::Label>("ExpText").Text()).value_or(ExpShown{}).experience;
    };
    std::vector<std::int32_t> climb{shown()};
    // The reply has raised the experience in the store when it is played.
    protocol::UnitUpgrdeOutputData reply;
    reply.UpgradeSuccessful = true;
    reply.IncreasedExp = 4;
    game.Data().player.playerInfo->Experience += reply.IncreasedExp;
    ConfirmUpgradeCard(id, true, reply);
    // Keeps the values that differ from the one before, so the list is the path the number took.
    // From 10 it might read 10, 11, 12, 13, 14; a bar that jumped to 14 and started over would
    // give an unsorted list, and one that added the 4 twice would end at 18.
    for (int frame = 0; frame < 240; ++frame) {
        if (shown() != climb.back()) climb.push_back(shown());
        game.Frames(1);
    }
    EXPECT_TRUE(std::is_sorted(climb.begin(), climb.end())) << ::testing::PrintToString(climb);
    EXPECT_EQ(climb.back(), climb.front() + reply.IncreasedExp) << ::testing::PrintToString(climb);
    EXPECT_EQ(climb.back(), game.Data().player.playerInfo->Experience);
}

TEST_F(ShopJourney, AGoldPackShowsItsPriceAndIsBoughtOnceHoweverOftenTheButtonIsTapped) {
    // Enough cores for one pile only.
    game.Data().player.playerInfo->HardCurrency = Cores();
    ASSERT_GE(Cores(), 60);
    const std::int32_t gold = Gold(), cores = Cores();
    ASSERT_EQ(game.Play("tap SectionGold\nframes 20\ntap GoldPack0\nframes 5"), "");
    ASSERT_TRUE(shop->PopUpOpen());
    EXPECT_EQ(game.Interface().Events().Find("PopUpCostText") != nullptr, true);
    EXPECT_EQ(dynamic_cast<ui::Label*>(game.Interface().Events().Find("PopUpCostText"))->Text(), "60")
        << "the price is shown";
    game.Screenshot("shop_gold_pop_up");
    // A double tap within one frame.
    shop->AcceptButtonAction();
    // No frame passes between the two calls, so the reply to the first can't have been delivered
    // yet. The second must be turned away by what the first left behind, not by the new balance.
    shop->AcceptButtonAction();
    ASSERT_EQ(game.Play("frames 40"), "");
    EXPECT_EQ(game.Server().Count("GET_SHOP_GOLD_REWARD"), 1);
    // One pile is 1000 gold for 60 cores. A purchase carried out twice would show here as 2000
    // gold and 120 cores.
    EXPECT_EQ(Gold(), gold + 1000);
    EXPECT_EQ(Cores(), cores - 60);
    EXPECT_FALSE(shop->PopUpOpen());
    game.Screenshot("shop_gold_flying");
    ExpectBalancesAsServer();
}

TEST_F(ShopJourney, ACorePackIsGrantedOnlyWhenBoughtOnTheSheetAndLeavesNothingPending) {
    IAPManager* iap = IAPManager::Existing();
    ASSERT_NE(iap, nullptr);
    ASSERT_TRUE(iap->IsInitialized());
    const std::int32_t cores = Cores();
    // The store's sheet doesn't appear at once, so the script waits for its buy button before
    // going on.
    ASSERT_EQ(game.Play("tap SectionCores\nframes 20\ntap CorePack2\nframes 5\nwait-for SheetBuy\nframes 20"),
              "");
    game.Screenshot("shop_store_sheet");
    ASSERT_EQ(game.Play("tap SheetCancel\nframes 10"), "");
    EXPECT_EQ(game.Server().Count("PURCHASE_CORES"), 0) << "cancelled: nothing asked";
    EXPECT_TRUE(iap->Store().Pending().empty());

    using platform::services::AnalyticsService;
    platform::services::AnalyticsGateway analytics;
    // Installed after the cancelled attempt, so the records hold nothing but the purchase that
    // goes through.
    shell::AnalyticsManager::Install(&analytics);
    const std::string bought =
        game.Play("tap CorePack2\nwait-for SheetBuy\nframes 20\ntap SheetBuy\nframes 40");
    // The gateway is a local object, so it is taken out before the script's result is asserted. A
    // failed ASSERT leaves the function at once and would otherwise leave the manager pointing at
    // a destroyed gateway.
    shell::AnalyticsManager::Install(nullptr);
    ASSERT_EQ(bought, "");
    EXPECT_EQ(game.Server().Count("PURCHASE_CORES"), 1);
    EXPECT_EQ(Cores(), cores + 1200);
    EXPECT_TRUE(iap->Store().Pending().empty()) << "granted, so consumed";

    // The purchase reaches the social network and install attribution once each, the latter with
    // the store's transaction and the shop as where it was bought.
    const auto property = [](const platform::services::AnalyticsRecord& record, std::string_view key) {
        for (const auto& [k, v] : record.properties)
            if (k == key) return v;
        return std::string();
    };
    const auto socials = analytics.Find(AnalyticsService::Social, "purchase");
    ASSERT_EQ(socials.size(), 1u);
    const auto& social = socials.front();
    const std::string product = property(social, "id");
    EXPECT_NE(product.find("core"), std::string::npos) << product;
    // The install record is filed under the product's id as its event name, so the id read from
    // the social record is used to find it.
    const auto installs = analytics.Find(AnalyticsService::Install, product);
    ASSERT_EQ(installs.size(), 1u);
    EXPECT_EQ(installs[0].kind, "purchase");
    EXPECT_EQ(property(installs[0], "productId"), product);
    EXPECT_EQ(property(installs[0], "placement"), "shop");
    EXPECT_EQ(property(installs[0], "quantity"), "1");
    EXPECT_FALSE(property(installs[0], "transactionId").empty());
    EXPECT_EQ(property(installs[0], "revenue"), property(social, "price"));
    EXPECT_FALSE(property(social, "currency").empty());
    // The confirmation names the product and its price as a plain number.
    const auto confirms = analytics.Find(AnalyticsService::Product, "SHOP_PURCHASE_CORES_CONFIRM");
    ASSERT_EQ(confirms.size(), 1u);
    EXPECT_EQ(property(confirms[0], "itemType"), product);
    const std::string price = property(confirms[0], "price");
    EXPECT_FALSE(price.empty());
    // Nothing but digits and dots may appear: "9.99" passes, while "9.99 €" would fail at the
    // space.
    EXPECT_EQ(price.find_first_not_of("0123456789."), std::string::npos) << price;
    ExpectBalancesAsServer();
}

TEST_F(ShopJourney, ASpecialOfferIsGrantedOnceAndShowsCollected) {
    const auto& offers = game.Data().player.playerShop->ActiveDynamicOffers;
    ASSERT_FALSE(offers.empty());
    EXPECT_EQ(shop->OfferBlocks(), offers.size());
    const std::int32_t cores = Cores();
    ASSERT_EQ(game.Play("tap SectionSpecial\nframes 10\ntap PricePanel\nwait-for SheetBuy\nframes 20\ntap "
                        "SheetBuy\nframes 40"),
              "");
    EXPECT_EQ(game.Server().Count("GET_DYNAMIC_OFFER_REWARD"), 1);
    // The check asks for a gain, not an exact sum, so it holds whatever number of cores the offer
    // contains.
    EXPECT_GT(Cores(), cores);
    EXPECT_TRUE(IAPManager::Existing()->Store().Pending().empty());
    // The offer's chest opens card by card; taps see it through.
    for (int i = 0; i < 40 && Screens().openChest && Screens().openChest->IsOpen(); ++i)
        game.Play("tap GUI\nframes 10");
    game.Frames(30);
    game.Screenshot("shop_offer_collected");
    ExpectBalancesAsServer();
}

TEST_F(ShopJourney, AnOffersChestInformationShowsEachChestsContentsTooltipOnce) {
    auto& offers = game.Data().player.playerShop->ActiveDynamicOffers;
    const auto starter = std::find_if(offers.begin(), offers.end(), [](const protocol::PlayerOffer& o) {
        return o.OfferData.OfferID == "starter_pack";
    });
    ASSERT_NE(starter, offers.end());
    // Beside its chest of the current arena (-1), the offer holds a giant chest of arena 3 twice:
    // shown once, with the arena of its first place.
    auto giant = [](std::int32_t arena) {
        protocol::OfferItem chest = Content(protocol::E_ShopItemType::CHEST, "", 1);
        chest.ItemIDChestEnum = protocol::E_ChestType::GIANT;
        chest.ChestArena = arena;
        return chest;
    };
    auto& items = starter->OfferData.OfferStoreIDs.front().OfferItems;
    items.push_back(giant(3));
    items.push_back(giant(5));
    // The chests were added in the client's store, so the shop has to be told to rebuild its
    // offers before the information button can show them.
    shop->SetPlayerShop();
    ASSERT_EQ(game.Play("tap SectionSpecial\nframes 10\ntap InfoButton\nframes 20"), "");
    ui::Widget& container = *game.Interface().Events().Find("InfoContainer");
    ASSERT_TRUE(container.ActiveInHierarchy());
    ASSERT_EQ(container.Children().size(), 2u);
    const auto& meta = game.Data().meta;
    // The offer's own chest names arena -1, so its expected figures come from the player's current
    // arena; the giant chest names arena 3 and uses that. The season pass is passed in for both.
    const std::int32_t arena = game.Data().player.playerInfo->CurrentArena;
    const bool pass = game.Data().player.playerInfo->SeasonPass;
    const std::pair<protocol::E_ChestType, data::ChestInfo> expected[] = {
        {protocol::E_ChestType::MAGICAL, meta.GetChestMetaData(protocol::E_ChestType::MAGICAL, arena, pass)},
        {protocol::E_ChestType::GIANT, meta.GetChestMetaData(protocol::E_ChestType::GIANT, 3, pass)},
    };
    for (std::size_t i = 0; i < 2; ++i) {
        ui::Widget& entry = *container.Children()[i];
        const auto& [type, figures] = expected[i];
        // Guards the comparisons below: figures without any cards would let an empty tooltip
        // match.
        ASSERT_GT(figures.TotalCards, 0);
        EXPECT_EQ(entry.Find<ui::Label>("ChestCoins")->Text(),
                  std::to_string(figures.MinGold) + " - " + std::to_string(figures.MaxGold));
        EXPECT_EQ(entry.Find<ui::Label>("ChestCards")->Text(), "x" + std::to_string(figures.TotalCards));
        EXPECT_EQ(entry.Find("RareCardsContainer")->Active(), figures.MinRares > 0);
        EXPECT_EQ(entry.Find("EpicCardsContainer")->Active(), figures.MinEpics > 0);
        // The amount is read when the chest promises epic cards; otherwise the container is hidden
        // and its text has no meaning.
        if (figures.MinEpics > 0) {
            EXPECT_EQ(entry.Find<ui::Label>("EpicCardsQtyText")->Text(),
                      "x" + std::to_string(figures.MinEpics));
        }
        EXPECT_EQ(entry.Find("LegenCardsContainer")->Active(), figures.MinLegen > 0);
        EXPECT_TRUE(entry.Find("ChestImage")->Active());
    }
    game.Screenshot("shop_offer_chest_info");
    // A tap on the dimmed page beside the panel closes it.
    ASSERT_EQ(game.Play("tap 30 30\nframes 5"), "");
    EXPECT_FALSE(container.ActiveInHierarchy());
}

TEST_F(ShopJourney, TheLevelUpShowsTheOldLevelTurningIntoTheNewAndFliesItsRewardsOnClosing) {
    auto* levelUp = Screens().levelUp;
    ASSERT_NE(levelUp, nullptr);
    // The store already holds the new level when the screen opens. The screen works out the old
    // one as one less, so it shows 4 first and then 5.
    game.Data().player.playerInfo->Level = 5;
    levelUp->OpenGUI(true, 120, 0);
    game.Frames(2);
    auto* level = dynamic_cast<ui::Label*>(game.Interface().Events().Find("LevelText"));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Text(), "4");
    game.Skip(0.9);
    EXPECT_EQ(level->Text(), "5");
    game.Skip(0.6);
    game.Screenshot("level_up");
    levelUp->CloseFromBack();  // as the hub's back key does
    game.Frames(3);
    EXPECT_FALSE(levelUp->IsOpen());
    // The rewards can still be read after closing: 120 coins and 0 cores, as passed to OpenGUI.
    EXPECT_EQ(levelUp->CoinReward(), 120);
    EXPECT_EQ(levelUp->CoreReward(), 0);
}

}  // namespace
}  // namespace ombrel::cards::testing
