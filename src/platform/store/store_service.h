#pragma once
// The store that sells real-money products, as the game meets it: a catalogue of consumable
// products, purchases started by product id, and a listener told of every purchase to grant and
// of every failure. This build's store is a sandbox: a purchase shows a sheet, drawn by the game,
// that says nothing is charged and offers to buy or to cancel. A confirmed purchase is a pending
// transaction, written to disk at once, until the game has granted it and completes it; the
// pending ones are handed to the listener again when the store starts, so a purchase survives a
// refused grant, a crash or a restart and is never granted twice once completed.
//
// The products and their prices come from the store's catalogue file. When it is missing, does
// not read, or sells none of the products asked for, the store does not start: the listener is
// told why, and the store stays closed for the rest of the run.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ombrel::platform {

struct StoreProduct {
    std::string id;
    std::string priceText;  // localised: "4.99 €"
    double price = 0;
    std::string currencyCode;
    bool availableToPurchase = true;
};

struct StoreTransaction {
    std::string transactionId;
    std::string productId;
    std::string receipt;  // proof of the purchase, for the server; never for the log
};

enum class PurchaseFailureReason {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7,
};

enum class InitializationFailureReason {
    CatalogueMissing,
    CatalogueDamaged,
    NoProductsAvailable,
};
std::string_view ToString(InitializationFailureReason reason);

class StoreListener {
public:
    virtual ~StoreListener() = default;
    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    // A paid purchase to grant; the store keeps it pending until `Complete` names it.
    virtual void ProcessPurchase(const StoreTransaction& transaction) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) = 0;
};

class StoreService {
public:
    // The sheet that asks the player; it answers true for buy, false for cancel, once.
    using Sheet = std::function<void(const StoreProduct& product, std::function<void(bool buy)> answer)>;

    // Pending transactions are kept in `pendingFile`; the products are read from `catalogueFile`.
    StoreService(std::filesystem::path pendingFile, std::filesystem::path catalogueFile);

    // Tells the listener, at once, whether the store opened. It is tried once a run: later calls
    // do nothing, whatever the first one found.
    void Initialize(const std::vector<std::string>& productIds, StoreListener& listener);
    bool IsInitialized() const { return listener_ != nullptr; }
    bool InitializeTried() const { return tried_; }
    void SetSheet(Sheet sheet) { sheet_ = std::move(sheet); }
    bool HasSheet() const { return static_cast<bool>(sheet_); }

    const StoreProduct* FindProduct(const std::string& id) const;
    // Starts a purchase. Only one at a time: a second one while the sheet is up fails as pending.
    void Purchase(const std::string& productId);
    // Consumes a granted purchase; unknown ids are ignored.
    void Complete(const std::string& transactionId);
    // Hands every pending transaction to the listener again (at start and on request).
    void ReplayPending();
    const std::vector<StoreTransaction>& Pending() const { return pending_; }
    bool SheetOpen() const { return sheetOpen_; }

private:
    // The catalogue's products, or why there are none.
    struct Catalogue {
        std::vector<StoreProduct> products;
        std::optional<InitializationFailureReason> failure;
    };
    Catalogue ReadCatalogue() const;
    void Load();
    void Save() const;

    std::filesystem::path file_;
    std::filesystem::path catalogueFile_;
    std::vector<StoreProduct> products_;
    std::vector<StoreTransaction> pending_;
    StoreListener* listener_ = nullptr;
    Sheet sheet_;
    bool sheetOpen_ = false;
    bool tried_ = false;
    std::uint64_t nextNumber_ = 1;
};

}  // namespace ombrel::platform
