// The sandbox store: a purchase is asked on the sheet, stays pending on disk until the game has
// granted it, and comes back after a restart; a cancelled one leaves nothing behind. A store whose
// catalogue cannot be read does not open, says why, and never tries again in the run.
#include "platform/store/store_service.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ombrel::platform {
namespace {

// Keeps what the store reports, so a test can check both the outcome and how often it was
// reported.
struct Recorder : StoreListener {
    int initialised = 0;
    std::vector<InitializationFailureReason> initFailed;
    std::vector<StoreTransaction> granted;
    std::vector<std::pair<std::string, PurchaseFailureReason>> failed;
    void OnInitialized() override { ++initialised; }
    void OnInitializeFailed(InitializationFailureReason r) override { initFailed.push_back(r); }
    void ProcessPurchase(const StoreTransaction& t) override { granted.push_back(t); }
    void OnPurchaseFailed(const StoreProduct& p, PurchaseFailureReason r) override {
        failed.emplace_back(p.id, r);
    }
};

// Gives each test its own folder with a pending file and a catalogue. The test plays the buyer:
// the sheet callback lands in answer, and calling it with true or false pays or cancels.
struct Store : ::testing::Test {
    // The test's name is part of the path, so tests of this fixture do not see each other's
    // purchases.
    std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("store-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())) /
        "pending.txt";
    std::filesystem::path catalogue = file.parent_path() / "catalogue.json";
    // Empty means that no sheet has been shown since it was last cleared.
    std::function<void(bool)> answer;
    // Files left by a run that broke off are removed first. The catalogue lists four products, one
    // of which Open does not ask for.
    Store() {
        std::filesystem::remove_all(file.parent_path());
        WriteCatalogue(R"({"currency": "EUR", "symbol": "€", "products": [
            {"id": "small_core", "price": 0.99}, {"id": "giant_core", "price": 9.99},
            {"id": "so_t1_01", "price": 1.99}, {"id": "not_asked_for", "price": 5}]})");
    }
    // Opening the stream truncates the file, so a second call replaces the catalogue.
    void WriteCatalogue(const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(catalogue) << text;
    }
    ~Store() override { std::filesystem::remove_all(file.parent_path()); }
    // The sheet is set before Initialize, because initialising may already hand over pending
    // purchases and the tests buy right afterwards.
    void Open(StoreService& store, Recorder& listener) {
        store.SetSheet([this](const StoreProduct&, std::function<void(bool)> a) { answer = std::move(a); });
        store.Initialize({"small_core", "giant_core", "so_t1_01"}, listener);
    }
};

TEST_F(Store, APaidPurchaseStaysPendingAcrossARestartUntilItIsCompleted) {
    std::string transaction;
    {
        // The inner scope is the first run of the game; leaving it destroys the store, so what the
        // next one knows must come from disk.
        StoreService store(file, catalogue);
        Recorder listener;
        Open(store, listener);
        // The listener has been told by the time Initialize returns, so no waiting or polling is
        // needed.
        ASSERT_EQ(listener.initialised, 1);
        // The text joins the catalogue's price and symbol: 9.99 and "€" give "9.99 €".
        EXPECT_EQ(store.FindProduct("giant_core")->priceText, "9.99 €");
        EXPECT_EQ(store.FindProduct("not_asked_for"), nullptr) << "only the products asked for are sold";
        store.Purchase("giant_core");
        ASSERT_TRUE(answer);
        EXPECT_TRUE(store.SheetOpen());
        store.Purchase("small_core");  // one sheet at a time
        ASSERT_EQ(listener.failed.size(), 1u);
        // The refused tap is reported to the listener, and the sheet for giant_core stays open and
        // can still be answered.
        EXPECT_EQ(listener.failed[0].second, PurchaseFailureReason::ExistingPurchasePending);
        answer(true);
        answer(true);  // a second answer of the same sheet buys nothing more
        ASSERT_EQ(listener.granted.size(), 1u);
        EXPECT_EQ(listener.granted[0].productId, "giant_core");
        EXPECT_FALSE(listener.granted[0].receipt.empty());
        // Kept outside the scope, to show that the purchase after the restart is the same one and
        // not a new charge.
        transaction = listener.granted[0].transactionId;
        // The grant failed: the game does not complete it.
    }
    StoreService again(file, catalogue);
    Recorder listener;
    // The constructor alone reads the pending file; Initialize has not run yet.
    ASSERT_EQ(again.Pending().size(), 1u);
    Open(again, listener);
    ASSERT_EQ(listener.granted.size(), 1u) << "handed over again at the start";
    EXPECT_EQ(listener.granted[0].transactionId, transaction);
    again.Complete(transaction);
    // An unknown id is ignored, and does not throw.
    again.Complete("no-such-transaction");
    EXPECT_TRUE(again.Pending().empty());
    // A third store reads the file afresh, which shows that Complete changed the disk and not just
    // the list in memory.
    EXPECT_TRUE(StoreService(file, catalogue).Pending().empty()) << "consumed for good";
}

TEST_F(Store, CancellingOrAnUnknownProductChargesNothing) {
    StoreService store(file, catalogue);
    Recorder listener;
    Open(store, listener);
    store.Purchase("so_t1_01");
    ASSERT_TRUE(answer);
    // Turning the sheet down is reported as a failure with its own reason, and leaves nothing
    // granted or pending.
    answer(false);
    ASSERT_EQ(listener.failed.size(), 1u);
    EXPECT_EQ(listener.failed[0],
              std::make_pair(std::string("so_t1_01"), PurchaseFailureReason::UserCancelled));
    // Pins the number behind the name, so reordering the enum breaks this test.
    EXPECT_EQ(static_cast<int>(PurchaseFailureReason::UserCancelled), 4);
    // Cleared so that the check after the next purchase can't be met by the callback of the
    // earlier sheet.
    answer = nullptr;
    store.Purchase("not_a_product");
    EXPECT_FALSE(answer) << "no sheet for a product the store does not sell";
    EXPECT_TRUE(listener.granted.empty());
    EXPECT_TRUE(store.Pending().empty());
    // Both no file and an empty file are fine; what may not remain is a recorded purchase.
    EXPECT_FALSE(std::filesystem::exists(file) && std::filesystem::file_size(file) > 0);
}

TEST_F(Store, ACatalogueThatCannotBeReadKeepsTheStoreClosedAndThePendingPurchasesKept) {
    // One way for a catalogue to be unusable, with the reason the store has to give for it.
    struct Case {
        const char* what;
        std::optional<std::string> catalogue;  // none: no file at all
        InitializationFailureReason reason;
    };
    // The last case is a sound catalogue, but its one product, "other", is not among the three
    // asked for; that gives a reason of its own rather than counting as damage.
    const Case cases[] = {
        {"missing", std::nullopt, InitializationFailureReason::CatalogueMissing},
        {"not JSON", "{\"currency\": \"EUR\", \"prod", InitializationFailureReason::CatalogueDamaged},
        {"a product without a price",
         R"({"currency": "EUR", "symbol": "", "products": [{"id": "small_core"}]})",
         InitializationFailureReason::CatalogueDamaged},
        {"a negative price",
         R"({"currency": "EUR", "symbol": "", "products": [{"id": "small_core", "price": -1}]})",
         InitializationFailureReason::CatalogueDamaged},
        {"none of ours", R"({"currency": "EUR", "symbol": "", "products": [{"id": "other", "price": 1}]})",
         InitializationFailureReason::NoProductsAvailable},
    };
    // Each round begins with one purchase already pending on disk, so the test can see that a
    // store that fails to open neither hands it over nor loses it.
    for (const Case& c : cases) {
        { std::ofstream(file) << "T1\tbig_core\tR1\n"; }
        // The fixture or the round before left a catalogue here; without this the "missing" case
        // would find one.
        std::filesystem::remove(catalogue);
        if (c.catalogue) WriteCatalogue(*c.catalogue);
        StoreService store(file, catalogue);
        Recorder listener;
        // Each round must show for itself that no sheet opens.
        answer = nullptr;
        Open(store, listener);
        ASSERT_EQ(listener.initFailed, std::vector<InitializationFailureReason>{c.reason}) << c.what;
        EXPECT_EQ(listener.initialised, 0) << c.what;
        EXPECT_FALSE(store.IsInitialized()) << c.what;
        EXPECT_EQ(store.FindProduct("small_core"), nullptr) << c.what << ": no price to show";
        store.Purchase("small_core");
        EXPECT_FALSE(answer) << c.what << ": a tap starts nothing";
        EXPECT_TRUE(listener.granted.empty()) << c.what << ": pending purchases wait for a store that opens";
        // The count is the purchase written at the top of the round, still there for a later run.
        EXPECT_EQ(store.Pending().size(), 1u) << c.what;

        // Mended or not, the catalogue is not read again in this run.
        WriteCatalogue(
            R"({"currency": "EUR", "symbol": "", "products": [{"id": "small_core", "price": 1}]})");
        // The catalogue on disk is valid by now, yet the second call neither opens the store nor
        // reports again: the failure count stays at 1.
        store.Initialize({"small_core"}, listener);
        EXPECT_EQ(listener.initFailed.size(), 1u) << c.what;
        EXPECT_FALSE(store.IsInitialized()) << c.what;
    }
}

TEST_F(Store, ADamagedPendingFileLosesOnlyItsDamagedLines) {
    std::filesystem::create_directories(file.parent_path());
    {
        std::ofstream out(file);
        // Four lines: a good one, a blank one, one without tabs, and another good one. The bad
        // lines sit in the middle, so a reader that stopped at the first of them would miss T2.
        out << "T1\tbig_core\tR1\n\ngarbage-without-tabs\nT2\tso_t1_01\tR2\n";
    }
    StoreService store(file, catalogue);
    ASSERT_EQ(store.Pending().size(), 2u);
    // The good lines keep the order of the file, so index 1 is the purchase from the last line.
    EXPECT_EQ(store.Pending()[1].productId, "so_t1_01");
}

}  // namespace
}  // namespace ombrel::platform
