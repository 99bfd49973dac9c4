/*
 * Opens a store from a catalogue file, sells through a sheet, and keeps unfinished transactions
 * both in memory and in a tab-separated file. The constructor loads those transactions, but none
 * reaches a listener until Initialize has set listener_, which doubles as the mark that the store
 * is open. Purchase gives the sheet an answer callback; a yes adds a transaction to pending_,
 * saves it and passes it to the listener, and Complete removes it and saves again. The members are
 * used without locking, so calls and the sheet's answer belong on one thread.
 */
#include "platform/store/store_service.h"

#include "core/file_text.h"
#include "core/io/json_value.h"
#include "core/log.h"
#include "engine/settings/atomic_file.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace ombrel::platform {
namespace {

// A price of 4.5 with the symbol € gives "4.50 €", and with an empty symbol just "4.50".
std::string PriceText(double price, const std::string& symbol) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", price);
    return symbol.empty() ? std::string(text) : std::string(text) + " " + symbol;
}

// Two 64-bit values, each padded to 16 hex digits, make 32 characters, which fit the buffer with
// their terminator. Hex digits hold no tab or line break, which would split a record in the
// pending file.
std::string RandomToken() {
    std::random_device device;
    std::mt19937_64 generator(device());
    char text[40];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(generator()),
                  static_cast<unsigned long long>(generator()));
    return text;
}

}  // namespace

std::string_view ToString(InitializationFailureReason reason) {
    switch (reason) {
        case InitializationFailureReason::CatalogueMissing:
            return "CatalogueMissing";
        case InitializationFailureReason::CatalogueDamaged:
            return "CatalogueDamaged";
        case InitializationFailureReason::NoProductsAvailable:
            return "NoProductsAvailable";
    }
    return "Unknown";
}

StoreService::StoreService(std::filesystem::path pendingFile, std::filesystem::path catalogueFile)
    : file_(std::move(pendingFile)), catalogueFile_(std::move(catalogueFile)) {
    Load();
}

StoreService::Catalogue StoreService::ReadCatalogue() const {
    const std::optional<std::string> text = ReadWholeFile(catalogueFile_);
    if (!text) {
        log::Warning("The store's catalogue " + catalogueFile_.string() + " cannot be opened");
        return {{}, InitializationFailureReason::CatalogueMissing};
    }
    try {
        const io::JsonDocument document = io::JsonDocument::Parse(*text, catalogueFile_.filename().string());
        const io::JsonIn root = document.Root();
        const std::string currency = root.Get("currency").String();
        const std::string symbol = root.Get("symbol").String();
        const io::JsonIn list = root.Get("products");
        Catalogue catalogue;
        for (std::size_t i = 0; i < list.Size(); ++i) {
            const io::JsonIn entry = list.At(i);
            StoreProduct product{entry.Get("id").String(), "", entry.Get("price").Double(), currency, true};
            // The negated comparison also refuses NaN, which plain "price < 0" would let through;
            // a price of 0 passes. One bad entry fails the whole catalogue, and the message counts
            // from 1, so index 0 is reported as product 1.
            if (product.id.empty() || !(product.price >= 0))
                throw std::runtime_error("product " + std::to_string(i + 1) + " has no id or no price");
            product.priceText = PriceText(product.price, symbol);
            catalogue.products.push_back(std::move(product));
        }
        return catalogue;
    } catch (const std::exception& error) {
        log::Warning("The store's catalogue " + catalogueFile_.string() + " is damaged: " + error.what());
        return {{}, InitializationFailureReason::CatalogueDamaged};
    }
}

void StoreService::Initialize(const std::vector<std::string>& productIds, StoreListener& listener) {
    if (tried_) return;
    tried_ = true;
    Catalogue catalogue = ReadCatalogue();
    products_.clear();
    for (auto& product : catalogue.products) {
        if (std::find(productIds.begin(), productIds.end(), product.id) != productIds.end())
            products_.push_back(std::move(product));
    }
    // Set only when the catalogue itself was read, so a missing or damaged one keeps its own
    // reason.
    if (!catalogue.failure && products_.empty())
        catalogue.failure = InitializationFailureReason::NoProductsAvailable;
    if (catalogue.failure) {
        products_.clear();
        listener.OnInitializeFailed(*catalogue.failure);
        return;
    }
    if (products_.size() < productIds.size())
        log::Warning("The store sells " + std::to_string(products_.size()) + " of the " +
                     std::to_string(productIds.size()) + " products asked for");
    // Set before the calls below, because ReplayPending does nothing while it is null. The
    // listener hears that the store is open before it is given old transactions. Only the pointer
    // is kept, so the listener must outlive its use here.
    listener_ = &listener;
    listener_->OnInitialized();
    ReplayPending();
}

const StoreProduct* StoreService::FindProduct(const std::string& id) const {
    auto it =
        std::find_if(products_.begin(), products_.end(), [&](const StoreProduct& p) { return p.id == id; });
    return it == products_.end() ? nullptr : &*it;
}

void StoreService::Purchase(const std::string& productId) {
    if (!IsInitialized()) return;
    const StoreProduct* product = FindProduct(productId);
    if (product == nullptr || !product->availableToPurchase) return;
    if (sheetOpen_ || !sheet_) {
        listener_->OnPurchaseFailed(*product, sheetOpen_ ? PurchaseFailureReason::ExistingPurchasePending
                                                         : PurchaseFailureReason::PurchasingUnavailable);
        return;
    }
    // Raised before the sheet is called, since the sheet may answer within that call; raised
    // afterwards, it would stay up and block later purchases.
    sheetOpen_ = true;
    const StoreProduct shown = *product;
    // The callback holds this service by pointer and the product by value, so the service must
    // still exist when the answer comes. A second answer through the same callback is ignored.
    sheet_(shown, [this, shown, answered = false](bool buy) mutable {
        if (answered) return;
        answered = true;
        // Lowered before the listener is told, so the listener can start another purchase from
        // inside its handler.
        sheetOpen_ = false;
        if (!IsInitialized()) return;
        if (!buy) {
            listener_->OnPurchaseFailed(shown, PurchaseFailureReason::UserCancelled);
            return;
        }
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        // The id joins the time in milliseconds and a counter that starts at 1 in each run, as in
        // "T1700000000000-1"; the counter keeps apart two purchases made in the same millisecond.
        StoreTransaction transaction{
            "T" + std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()) + "-" +
                std::to_string(nextNumber_++),
            shown.id, RandomToken()};
        // Stored and saved before the listener hears of it, so a crash during the grant leaves it
        // on disk. The listener gets the local object, not the element in pending_, because it may
        // call Complete at once, which erases that element.
        pending_.push_back(transaction);
        Save();
        listener_->ProcessPurchase(transaction);
    });
}

void StoreService::Complete(const std::string& transactionId) {
    auto it = std::find_if(pending_.begin(), pending_.end(),
                           [&](const StoreTransaction& t) { return t.transactionId == transactionId; });
    if (it == pending_.end()) return;
    pending_.erase(it);
    Save();
}

void StoreService::ReplayPending() {
    if (!IsInitialized()) return;
    // A copy: granting may complete transactions while the list is walked.
    const auto pending = pending_;
    for (const auto& transaction : pending)
        listener_->ProcessPurchase(transaction);
}

void StoreService::Load() {
    std::ifstream in(file_);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        StoreTransaction t;
        // The line "T1", tab, "gems", tab, "ab12" gives the three fields in that order. A line
        // without a receipt fails the third read and is skipped alone; the others still load.
        if (std::getline(fields, t.transactionId, '\t') && std::getline(fields, t.productId, '\t') &&
            std::getline(fields, t.receipt) && !t.transactionId.empty() && !t.productId.empty()) {
            pending_.push_back(std::move(t));
        } else if (!line.empty()) {
            log::Warning("a damaged line of the store's pending purchases was skipped");
        }
    }
}

void StoreService::Save() const {
    // An empty path keeps the transactions in memory only.
    if (file_.empty()) return;
    std::error_code error;
    std::filesystem::create_directories(file_.parent_path(), error);
    std::string text;
    for (const auto& t : pending_)
        text += t.transactionId + '\t' + t.productId + '\t' + t.receipt + '\n';
    if (const auto failure = engine::WriteFileAtomically(file_, text)) {
        log::Error("the store's pending purchases could not be written: " + *failure);
    }
}

}  // namespace ombrel::platform
