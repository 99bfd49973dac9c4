// The shop's calls against the real server: daily offers, gold for cores, the new-offer mark,
// special offers and the video that hurries a chest. After each answer the client's store must
// hold what a fresh download holds, and a refused call must change nothing.
#include "online/online_fixture.h"

#include "backend/backend_listeners.h"
#include "core/io/json_mapping.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

namespace ombrel::online::testing {
namespace {

// The parts of the shop the purchases change; the refresh countdown moves on its own.
std::string ShopText(const protocol::PlayerShop& shop) {
    std::string text;
    for (const auto& offer : shop.PlayerDailyOffers)
        text += io::RecordToText(offer);
    for (const auto& offer : shop.ActiveDynamicOffers)
        text += io::RecordToText(offer);
    for (const auto& chest : shop.QueuedOfferChests)
        text += io::RecordToText(chest);
    return text + "|" + std::to_string(shop.TotalDynamicOffersPurchases);
}

struct CoresNeeded : backend::ShopListener {
    std::optional<std::int32_t> cores;
    void ShowCoresNeeded(std::int32_t c) override { cores = c; }
};

struct Shop : Online {
    // The shop hears of a refused exchange through the client's listeners.
    CoresNeeded coresNeeded;
    GameClient game{server->Port(), backend::BackendListeners{.shop = &coresNeeded}};

    void FetchShop() {
        std::optional<bool> done;
        game.client->UpdatePlayerShop([&](bool ok, backend::Document) { done = ok; });
        ASSERT_TRUE(game.FrameUntil([&] { return done.has_value(); }));
        ASSERT_TRUE(*done);
        ASSERT_TRUE(game.player.playerShop);
    }
    // The store's shop and player records against what the server now holds.
    void ExpectStoreAsServer(const std::string& when) {
        const std::string shop = ShopText(*game.player.playerShop);
        FetchShop();
        EXPECT_EQ(shop, ShopText(*game.player.playerShop)) << when;
        EXPECT_EQ(StoreText(game.player), game.FreshDownloadText()) << when;
    }
    static std::string ChestsText(const data::PlayerDB& store) {
        return io::RecordToText(*store.playerChests);
    }
    std::string ServedChestsText() {
        data::PlayerDB fresh;
        bool fetched = false;
        game.client->GetPlayerChests([&](backend::Document d) {
            if (d) fresh.ParsePlayerChestsData(d->Root());
            fetched = true;
        });
        game.FrameUntil([&] { return fetched; });
        return fresh.playerChests ? ChestsText(fresh) : "nothing served";
    }
    // Frames enough for an answer that brings no callback.
    void Settle() {
        int frames = 0;
        game.FrameUntil([&] { return ++frames == 150; });
    }
};

TEST_F(Shop, DailyOffersGoldForCoresAndTheNewOfferMarkLeaveTheStoreAsTheServerHasIt) {
    game.StartUp("device-of-a-shopper");
    FetchShop();
    ASSERT_EQ(game.player.playerShop->PlayerDailyOffers.size(), 6u);

    // The first daily offer is free; a second purchase of it is refused and changes nothing.
    std::optional<bool> bought;
    protocol::DailyOfferPurchaseOutputData record;
    game.client->GetDailyOfferReward(0, [&](bool ok, protocol::DailyOfferPurchaseOutputData r) {
        bought = ok;
        record = r;
    });
    ASSERT_TRUE(game.FrameUntil([&] { return bought.has_value(); }));
    ASSERT_TRUE(*bought);
    EXPECT_TRUE(record.PurchaseCompleted);
    EXPECT_TRUE(game.player.playerShop->PlayerDailyOffers[0].ItemPurchased);
    ExpectStoreAsServer("after the free offer");

    const std::string before = StoreText(game.player) + ShopText(*game.player.playerShop);
    std::optional<bool> again;
    game.client->GetDailyOfferReward(0, [&](bool ok, protocol::DailyOfferPurchaseOutputData) { again = ok; });
    // The throttle may hold the repeat back; either way nothing is charged.
    Settle();
    if (again) {
        EXPECT_FALSE(*again);
    }
    EXPECT_EQ(StoreText(game.player) + ShopText(*game.player.playerShop), before);

    // Missing gold is bought with cores, a started ten gold costing a whole core.
    const auto cores = game.player.playerInfo->HardCurrency;
    const auto gold = game.player.playerInfo->SoftCurrency;
    std::optional<protocol::ExchangeCurrencyOutputData> exchanged;
    game.client->GetExchangeCurrency(95,
                                     [&](bool, protocol::ExchangeCurrencyOutputData r) { exchanged = r; });
    ASSERT_TRUE(game.FrameUntil([&] { return exchanged.has_value(); }));
    EXPECT_EQ(game.player.playerInfo->HardCurrency, cores - exchanged->HardCurrencySpent);
    EXPECT_EQ(game.player.playerInfo->SoftCurrency, gold + 95);
    ExpectStoreAsServer("after the exchange");

    // More gold than the cores buy: no callback, the shop is told what it would cost, nothing moves.
    const std::string rich = StoreText(game.player);
    std::this_thread::sleep_for(std::chrono::milliseconds(450));  // past the repeat guard
    game.client->Update();
    bool called = false;
    game.client->GetExchangeCurrency(5'000'000,
                                     [&](bool, protocol::ExchangeCurrencyOutputData) { called = true; });
    ASSERT_TRUE(game.FrameUntil([&] { return coresNeeded.cores.has_value(); }));
    EXPECT_EQ(*coresNeeded.cores, 500'000);
    EXPECT_FALSE(called);
    EXPECT_EQ(StoreText(game.player), rich);

    // The new-offer mark goes, in the store and on the server.
    ASSERT_FALSE(game.player.playerShop->ActiveDynamicOffers.empty());
    EXPECT_TRUE(game.player.playerShop->ActiveDynamicOffers[0].IsNew);
    std::optional<bool> seen;
    game.client->RemoveOffersNovelty([&](bool ok) { seen = ok; });
    ASSERT_TRUE(game.FrameUntil([&] { return seen.has_value(); }));
    EXPECT_TRUE(*seen);
    EXPECT_FALSE(game.player.playerShop->ActiveDynamicOffers[0].IsNew);
    ExpectStoreAsServer("after the new-offer mark");
}

TEST_F(Shop, ASpecialOfferIsGrantedOnceAndItsChestsWaitInTheQueue) {
    game.StartUp("device-of-a-special-buyer");
    FetchShop();
    ASSERT_FALSE(game.player.playerShop->ActiveDynamicOffers.empty());
    const auto offer = game.player.playerShop->ActiveDynamicOffers[0].OfferData;
    const std::string storeId = offer.OfferStoreIDs.at(0).OfferStoreID;

    std::optional<bool> granted;
    protocol::DynamicOfferPurchaseOutputData record;
    game.client->GetDynamicOfferRewards(offer.OfferID, storeId,
                                        [&](bool ok, protocol::DynamicOfferPurchaseOutputData r) {
                                            granted = ok;
                                            record = r;
                                        });
    ASSERT_TRUE(game.FrameUntil([&] { return granted.has_value(); }));
    ASSERT_TRUE(*granted);
    EXPECT_EQ(record.QueuedOfferChests.size(), game.player.playerShop->QueuedOfferChests.size());
    // The currencies, cards and queued chests are the server's; the sold-out offer leaves the
    // shop with the next download, as the screen marks it bought until then.
    EXPECT_EQ(StoreText(game.player), game.FreshDownloadText());
    std::string queued;
    for (const auto& chest : game.player.playerShop->QueuedOfferChests)
        queued += io::RecordToText(chest);
    FetchShop();
    std::string served;
    for (const auto& chest : game.player.playerShop->QueuedOfferChests)
        served += io::RecordToText(chest);
    EXPECT_EQ(queued, served);

    // The same store item again, or one the offer does not sell: refused, nothing granted twice.
    for (const std::string& id : {storeId, std::string("so_t9_99")}) {
        const std::string before = StoreText(game.player) + ShopText(*game.player.playerShop);
        std::optional<bool> again;
        game.client->GetDynamicOfferRewards(
            offer.OfferID, id, [&](bool ok, protocol::DynamicOfferPurchaseOutputData) { again = ok; });
        ASSERT_TRUE(game.FrameUntil([&] { return again.has_value(); }));
        EXPECT_FALSE(*again) << id;
        EXPECT_EQ(StoreText(game.player) + ShopText(*game.player.playerShop), before) << id;
    }
}

TEST_F(Shop, AWatchedVideoMovesAnUnlockingChestBackOnce) {
    game.StartUp("device-of-a-patient-player");
    // A battle won against the bot after the tutorial leaves a chest that takes hours.
    game.client->UpdatePlayerTutorialProgress(6);
    std::optional<bool> registered, won;
    game.client->SetPlayerBattle("MATCH-HURRY-1", "ONLINE", "NONE", 0, [&](bool ok) { registered = ok; });
    ASSERT_TRUE(game.FrameUntil([&] { return registered.has_value(); }));
    ASSERT_TRUE(*registered);
    game.client->SetMatchResultGetRewards("ONLINE", 3, 0, "MATCH-HURRY-1", 0, 0,
                                          [&](auto result) { won = result.has_value(); });
    ASSERT_TRUE(game.FrameUntil([&] { return won.has_value(); }));
    ASSERT_TRUE(*won);
    ASSERT_NE(game.player.playerChests->Slots.at(0).ChestType, "NONE");
    ASSERT_NE(game.player.playerChests->Slots.at(0).ChestType, "WOODEN");
    std::optional<bool> started;
    game.client->SetChestActive(0, [&](bool ok) { started = ok; });
    ASSERT_TRUE(game.FrameUntil([&] { return started.has_value(); }));
    ASSERT_TRUE(*started);
    const auto activated = game.player.playerChests->Slots[0].ActivationDateTimeStamp;

    std::optional<bool> hurried;
    game.client->ReduceChestTimer(0, [&](bool ok) { hurried = ok; });
    ASSERT_TRUE(game.FrameUntil([&] { return hurried.has_value(); }));
    ASSERT_TRUE(*hurried);
    EXPECT_LT(game.player.playerChests->Slots[0].ActivationDateTimeStamp, activated);
    EXPECT_TRUE(game.player.playerChests->Slots[0].AdUsed);
    EXPECT_EQ(ChestsText(game.player), ServedChestsText());

    // A second video on the same chest, and one on an empty slot, are refused and change nothing.
    for (int slot : {0, 3}) {
        const std::string before = StoreText(game.player);
        std::optional<bool> again;
        game.client->ReduceChestTimer(slot, [&](bool ok) { again = ok; });
        ASSERT_TRUE(game.FrameUntil([&] { return again.has_value(); }));
        EXPECT_FALSE(*again) << slot;
        EXPECT_EQ(StoreText(game.player), before) << slot;
        EXPECT_EQ(ChestsText(game.player), ServedChestsText()) << slot;
    }
}

}  // namespace
}  // namespace ombrel::online::testing
