#include "services/purchasing/SimulatedStore.hpp"

#include "services/core/Later.hpp"

namespace services {

std::string_view ToString(InitializationFailureReason reason) {
    switch (reason) {
    case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown: return "AppNotKnown";
    }
    return "Unknown";
}

std::string_view ToString(PurchaseFailureReason reason) {
    switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled: return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown: break;
    }
    return "Unknown";
}

Product SimulatedStore::Describe(const ProductDefinition& definition) const {
    auto price = prices_.find(definition.Id);
    return Product{definition, !unavailable_.contains(definition.Id),
                   price != prices_.end() ? price->second : std::string("$0.99")};
}

void SimulatedStore::Initialize(StoreListener& listener, const PurchasingConfiguration& configuration,
                                CallbackGuard guard) {
    listener_ = &listener;
    guard_ = guard;
    std::optional<std::pair<InitializationFailureReason, std::string>> failure = initFailure_;
    if (!configuration.UseSimulatedStore) {
        failure = {InitializationFailureReason::PurchasingUnavailable,
                   "No platform store on this machine; initialise with the simulated store."};
    } else if (!failure && configuration.Products.empty()) {
        failure = {InitializationFailureReason::NoProductsAvailable, "No products were configured."};
    }
    std::vector<ProductDefinition> products = configuration.Products;
    RunLater(delay_, Self(), guard, [this, failure, products] {
        if (failure) {
            listener_->OnInitializeFailed(failure->first, failure->second);
            return;
        }
        products_ = products;
        initialized_ = true;
        listener_->OnInitialized();
        // Purchases left pending are handed over again, so none is lost.
        std::multiset<std::string> again;
        again.swap(pending_);
        for (const std::string& id : again) Process(id);
    });
}

std::optional<Product> SimulatedStore::FindProduct(const std::string& productId) const {
    if (!initialized_) return std::nullopt;
    for (const ProductDefinition& p : products_) {
        if (p.Id == productId) return Describe(p);
    }
    return std::nullopt;
}

std::vector<Product> SimulatedStore::Products() const {
    std::vector<Product> out;
    if (!initialized_) return out;
    for (const ProductDefinition& p : products_) out.push_back(Describe(p));
    return out;
}

void SimulatedStore::Process(const std::string& productId) {
    std::optional<Product> product = FindProduct(productId);
    if (!product || !guard_.Alive()) {
        pending_.insert(productId);
        return;
    }
    if (listener_->ProcessPurchase(*product) == PurchaseProcessingResult::Pending) {
        pending_.insert(productId);
    } else {
        ++completed_[productId];
    }
}

void SimulatedStore::InitiatePurchase(const std::string& productId) {
    std::optional<Product> product = FindProduct(productId);
    Product shown = product.value_or(Product{{productId, ProductType::Consumable}, false, ""});
    std::optional<std::pair<PurchaseFailureReason, std::string>> failure;
    if (!initialized_) {
        failure = {PurchaseFailureReason::PurchasingUnavailable, "The store is not initialized."};
    } else if (!product || !product->AvailableToPurchase) {
        failure = {PurchaseFailureReason::ProductUnavailable, "The product is not on sale."};
    } else if (inFlight_.contains(productId)) {
        failure = {PurchaseFailureReason::ExistingPurchasePending, "A purchase of this product is under way."};
    } else if (purchaseFailure_) {
        failure = purchaseFailure_;
        purchaseFailure_.reset();
    }
    if (failure) {
        RunLater(delay_, Self(), guard_, [this, shown, failure] {
            listener_->OnPurchaseFailed(shown, failure->first, failure->second);
        });
        return;
    }
    inFlight_.insert(productId);
    // Only the store guards this: with the listener gone, the paid purchase waits as pending.
    RunLater(delay_, Self(), [this, productId] {
        inFlight_.erase(productId);
        Process(productId);
    });
}

void SimulatedStore::ConfirmPendingPurchase(const std::string& productId) {
    auto it = pending_.find(productId);
    if (it == pending_.end()) return;
    pending_.erase(it);
    ++completed_[productId];
}

void SimulatedStore::FailInitialization(InitializationFailureReason reason, std::string message) {
    initFailure_ = {reason, std::move(message)};
}

void SimulatedStore::SetPrice(const std::string& productId, std::string localizedPrice) {
    prices_[productId] = std::move(localizedPrice);
}

void SimulatedStore::SetAvailable(const std::string& productId, bool available) {
    if (available) {
        unavailable_.erase(productId);
    } else {
        unavailable_.insert(productId);
    }
}

void SimulatedStore::FailNextPurchase(PurchaseFailureReason reason, std::string message) {
    purchaseFailure_ = {reason, std::move(message)};
}

int SimulatedStore::CompletedPurchases(const std::string& productId) const {
    auto it = completed_.find(productId);
    return it == completed_.end() ? 0 : it->second;
}

} // namespace services
