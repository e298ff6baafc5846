#pragma once
// The in-app purchase library as the game calls it. On this machine it is the
// library's simulated store (SimulatedStore); the game knows only this.

#include "services/core/CallbackGuard.hpp"
#include "services/purchasing/PurchasingTypes.hpp"

#include <optional>
#include <string>
#include <vector>

namespace services {

class InAppPurchasing {
public:
    virtual ~InAppPurchasing() = default;

    /// Answers the listener on a later frame: OnInitialized, or OnInitializeFailed.
    virtual void Initialize(StoreListener& listener, const PurchasingConfiguration& configuration,
                            CallbackGuard guard) = 0;
    virtual bool IsInitialized() const = 0;
    virtual std::optional<Product> FindProduct(const std::string& productId) const = 0;
    virtual std::vector<Product> Products() const = 0;
    /// Answers with ProcessPurchase or OnPurchaseFailed on a later frame.
    virtual void InitiatePurchase(const std::string& productId) = 0;
    /// Ends the purchase (by its transaction id) whose processing answered Pending.
    virtual void ConfirmPendingPurchase(const Product& product) = 0;
    /// The product ids of the purchases waiting for the game's confirmation, oldest first.
    virtual std::vector<std::string> PendingPurchases() const = 0;
};

} // namespace services
