/*
 * Splits the economy into local reads and backend calls: the configuration getters answer at once
 * from a catalog held in memory, and the methods that return a task send a request.
 * SyncConfiguration links the two, as its reply refills that catalog.
 */
#pragma once
// The virtual economy over any transport (see ServiceCaller). The
// configuration getters read the snapshot of the last completed sync (empty
// before the first).

#include "services/core/ServiceCaller.hpp"
#include "services/economy/EconomyCatalog.hpp"
#include "services/economy/EconomyService.hpp"

#include <memory>

namespace services {

class EconomyClient : public EconomyService {
public:
    // The catalog is allocated here and the pointer is not replaced afterwards, so the getters can
    // dereference it without a check even before a sync.
    explicit EconomyClient(ServiceCaller caller)
        : caller_(std::move(caller)), catalog_(std::make_shared<EconomyCatalog>()) {}

    engine::Task<void> SyncConfiguration() override;
    // The configuration getters return copies, so a list the caller holds is not changed by a
    // later sync.
    std::vector<CurrencyDefinition> GetCurrencies() const override { return catalog_->currencies; }
    std::vector<InventoryItemDefinition> GetInventoryItems() const override { return catalog_->items; }
    // An id that is not in the catalog gives an empty optional, which is also the answer for each
    // id before the first sync.
    std::optional<InventoryItemDefinition> GetInventoryItem(const std::string& id) const override {
        return catalog_->FindItem(id);
    }
    std::vector<VirtualPurchaseDefinition> GetVirtualPurchases() const override { return catalog_->purchases; }

    engine::Task<std::vector<PlayerBalance>> GetBalances() override;
    engine::Task<PlayerBalance> SetBalance(std::string currencyId, std::int64_t balance,
                                           std::optional<std::int64_t> expectedBalance = std::nullopt,
                                           RequestId requestId = {}) override;
    engine::Task<InventoryPage> GetInventory(InventoryQuery query = {}) override;
    engine::Task<PlayersInventoryItem> AddInventoryItem(std::string itemId, std::optional<std::string> instanceId = {},
                                                        RequestId requestId = {}) override;
    engine::Task<void> DeleteInventoryItem(std::string instanceId, RequestId requestId = {}) override;
    engine::Task<MakeVirtualPurchaseResult> MakeVirtualPurchase(std::string purchaseId,
                                                                RequestId requestId = {}) override;

private:
    ServiceCaller caller_;
    // Shared with the handler of a running sync, which overwrites the contents in place so that
    // the getters see them through the same pointer.
    std::shared_ptr<EconomyCatalog> catalog_;
};

} // namespace services
