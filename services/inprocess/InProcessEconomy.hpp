/*
 * Declares the economy service, which mixes two kinds of access: configuration getters that answer
 * immediately from a local catalog, and player operations that return a task and go to the
 * backend.
 */
#pragma once
// The virtual economy through the in-process backend. The configuration getters
// read the snapshot of the last completed sync (empty before the first).

#include "services/economy/EconomyCatalog.hpp"
#include "services/economy/EconomyService.hpp"
#include "services/inprocess/InProcessSession.hpp"
#include "services/inprocess/InProcessTransport.hpp"

namespace services {

class InProcessEconomy : public EconomyService {
public:
    InProcessEconomy(InProcessTransport transport, std::shared_ptr<InProcessSession> session);

    engine::Task<void> SyncConfiguration() override;
    // The configuration getters return copies, so a list a caller already holds does not change
    // when a later sync replaces the catalog.
    std::vector<CurrencyDefinition> GetCurrencies() const override { return config_->currencies; }
    std::vector<InventoryItemDefinition> GetInventoryItems() const override { return config_->items; }
    std::optional<InventoryItemDefinition> GetInventoryItem(const std::string& id) const override;
    std::vector<VirtualPurchaseDefinition> GetVirtualPurchases() const override { return config_->purchases; }

    engine::Task<std::vector<PlayerBalance>> GetBalances() override;
    // Without an expected balance the caller states no condition about the current amount.
    engine::Task<PlayerBalance> SetBalance(std::string currencyId, std::int64_t balance,
                                           std::optional<std::int64_t> expectedBalance = std::nullopt,
                                           RequestId requestId = {}) override;
    // The default query leaves the starting point and the page size at the values InventoryQuery
    // gives them.
    engine::Task<InventoryPage> GetInventory(InventoryQuery query = {}) override;
    engine::Task<PlayersInventoryItem> AddInventoryItem(std::string itemId, std::optional<std::string> instanceId = {},
                                                        RequestId requestId = {}) override;
    engine::Task<void> DeleteInventoryItem(std::string instanceId, RequestId requestId = {}) override;
    engine::Task<MakeVirtualPurchaseResult> MakeVirtualPurchase(std::string purchaseId,
                                                                RequestId requestId = {}) override;

private:
    InProcessTransport transport_;
    std::shared_ptr<InProcessSession> session_;
    // Never null after construction. It is shared with running sync callbacks, which replace the
    // contents and not the pointer, so the getters see a new catalog through the same object.
    std::shared_ptr<EconomyCatalog> config_;
};

} // namespace services
