#pragma once
// The in-app purchase library on a machine without a platform store: its
// simulated store, in which purchases complete without payment. Tests choose
// the prices, which products are on sale, failures of initialisation and of
// purchases, and how long answers take.

#include "services/core/CallbackGuard.hpp"
#include "services/purchasing/PurchasingTypes.hpp"

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace services {

class SimulatedStore {
public:
    // --- The library, as the game calls it --------------------------------
    /// Answers the listener on a later frame: OnInitialized, or OnInitializeFailed.
    void Initialize(StoreListener& listener, const PurchasingConfiguration& configuration, CallbackGuard guard = {});
    bool IsInitialized() const { return initialized_; }
    std::optional<Product> FindProduct(const std::string& productId) const;
    std::vector<Product> Products() const;
    /// Answers with ProcessPurchase or OnPurchaseFailed on a later frame.
    void InitiatePurchase(const std::string& productId);
    /// Ends a purchase whose processing answered Pending.
    void ConfirmPendingPurchase(const std::string& productId);

    // --- What tests choose ----------------------------------------------------
    void FailInitialization(InitializationFailureReason reason, std::string message = "");
    void SetPrice(const std::string& productId, std::string localizedPrice);
    void SetAvailable(const std::string& productId, bool available);
    /// The next purchase fails with this reason (the player cancels, the payment is declined...).
    void FailNextPurchase(PurchaseFailureReason reason, std::string message = "");
    void SetDelay(std::chrono::milliseconds delay) { delay_ = delay; }
    /// Purchases of the product that ended complete.
    int CompletedPurchases(const std::string& productId) const;
    std::vector<std::string> PendingPurchases() const { return {pending_.begin(), pending_.end()}; }

private:
    CallbackGuard Self() const { return CallbackGuard(life_); }
    void Process(const std::string& productId);
    Product Describe(const ProductDefinition& definition) const;

    StoreListener* listener_ = nullptr;
    CallbackGuard guard_;
    bool initialized_ = false;
    std::vector<ProductDefinition> products_;
    std::map<std::string, std::string> prices_;
    std::set<std::string> unavailable_;
    std::optional<std::pair<InitializationFailureReason, std::string>> initFailure_;
    std::optional<std::pair<PurchaseFailureReason, std::string>> purchaseFailure_;
    std::set<std::string> inFlight_;
    std::multiset<std::string> pending_;
    std::map<std::string, int> completed_;
    std::chrono::milliseconds delay_{0};
    /// Answers still on their way are dropped once the store is gone.
    std::shared_ptr<char> life_ = std::make_shared<char>();
};

} // namespace services
