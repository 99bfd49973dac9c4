#pragma once
// The game's side of the store: the catalogue of consumable products, their prices, purchases
// started from the shop's buttons, and the grant of each paid purchase through the server. Core
// packs are granted as a fixed amount of cores, every other product as the special-offer store
// item of that id. A purchase is completed in the store, and so consumed, only once its grant
// has succeeded; until then it stays pending and is granted again at the next start.

#include "platform/store/store_service.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ombrel::cards {

class IAPManager final : public platform::StoreListener {
public:
    static constexpr int kConsumables = 56;
    // The product ids, in catalogue order: six core packs, then the special-offer items.
    static const std::array<std::string_view, kConsumables>& ProductIds();
    // The cores of a core pack; none for other products.
    static std::optional<std::int32_t> CorePackAmount(std::string_view productId);
    static bool IsProduct(std::string_view productId);

    // The one manager of the run, made on first use; its pending purchases live in `folder`.
    static IAPManager& Instance(const std::filesystem::path& folder);
    static IAPManager* Existing();

    // The store's products are read from `catalogueFile`; by default the game's own catalogue.
    explicit IAPManager(std::filesystem::path pendingFile,
                        std::filesystem::path catalogueFile = ShippedCatalogue());
    static std::filesystem::path ShippedCatalogue();

    // Opens the store once the server can grant purchases. A store that failed to open stays
    // closed for the run: its buttons show no price and start nothing.
    void InitializePurchasing();
    bool IsInitialized() const { return store_.IsInitialized(); }
    std::string GetProductPrice(const std::string& id) const;
    void BuyProductID(const std::string& productId);
    platform::StoreService& Store() { return store_; }

    // How a special-offer purchase is granted: the shop answers with whether it was.
    using OfferGrant =
        std::function<void(const std::string& storeId, std::function<void(bool granted)> done)>;
    void SetOfferGrant(OfferGrant grant) { offerGrant_ = std::move(grant); }

    // platform::StoreListener
    void OnInitialized() override;
    void OnInitializeFailed(platform::InitializationFailureReason reason) override;
    void ProcessPurchase(const platform::StoreTransaction& transaction) override;
    void OnPurchaseFailed(const platform::StoreProduct& product,
                          platform::PurchaseFailureReason reason) override;

private:
    void Granted(const platform::StoreTransaction& transaction);
    void GrantFailed(const platform::StoreTransaction& transaction);

    platform::StoreService store_;
    OfferGrant offerGrant_;
    // Transactions whose grant is on its way, so that a replay does not ask twice.
    std::vector<std::string> granting_;
};

// The store's error pop-up, shared by a failed purchase and a failed grant.
void ShowPurchaseError();

}  // namespace ombrel::cards
