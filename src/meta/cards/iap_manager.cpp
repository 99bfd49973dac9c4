/*
 * Runs the game's side of purchases: it opens the store with a fixed product list, starts
 * purchases, and turns each paid transaction into a server grant. BuyProductID only starts a
 * purchase; the outcome comes back through ProcessPurchase or OnPurchaseFailed. ProcessPurchase
 * picks the grant by product id, and the answer ends in Granted, which completes the transaction
 * in the store, or in GrantFailed, which leaves it pending. granting_ holds the transaction ids in
 * between, so every way out has to remove its entry, or a later replay would be ignored.
 */
#include "meta/cards/iap_manager.h"

#include "backend/backend_manager.h"
#include "core/log.h"
#include "engine/assets.h"
#include "engine/settings/settings.h"
#include "meta/cards/menu_services.h"
#include "meta/cards/shop_purchases_gui.h"
#include "shell/analytics_manager.h"
#include "shell/error_pop_up.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ombrel::cards {
namespace {

// The first six ids must stay in the order of kCorePacks, which is matched to them by index.
// kConsumables fixes the size: an extra id fails to compile, but a missing one leaves an empty id
// at the end.
constexpr std::array<std::string_view, IAPManager::kConsumables> kProducts = {
    "small_core", "big_core", "giant_core", "huge_core", "super_core", "ultra_core", "so_t1_01", "so_t1_02",
    "so_t1_03",   "so_t1_04", "so_t1_05",   "so_t2_01",  "so_t2_02",   "so_t2_03",   "so_t2_04", "so_t3_01",
    "so_t3_02",   "so_t3_03", "so_t3_04",   "so_t3_05",  "so_t4_01",   "so_t4_02",   "so_t4_03", "so_t5_01",
    "so_t5_02",   "so_t5_03", "so_t6_01",   "so_t6_02",  "so_t6_03",   "so_t6_04",   "so_t6_05", "so_t6_06",
    "so_wp_01",   "so_wp_02", "so_wp_03",   "so_fp_01",  "so_fp_02",   "so_fp_03",   "so_wh_01", "so_wh_02",
    "so_wh_03",   "ap_t1_01", "ap_t1_02",   "ap_t1_03",  "ap_t2_01",   "ap_t3_01",   "ap_t4_01", "ap_t5_01",
    "ap_t6_01",   "ap_t7_01", "ap_t8_01",   "ap_t9_01",  "nco_01",     "nco_02",     "nco_03",   "nco_04"};
constexpr std::int32_t kCorePacks[] = {80, 500, 1200, 2500, 6500, 14000};

std::unique_ptr<IAPManager>& Slot() {
    static std::unique_ptr<IAPManager> manager;
    return manager;
}

std::string Kind(std::string_view id) {
    return id.find("core") != std::string_view::npos ? "CORES" : "DYNAMIC_OFFER";
}

}  // namespace

const std::array<std::string_view, IAPManager::kConsumables>& IAPManager::ProductIds() {
    return kProducts;
}

// Walks only the core packs, pairing both tables by index: "big_core" is at index 1 and gives
// kCorePacks[1], 500 cores.
std::optional<std::int32_t> IAPManager::CorePackAmount(std::string_view productId) {
    for (std::size_t i = 0; i < std::size(kCorePacks); ++i)
        if (kProducts[i] == productId) return kCorePacks[i];
    return std::nullopt;
}

bool IAPManager::IsProduct(std::string_view productId) {
    return std::find(kProducts.begin(), kProducts.end(), productId) != kProducts.end();
}

// The folder counts only in the call that creates the manager; later calls ignore it. An empty
// folder leaves the pending file's path empty too.
IAPManager& IAPManager::Instance(const std::filesystem::path& folder) {
    auto& manager = Slot();
    if (!manager)
        manager = std::make_unique<IAPManager>(folder.empty() ? std::filesystem::path()
                                                              : folder / "store_pending.txt");
    return *manager;
}

IAPManager* IAPManager::Existing() {
    return Slot().get();
}

IAPManager::IAPManager(std::filesystem::path pendingFile, std::filesystem::path catalogueFile)
    : store_(std::move(pendingFile), std::move(catalogueFile)) {}

std::filesystem::path IAPManager::ShippedCatalogue() {
    return engine::Assets::Root() / "store" / "catalogue.json";
}

void IAPManager::InitializePurchasing() {
    if (store_.IsInitialized()) {
        // A new run of the menus: whatever is still pending is granted now.
        store_.ReplayPending();
        return;
    }
    if (store_.InitializeTried()) return;
    log::Info("Initializing store");
    std::vector<std::string> ids(kProducts.begin(), kProducts.end());
    store_.Initialize(ids, *this);
}

// An id the store does not list gives an empty text and a warning in the log.
std::string IAPManager::GetProductPrice(const std::string& id) const {
    const auto* product = store_.FindProduct(id);
    if (product == nullptr) {
        log::Warning("Error getting price");
        return {};
    }
    return product->priceText;
}

// Returns without a pop-up when the store is closed or the product is unknown or not available.
void IAPManager::BuyProductID(const std::string& productId) {
    if (!store_.IsInitialized()) return;
    const auto* product = store_.FindProduct(productId);
    log::Info("IAP start buying product: " + productId);
    if (product == nullptr || !product->availableToPurchase) return;
    log::Info("IAP call init purchase product: " + productId);
    store_.Purchase(productId);
}

void IAPManager::OnInitialized() {
    log::Info("OnInitialized Initialization Success");
}

void IAPManager::OnInitializeFailed(platform::InitializationFailureReason reason) {
    log::Warning("OnInitializeFailed InitializationFailureReason:" + std::string(platform::ToString(reason)));
}

void IAPManager::ProcessPurchase(const platform::StoreTransaction& transaction) {
    // A replay can deliver a transaction whose answer is still awaited; asking again could grant
    // it twice.
    if (std::find(granting_.begin(), granting_.end(), transaction.transactionId) != granting_.end()) return;
    const std::string& id = transaction.productId;
    log::Info("IAP Processing product purchase: " + id);
    auto& services = Services();
    if (!services.backend) return;  // stays pending until the menus can grant it
    // Marked before the request goes out, because the answer removes the mark: if it came during
    // the call, marking afterwards would leave the id behind. Marking only after the backend check
    // keeps the purchase open to the next replay.
    granting_.push_back(transaction.transactionId);
    if (auto cores = CorePackAmount(id)) {
        // The transaction is captured by value, so the answer does not depend on the caller's
        // object still existing.
        services.backend->GetCoresShopReward(
            *cores, [this, transaction](bool ok, const protocol::CoresPurchaseOutputData& reply) {
                if (!ok) {
                    GrantFailed(transaction);
                    return;
                }
                // The amount flown is the one in the server's reply, not the one in the table.
                if (auto* shop = Screens().shop)
                    shop->FlyCurrency(protocol::E_Currencies::HARD_CURRENCY, reply.HardCurrencyPurchased,
                                      true);
                Granted(transaction);
            });
    } else if (offerGrant_) {
        offerGrant_(id, [this, transaction](bool granted) {
            if (granted) {
                Granted(transaction);
            } else {
                GrantFailed(transaction);
            }
        });
    } else {
        // With no offer grant set, the mark is taken back so that a replay after SetOfferGrant can
        // try again.
        granting_.erase(std::remove(granting_.begin(), granting_.end(), transaction.transactionId),
                        granting_.end());
        return;
    }
    // A product the store does not list is reported with price 0 and an empty currency.
    const auto* product = store_.FindProduct(id);
    const double price = product ? product->price : 0;
    // The confirmation carries the price as a number, so the revenue can be summed.
    char priceNumber[32];
    std::snprintf(priceNumber, sizeof priceNumber, "%.2f", price);
    shell::AnalyticsManager::sendEvent("SHOP_PURCHASE_" + Kind(id) + "_CONFIRM",
                                       {{"itemType", id}, {"price", priceNumber}});
    const std::string currency = product ? product->currencyCode : "";
    // Rounded, not cut: 19.99 * 100 is 1998.9999999999998 as a double, which llround turns into
    // 1999 and a plain cast into 1998.
    const std::int64_t hundredths = std::llround(price * 100);
    shell::AnalyticsManager::LogPurchase(hundredths, currency, id);
    shell::AnalyticsManager::SendPurchase(id, 1, currency, hundredths, id, id);
    shell::AnalyticsManager::SendInstallPurchase(currency, hundredths, 1, id, transaction.transactionId,
                                                 "shop");
}

void IAPManager::Granted(const platform::StoreTransaction& transaction) {
    granting_.erase(std::remove(granting_.begin(), granting_.end(), transaction.transactionId),
                    granting_.end());
    auto& settings = engine::Settings::Instance();
    // The stored flag limits this event to the first granted purchase.
    if (settings.GetInt("Unique_PU") == 0) {
        shell::AnalyticsManager::sendEvent("Unique_PU");
        settings.SetInt("Unique_PU", 1);
    }
    // Consumed only now: the grant is stored on the server.
    store_.Complete(transaction.transactionId);
}

// Leaves out Complete, so the store keeps the transaction, and removes the mark, so the next
// replay asks the server again.
void IAPManager::GrantFailed(const platform::StoreTransaction& transaction) {
    granting_.erase(std::remove(granting_.begin(), granting_.end(), transaction.transactionId),
                    granting_.end());
    log::Warning("IAP grant failed; the purchase stays pending: " + transaction.productId);
    ShowPurchaseError();
}

void IAPManager::OnPurchaseFailed(const platform::StoreProduct& product,
                                  platform::PurchaseFailureReason reason) {
    shell::AnalyticsManager::sendEvent("SHOP_PURCHASE_FAILURE",
                                       {{"itemType", product.id},
                                        {"price", product.priceText},
                                        {"failureReason", std::to_string(static_cast<int>(reason))}});
    // A cancelled purchase is counted in the analytics above, but the player sees no error.
    if (reason == platform::PurchaseFailureReason::UserCancelled) return;
    log::Warning("OnPurchaseFailed: FAIL. Product: '" + product.id +
                 "', PurchaseFailureReason: " + std::to_string(static_cast<int>(reason)));
    ShowPurchaseError();
}

void ShowPurchaseError() {
    if (auto* popUp = shell::ErrorPopUp::Find())
        popUp->ShowPopUp(Text("ErrorTexts/buy_error"), Text("ErrorTexts/buy_message"),
                         Text("ErrorTexts/accept"), nullptr, false);
}

}  // namespace ombrel::cards
