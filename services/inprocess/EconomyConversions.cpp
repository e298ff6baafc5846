/*
 * Copies the backend's economy types field by field into the services' types. CatalogFrom converts
 * a whole configuration and PurchaseResultFrom one purchase, both keeping the order of the
 * entries.
 */
#include "services/inprocess/EconomyConversions.hpp"

namespace services {
namespace {

std::vector<ResourceExchange> ExchangesFrom(const std::vector<server::ResourceChange>& changes) {
    std::vector<ResourceExchange> out;
    for (const auto& c : changes) out.push_back({c.id, c.amount, c.instanceIds});
    return out;
}

// A ResourceAmount carries no kind, so the kind is looked up by id. An id found among the
// currencies is a Currency; anything else counts as an InventoryItem, even an id the configuration
// does not know.
PurchaseItemQuantity QuantityFrom(const protocol::EconomyDefinitions& config, const server::ResourceAmount& amount) {
    ResourceKind kind = config.FindCurrency(amount.id) ? ResourceKind::Currency : ResourceKind::InventoryItem;
    return {amount.id, kind, amount.amount};
}

} // namespace

EconomyCatalog CatalogFrom(const protocol::EconomyDefinitions& config) {
    EconomyCatalog catalog;
    for (const auto& c : config.Currencies()) catalog.currencies.push_back({c.id, c.name});
    for (const auto& i : config.Items()) catalog.items.push_back({i.id, i.name, i.customData});
    // Costs and rewards are classified against the same configuration, so it must already hold its
    // currencies.
    for (const auto& p : config.Purchases()) {
        VirtualPurchaseDefinition def{p.id, p.name, {}, {}};
        for (const auto& cost : p.costs) def.Costs.push_back(QuantityFrom(config, cost));
        for (const auto& reward : p.rewards) def.Rewards.push_back(QuantityFrom(config, reward));
        catalog.purchases.push_back(std::move(def));
    }
    return catalog;
}

MakeVirtualPurchaseResult PurchaseResultFrom(const server::PurchaseResult& result) {
    return MakeVirtualPurchaseResult{ExchangesFrom(result.currencyCosts), ExchangesFrom(result.inventoryCosts),
                                     ExchangesFrom(result.currencyRewards), ExchangesFrom(result.inventoryRewards)};
}

} // namespace services
