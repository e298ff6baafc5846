#pragma once
// The in-app purchase library on a machine without a platform store: its
// simulated store, in which purchases complete without payment. Tests choose
// the prices, which products are on sale, failures of initialisation and of
// purchases, and how long answers take; the app reads the prices from a file
// and takes failures from a fault plan.
//
// Each purchase gets a transaction id of its own. A purchase the game answers
// Pending stays with the store until the game confirms it, and is handed over
// again at every later initialisation; with a file to keep them in, pending
// purchases and the transaction counter outlive the process, as a phone's
// store keeps them across launches.

#include "services/core/CallbackGuard.hpp"
#include "services/core/FaultPlan.hpp"
#include "services/purchasing/InAppPurchasing.hpp"
#include "services/purchasing/PurchasingTypes.hpp"

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace services {

class SimulatedStore : public InAppPurchasing {
public:
    // --- The library, as the game calls it --------------------------------
    void Initialize(StoreListener& listener, const PurchasingConfiguration& configuration,
                    CallbackGuard guard = {}) override;
    bool IsInitialized() const override { return initialized_; }
    std::optional<Product> FindProduct(const std::string& productId) const override;
    std::vector<Product> Products() const override;
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const Product& product) override;
    std::vector<std::string> PendingPurchases() const override;
    /// Ends the oldest pending purchase of the product.
    void ConfirmPendingPurchase(const std::string& productId);

    // --- What the app and tests choose ----------------------------------------
    /// Keeps pending purchases and the transaction counter in `file`, read
    /// now (a missing file is an empty store; an unreadable one raises
    /// std::runtime_error) and written at every change.
    void KeepPurchasesIn(std::filesystem::path file);
    /// Prices from a JSON object of product id to price text; raises
    /// std::runtime_error naming the file when it cannot be read or is not that.
    void LoadPrices(const std::filesystem::path& file);
    /// "Purchasing.Initialize" and "Purchasing.Purchase" of the plan (not
    /// owned) add their latency and fail as it says: "cancelled" as the
    /// player's cancel, "declined" as a declined payment, other kinds as the
    /// store being unavailable.
    void UseFaults(FaultPlan* faults) { faults_ = faults; }
    void FailInitialization(InitializationFailureReason reason, std::string message = "");
    void SetPrice(const std::string& productId, std::string localizedPrice);
    void SetAvailable(const std::string& productId, bool available);
    /// The next purchase fails with this reason (the player cancels, the payment is declined...).
    void FailNextPurchase(PurchaseFailureReason reason, std::string message = "");
    void SetDelay(std::chrono::milliseconds delay) { delay_ = delay; }
    /// Purchases of the product that ended complete.
    int CompletedPurchases(const std::string& productId) const;

private:
    CallbackGuard Self() const { return CallbackGuard(life_); }
    void Process(const std::string& productId, const std::string& transactionId);
    void Keep() const;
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
    /// Transaction id to product id; ids are numbered so the order is the purchases'.
    std::map<std::string, std::string> pending_;
    std::uint64_t nextTransaction_ = 1;
    std::optional<std::filesystem::path> file_;
    FaultPlan* faults_ = nullptr;
    std::map<std::string, int> completed_;
    std::chrono::milliseconds delay_{0};
    /// Answers still on their way are dropped once the store is gone.
    std::shared_ptr<char> life_ = std::make_shared<char>();
};

} // namespace services
