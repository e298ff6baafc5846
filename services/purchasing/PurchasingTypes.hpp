#pragma once
// The in-app purchase library's vocabulary: products, the configuration the
// game initialises with, failure reasons and the listener it answers.

#include <string>
#include <string_view>
#include <vector>

namespace services {

enum class ProductType { Consumable, NonConsumable, Subscription };

struct ProductDefinition {
    std::string Id;
    ProductType Type = ProductType::Consumable;
};

struct Product {
    ProductDefinition Definition;
    bool AvailableToPurchase = false;
    /// The price as the store shows it, such as "$0.99".
    std::string LocalizedPriceString;
    /// The store's id of the purchase being processed; empty in listings.
    std::string TransactionId;
};

struct PurchasingConfiguration {
    /// Serve every platform from the simulated store, where purchases complete
    /// without a real payment. Without it there is no store on this machine.
    bool UseSimulatedStore = false;
    std::vector<ProductDefinition> Products;

    PurchasingConfiguration& AddProduct(std::string id, ProductType type) {
        Products.push_back({std::move(id), type});
        return *this;
    }
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};
enum class PurchaseProcessingResult { Complete, Pending };

std::string_view ToString(InitializationFailureReason reason);
std::string_view ToString(PurchaseFailureReason reason);

/// What the game gives the library to hear from it. Answered on the main
/// thread, on frames after the call that caused them.
class StoreListener {
public:
    virtual ~StoreListener() = default;
    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) = 0;
    /// A paid purchase to grant. Complete ends it; Pending keeps it to be
    /// confirmed later (or delivered again at the next initialisation).
    virtual PurchaseProcessingResult ProcessPurchase(const Product& product) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason, const std::string& message) = 0;
};

} // namespace services
