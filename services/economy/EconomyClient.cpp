/*
 * Carries each economy operation as a JSON body, an endpoint and a decoder given to the service
 * caller; the decoder reads the reply through WireFormat and copies it into the public economy
 * types. Syncing differs in that its decoder returns nothing and replaces the shared catalog
 * instead. Operations that change the player's holdings also send a request id, while reads do
 * not.
 */
#include "services/economy/EconomyClient.hpp"

namespace services {
namespace {

namespace ops = protocol::operations;
using Json = nlohmann::json;
using protocol::WireFormat;

// The wire amount has an id but no kind, so the kind is found by looking the id up among the
// currencies. Any id that is not a currency counts as an inventory item, so the definitions must
// be complete before this is called.
PurchaseItemQuantity QuantityFrom(const protocol::EconomyDefinitions& config, const protocol::ResourceAmount& amount) {
    ResourceKind kind = config.FindCurrency(amount.id) ? ResourceKind::Currency : ResourceKind::InventoryItem;
    return {amount.id, kind, amount.amount};
}

// Builds a complete new catalog and keeps the order of the definitions, which the purchases getter
// promises to its callers.
EconomyCatalog CatalogFrom(const protocol::EconomyDefinitions& config) {
    EconomyCatalog catalog;
    for (const auto& c : config.Currencies()) catalog.currencies.push_back({c.id, c.name});
    for (const auto& i : config.Items()) catalog.items.push_back({i.id, i.name, i.customData});
    for (const auto& p : config.Purchases()) {
        VirtualPurchaseDefinition def{p.id, p.name, {}, {}};
        for (const auto& cost : p.costs) def.Costs.push_back(QuantityFrom(config, cost));
        for (const auto& reward : p.rewards) def.Rewards.push_back(QuantityFrom(config, reward));
        catalog.purchases.push_back(std::move(def));
    }
    return catalog;
}

std::vector<ResourceExchange> ExchangesFrom(const std::vector<protocol::ResourceChange>& changes) {
    std::vector<ResourceExchange> out;
    for (const auto& c : changes) out.push_back({c.id, c.amount, c.instanceIds});
    return out;
}

// Used by name as the decoder of SetBalance, so its signature has to stay one that takes the
// reply's JSON.
PlayerBalance Balance(const Json& j) {
    protocol::CurrencyBalance b = WireFormat::BalanceFrom(j);
    return PlayerBalance{b.currencyId, b.balance};
}

PlayersInventoryItem Instance(const Json& j) {
    protocol::InventoryInstance i = WireFormat::InstanceFrom(j);
    return PlayersInventoryItem{i.instanceId, i.itemId};
}

} // namespace

engine::Task<void> EconomyClient::SyncConfiguration() {
    // The handler captures the shared pointer, not the client, so the catalog outlives a client
    // destroyed before the reply. The new catalog is built in full before the assignment, so a
    // reply that fails to decode leaves the previous one in place.
    return caller_.Call<void>(ops::SyncConfiguration, Json::object(), [catalog = catalog_](const Json& j) {
        // Checked as the backend checks its file.
        *catalog = CatalogFrom(WireFormat::EconomyDefinitionsFrom(j));
    });
}

engine::Task<std::vector<PlayerBalance>> EconomyClient::GetBalances() {
    return caller_.Call<std::vector<PlayerBalance>>(ops::GetBalances, Json::object(), [](const Json& j) {
        std::vector<PlayerBalance> out;
        for (const auto& b : WireFormat::BalancesFrom(j)) out.push_back({b.currencyId, b.balance});
        return out;
    });
}

engine::Task<PlayerBalance> EconomyClient::SetBalance(std::string currencyId, std::int64_t balance,
                                                      std::optional<std::int64_t> expectedBalance,
                                                      RequestId requestId) {
    // An id chosen here is not handed back. A caller that may repeat the write must pass its own
    // id, or the repeat counts as a new change.
    Json body = {{"currencyId", std::move(currencyId)}, {"balance", balance}, {"requestId", RequestIdOrNew(requestId)}};
    // Tests whether a value is present, not whether it is nonzero: an expected balance of 0 is a
    // real write lock and is sent, while no value leaves the field out.
    if (expectedBalance) body["expectedBalance"] = *expectedBalance;
    return caller_.Call<PlayerBalance>(ops::SetBalance, std::move(body), Balance);
}

engine::Task<InventoryPage> EconomyClient::GetInventory(InventoryQuery query) {
    // The limit is sent even when it is 0, which leaves the page size to the service.
    Json body = {{"limit", query.ItemsPerFetch}};
    if (query.After) body["after"] = *query.After;
    return caller_.Call<InventoryPage>(ops::GetInventory, std::move(body), [](const Json& j) {
        protocol::InventoryPage page = WireFormat::InventoryPageFrom(j);
        InventoryPage out;
        for (const auto& i : page.items) out.Items.push_back({i.instanceId, i.itemId});
        // Stays absent on the last page, so a loop that passes Next as After ends when it has no
        // value.
        out.Next = page.next;
        return out;
    });
}

engine::Task<PlayersInventoryItem> EconomyClient::AddInventoryItem(std::string itemId,
                                                                   std::optional<std::string> instanceId,
                                                                   RequestId requestId) {
    Json body = {{"itemId", std::move(itemId)}, {"requestId", RequestIdOrNew(requestId)}};
    // The id is only a request; callers should use the one in the decoded result, which can differ
    // when the player already holds it.
    if (instanceId) body["instanceId"] = *instanceId;
    return caller_.Call<PlayersInventoryItem>(ops::AddInventoryItem, std::move(body), Instance);
}

engine::Task<void> EconomyClient::DeleteInventoryItem(std::string instanceId, RequestId requestId) {
    // The reply carries nothing the caller needs, so completion without an exception is the whole
    // answer.
    return caller_.Call<void>(ops::DeleteInventoryItem,
                              Json{{"instanceId", std::move(instanceId)}, {"requestId", RequestIdOrNew(requestId)}},
                              [](const Json&) {});
}

engine::Task<MakeVirtualPurchaseResult> EconomyClient::MakeVirtualPurchase(std::string purchaseId,
                                                                           RequestId requestId) {
    return caller_.Call<MakeVirtualPurchaseResult>(
        ops::MakeVirtualPurchase,
        Json{{"purchaseId", std::move(purchaseId)}, {"requestId", RequestIdOrNew(requestId)}}, [](const Json& j) {
            protocol::PurchaseResult r = WireFormat::PurchaseResultFrom(j);
            // All four lists have the same type and are matched by position, so swapping two would
            // compile and report costs as rewards. The order must follow the fields of
            // MakeVirtualPurchaseResult.
            return MakeVirtualPurchaseResult{ExchangesFrom(r.currencyCosts), ExchangesFrom(r.inventoryCosts),
                                             ExchangesFrom(r.currencyRewards), ExchangesFrom(r.inventoryRewards)};
        });
}

} // namespace services
