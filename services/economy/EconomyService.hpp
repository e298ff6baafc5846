#pragma once
// The virtual economy: the configuration (currencies, inventory items with
// custom data, virtual purchases with costs and rewards), the player's balances
// and inventory, and virtual purchases, which take every cost and grant every
// reward at once or refuse and change nothing.
// Failures: EconomyException with a reason, or RequestFailedException.
// Every change takes a request id: a repeat acts no more and answers the first
// answer (see RequestId.hpp).

#include "engine/core/Task.hpp"
#include "services/core/RequestId.hpp"
#include "services/economy/EconomyTypes.hpp"

#include <optional>
#include <string>
#include <vector>

namespace services {

class EconomyService {
public:
    virtual ~EconomyService() = default;

    /// Fetches the configuration; the getters below read what the last sync got.
    virtual engine::Task<void> SyncConfiguration() = 0;
    virtual std::vector<CurrencyDefinition> GetCurrencies() const = 0;
    virtual std::vector<InventoryItemDefinition> GetInventoryItems() const = 0;
    virtual std::optional<InventoryItemDefinition> GetInventoryItem(const std::string& id) const = 0;
    /// In configuration order.
    virtual std::vector<VirtualPurchaseDefinition> GetVirtualPurchases() const = 0;

    virtual engine::Task<std::vector<PlayerBalance>> GetBalances() = 0;
    /// Replaces the balance (0 or more). With `expectedBalance` (a write lock)
    /// the service refuses (Conflict) unless the balance is that value when the
    /// write arrives.
    virtual engine::Task<PlayerBalance> SetBalance(std::string currencyId, std::int64_t balance,
                                                   std::optional<std::int64_t> expectedBalance = std::nullopt,
                                                   RequestId requestId = {}) = 0;

    /// One page of the player's instances, oldest first.
    virtual engine::Task<InventoryPage> GetInventory(InventoryQuery query = {}) = 0;
    /// Adds an instance; with an instance id the player already holds, the
    /// service gives it a numbered variant of that id (see the result).
    virtual engine::Task<PlayersInventoryItem> AddInventoryItem(std::string itemId,
                                                                std::optional<std::string> instanceId = {},
                                                                RequestId requestId = {}) = 0;
    virtual engine::Task<void> DeleteInventoryItem(std::string instanceId, RequestId requestId = {}) = 0;

    virtual engine::Task<MakeVirtualPurchaseResult> MakeVirtualPurchase(std::string purchaseId,
                                                                        RequestId requestId = {}) = 0;
};

} // namespace services
