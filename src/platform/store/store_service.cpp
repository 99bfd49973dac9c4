#include "platform/store/store_service.h"

#include "core/log.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

namespace ombrel::platform {
namespace {

struct Price {
    const char* prefix;
    double price;
};

// Core packs by size, special offers by tier; anything else sells at the middle price.
constexpr Price kPrices[] = {
    {"small_core", 0.99}, {"big_core", 4.99}, {"giant_core", 9.99}, {"huge_core", 19.99}, {"super_core", 49.99},
    {"ultra_core", 99.99}, {"so_t1", 1.99}, {"so_t2", 4.99}, {"so_t3", 9.99}, {"so_t4", 19.99}, {"so_t5", 49.99},
    {"so_t6", 99.99}, {"ap_", 2.99}, {"nco_", 0.99},
};

std::string PriceText(double price) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f €", price);
    return text;
}

std::string RandomToken() {
    std::random_device device;
    std::mt19937_64 generator(device());
    char text[40];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(generator()),
                  static_cast<unsigned long long>(generator()));
    return text;
}

}  // namespace

StoreService::StoreService(std::filesystem::path pendingFile) : file_(std::move(pendingFile)) { Load(); }

StoreProduct StoreService::SandboxProduct(const std::string& id) {
    double price = 2.99;
    for (const auto& p : kPrices) {
        if (id.rfind(p.prefix, 0) == 0) {
            price = p.price;
            break;
        }
    }
    return {id, PriceText(price), price, "EUR", true};
}

void StoreService::Initialize(const std::vector<std::string>& productIds, StoreListener& listener) {
    if (IsInitialized()) return;
    products_.clear();
    for (const auto& id : productIds) products_.push_back(SandboxProduct(id));
    listener_ = &listener;
    listener_->OnInitialized();
    ReplayPending();
}

const StoreProduct* StoreService::FindProduct(const std::string& id) const {
    auto it = std::find_if(products_.begin(), products_.end(), [&](const StoreProduct& p) { return p.id == id; });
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
    sheetOpen_ = true;
    const StoreProduct shown = *product;
    sheet_(shown, [this, shown, answered = false](bool buy) mutable {
        if (answered) return;
        answered = true;
        sheetOpen_ = false;
        if (!IsInitialized()) return;
        if (!buy) {
            listener_->OnPurchaseFailed(shown, PurchaseFailureReason::UserCancelled);
            return;
        }
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        StoreTransaction transaction{
            "T" + std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()) + "-" +
                std::to_string(nextNumber_++),
            shown.id, RandomToken()};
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
    for (const auto& transaction : pending) listener_->ProcessPurchase(transaction);
}

void StoreService::Load() {
    std::ifstream in(file_);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        StoreTransaction t;
        if (std::getline(fields, t.transactionId, '\t') && std::getline(fields, t.productId, '\t') &&
            std::getline(fields, t.receipt) && !t.transactionId.empty() && !t.productId.empty()) {
            pending_.push_back(std::move(t));
        } else if (!line.empty()) {
            log::Warning("a damaged line of the store's pending purchases was skipped");
        }
    }
}

void StoreService::Save() const {
    if (file_.empty()) return;
    std::error_code error;
    std::filesystem::create_directories(file_.parent_path(), error);
    const auto temporary = std::filesystem::path(file_).concat(".new");
    {
        std::ofstream out(temporary, std::ios::trunc);
        for (const auto& t : pending_) out << t.transactionId << '\t' << t.productId << '\t' << t.receipt << '\n';
        if (!out) {
            log::Error("the store's pending purchases could not be written");
            return;
        }
    }
    std::filesystem::rename(temporary, file_, error);
    if (error) log::Error("the store's pending purchases could not be written: " + error.message());
}

}  // namespace ombrel::platform
