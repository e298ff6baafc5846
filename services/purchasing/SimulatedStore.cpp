/*
 * Plays an in-app purchase store whose answers reach the listener through RunLater, not inside the
 * call that asked. Initialize stores the listener and its guard, which later purchases also answer
 * through, and makes the products visible once it succeeds. InitiatePurchase either schedules a
 * failure or takes a transaction id and schedules Process, which records the purchase in pending_
 * before handing it to the listener. The entry leaves pending_ when the listener answers Complete
 * or a confirmation arrives, and completed_ counts it. Keep writes pending_ and the transaction
 * counter to a file, if one was set.
 */
#include "services/purchasing/SimulatedStore.hpp"

#include "services/core/Later.hpp"
#include "services/core/LocalOperations.hpp"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace services {

// Builds the listing from the current settings at each call, so a changed price or availability
// shows at once. A product without a set price costs "$0.99", and one is on sale unless
// SetAvailable turned it off.
Product SimulatedStore::Describe(const ProductDefinition& definition) const {
    auto price = prices_.find(definition.Id);
    return Product{definition, !unavailable_.contains(definition.Id),
                   price != prices_.end() ? price->second : std::string("$0.99"), std::string()};
}

void SimulatedStore::Initialize(StoreListener& listener, const PurchasingConfiguration& configuration,
                                CallbackGuard guard) {
    listener_ = &listener;
    guard_ = guard;
    // Copied now, so the outcome is settled at the call even if the settings change before the
    // answer. Unlike purchaseFailure_, initFailure_ is not cleared and fails every later
    // initialisation too.
    std::optional<std::pair<InitializationFailureReason, std::string>> failure = initFailure_;
    std::chrono::milliseconds delay = delay_;
    if (faults_) {
        FaultDecision decision = faults_->DecideNamed(std::string(local::PurchasingInitialize));
        delay += decision.latency;
        // A failure chosen with FailInitialization wins over one from the fault plan, but the
        // plan's latency is added either way.
        if (decision.failure && !failure) {
            failure = {InitializationFailureReason::PurchasingUnavailable,
                       InjectedFailureMessage(local::PurchasingInitialize, *decision.failure)};
        }
    }
    // A configuration without the simulated store replaces any failure chosen above, while an
    // empty product list counts only when nothing else failed.
    if (!configuration.UseSimulatedStore) {
        failure = {InitializationFailureReason::PurchasingUnavailable,
                   "No platform store on this machine; initialise with the simulated store."};
    } else if (!failure && configuration.Products.empty()) {
        failure = {InitializationFailureReason::NoProductsAvailable, "No products were configured."};
    }
    // The answer runs after this call returns, when the caller's configuration may be gone, so the
    // products are copied.
    std::vector<ProductDefinition> products = configuration.Products;
    RunLater(delay, Self(), guard, [this, failure, products] {
        if (failure) {
            listener_->OnInitializeFailed(failure->first, failure->second);
            return;
        }
        // Both are set before the listener hears of it, because FindProduct finds nothing until
        // initialized_ is true, and the listener and Process below rely on it. A failed
        // initialisation leaves both as they were.
        products_ = products;
        initialized_ = true;
        listener_->OnInitialized();
        // Purchases left pending are handed over again, so none is lost.
        std::map<std::string, std::string> again;
        // Swapped out first because Process inserts into pending_ and may erase from it, which
        // must not happen to the map being walked. Each purchase keeps its old transaction id.
        again.swap(pending_);
        for (const auto& [transaction, id] : again) Process(id, transaction);
        Keep();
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

void SimulatedStore::Process(const std::string& productId, const std::string& transactionId) {
    std::optional<Product> product = FindProduct(productId);
    // Kept before the listener hears of it, so a confirmation inside the call finds it.
    pending_[transactionId] = productId;
    Keep();
    // A purchase whose product is not configured, or whose listener is gone, stays in pending_ for
    // a later initialisation.
    if (!product || !guard_.Alive()) return;
    product->TransactionId = transactionId;
    if (listener_->ProcessPurchase(*product) == PurchaseProcessingResult::Complete) {
        // The listener may have confirmed the purchase inside ProcessPurchase, which already
        // erased and counted it. Erase then returns 0 and the purchase is not counted twice.
        if (pending_.erase(transactionId) > 0) ++completed_[productId];
        Keep();
    }
}

void SimulatedStore::InitiatePurchase(const std::string& productId) {
    std::optional<Product> product = FindProduct(productId);
    // An unknown id still needs a Product for OnPurchaseFailed, so a stand-alone one is made with
    // that id, not available and without a price.
    Product shown = product.value_or(Product{{productId, ProductType::Consumable}, false, {}, {}});
    std::optional<std::pair<PurchaseFailureReason, std::string>> failure;
    if (!initialized_) {
        failure = {PurchaseFailureReason::PurchasingUnavailable, "The store is not initialized."};
    } else if (!product || !product->AvailableToPurchase) {
        failure = {PurchaseFailureReason::ProductUnavailable, "The product is not on sale."};
    } else if (inFlight_.contains(productId)) {
        failure = {PurchaseFailureReason::ExistingPurchasePending, "A purchase of this product is under way."};
    } else if (purchaseFailure_) {
        // Used up only when the purchase gets this far. An attempt refused by an earlier check
        // leaves the chosen failure for the next one.
        failure = purchaseFailure_;
        purchaseFailure_.reset();
    }
    std::chrono::milliseconds delay = delay_;
    if (faults_) {
        FaultDecision decision = faults_->DecideNamed(std::string(local::PurchasingPurchase));
        delay += decision.latency;
        if (decision.failure && !failure) {
            PurchaseFailureReason reason = *decision.failure == FaultKind::Cancelled  ? PurchaseFailureReason::UserCancelled
                                           : *decision.failure == FaultKind::Declined ? PurchaseFailureReason::PaymentDeclined
                                                                                      : PurchaseFailureReason::PurchasingUnavailable;
            failure = {reason, InjectedFailureMessage(local::PurchasingPurchase, *decision.failure)};
        }
    }
    if (failure) {
        RunLater(delay, Self(), guard_, [this, shown, failure] {
            listener_->OnPurchaseFailed(shown, failure->first, failure->second);
        });
        return;
    }
    inFlight_.insert(productId);
    char number[24];
    // Zero padding makes the text order of pending_'s keys follow the numbers: 2 gives
    // SIM-000000000002, which sorts before SIM-000000000010, while unpadded "10" would sort before
    // "2". The buffer holds the 20 digits of the largest 64-bit value.
    std::snprintf(number, sizeof number, "%012llu", static_cast<unsigned long long>(nextTransaction_++));
    std::string transaction = std::string("SIM-") + number;
    // Saves the advanced counter before the answer, so a restart in between does not hand out the
    // same id again.
    Keep();
    // Only the store guards this: with the listener gone, the paid purchase waits as pending.
    RunLater(delay, Self(), [this, productId, transaction] {
        // Cleared before Process, so the listener can start another purchase of this product from
        // inside ProcessPurchase.
        inFlight_.erase(productId);
        Process(productId, transaction);
    });
}

// An unknown or already ended transaction id is ignored, so a repeated confirmation does not count
// twice.
void SimulatedStore::ConfirmPendingPurchase(const Product& product) {
    auto it = pending_.find(product.TransactionId);
    if (it == pending_.end()) return;
    ++completed_[it->second];
    pending_.erase(it);
    Keep();
}

// Walks the map in transaction order, so the first match is the oldest purchase. It returns right
// after erasing, as the iterator is then no longer valid.
void SimulatedStore::ConfirmPendingPurchase(const std::string& productId) {
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
        if (it->second != productId) continue;
        pending_.erase(it);
        ++completed_[productId];
        Keep();
        return;
    }
}

std::vector<std::string> SimulatedStore::PendingPurchases() const {
    std::vector<std::string> out;
    for (const auto& [transaction, id] : pending_) out.push_back(id);
    return out;
}

void SimulatedStore::KeepPurchasesIn(std::filesystem::path file) {
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        std::ifstream in(file);
        nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        // Indexing adds a missing key as null, which fails the type check, so a file lacking
        // "next" or "pending" is refused like a malformed one.
        if (!in || doc.is_discarded() || !doc.is_object() || !doc["next"].is_number_unsigned() ||
            !doc["pending"].is_object()) {
            throw std::runtime_error("cannot read the store's purchases in " + file.string());
        }
        nextTransaction_ = doc["next"].get<std::uint64_t>();
        for (const auto& [transaction, id] : doc["pending"].items()) {
            if (!id.is_string()) throw std::runtime_error("cannot read the store's purchases in " + file.string());
            pending_[transaction] = id.get<std::string>();
        }
    }
    // Set last, so a file that could not be read is not taken as the place to write to.
    file_ = std::move(file);
}

void SimulatedStore::Keep() const {
    if (!file_) return;
    nlohmann::json doc = {{"next", nextTransaction_}, {"pending", pending_}};
    // Written beside and renamed over, so a crash leaves the old file or the new one.
    std::filesystem::path temp = *file_;
    temp += ".tmp";
    {
        // The block closes the stream, flushing its text, before the rename. If the stream reports
        // an error, the rename is skipped and the previous file stays.
        std::ofstream out(temp, std::ios::trunc);
        out << doc.dump();
        if (!out) return;
    }
    std::error_code ec;
    std::filesystem::rename(temp, *file_, ec);
}

void SimulatedStore::LoadPrices(const std::filesystem::path& file) {
    std::ifstream in(file);
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!in || doc.is_discarded() || !doc.is_object()) {
        throw std::runtime_error("cannot read the store's prices in " + file.string());
    }
    // Every entry is checked before the first is stored, so a bad file changes no price. Prices
    // already set for products the file does not name are kept.
    for (const auto& [id, price] : doc.items()) {
        if (!price.is_string()) throw std::runtime_error("the price of " + id + " in " + file.string() + " is not text");
    }
    for (const auto& [id, price] : doc.items()) prices_[id] = price.get<std::string>();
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

// Counts since this store object was made; Keep does not write them to the file.
int SimulatedStore::CompletedPurchases(const std::string& productId) const {
    auto it = completed_.find(productId);
    return it == completed_.end() ? 0 : it->second;
}

} // namespace services
