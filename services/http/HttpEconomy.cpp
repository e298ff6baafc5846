/*
 * Carries the player's balances, inventory and purchases to the server and converts the wire types
 * in the answers to the service's own types. Item definitions work differently: SyncConfiguration
 * fetches the whole configuration into a catalogue held here, and GetInventoryItem then looks
 * items up in it without a request. A sync therefore has to finish before lookups reflect the
 * server's items. The calls that change something send a request id; the reads do not.
 */
#include "services/http/HttpEconomy.hpp"

#include "services/inprocess/EconomyConversions.hpp"

namespace services {
namespace {

constexpr auto Area = protocol::ServiceArea::Economy;
using Json = nlohmann::json;
using W = protocol::WireFormat;

} // namespace

// The catalogue exists from the start, so a lookup before the first sync has an object to ask
// instead of a null pointer.
HttpEconomy::HttpEconomy(HttpTransport transport, std::shared_ptr<HttpSession> session)
    : transport_(std::move(transport)), session_(std::move(session)), config_(std::make_shared<EconomyCatalog>()) {}

engine::Task<void> HttpEconomy::SyncConfiguration() {
    // The decoder holds its own reference to the catalogue, not `this`, so the catalogue is still
    // there when the answer arrives. The new contents are built before the assignment: if the
    // conversion throws, the old catalogue stays.
    auto config = config_;
    return transport_.Call<void>(Area, "Economy.SyncConfiguration", "/v1/economy/configuration", Json::object(),
                                 session_, [config](const Json& j) {
                                     // Checked as the backend checks its file.
                                     *config = CatalogFrom(W::EconomyDefinitionsFrom(j));
                                 });
}

std::optional<InventoryItemDefinition> HttpEconomy::GetInventoryItem(const std::string& id) const {
    return config_->FindItem(id);
}

engine::Task<std::vector<PlayerBalance>> HttpEconomy::GetBalances() {
    return transport_.Call<std::vector<PlayerBalance>>(Area, "Economy.GetBalances", "/v1/economy/balances",
                                                       Json::object(), session_, [](const Json& j) {
                                                           // Keeps the answer's order; an answer without
                                                           // balances gives an empty vector.
                                                           std::vector<PlayerBalance> out;
                                                           for (const auto& b : W::BalancesFrom(j)) {
                                                               out.push_back({b.currencyId, b.balance});
                                                           }
                                                           return out;
                                                       });
}

engine::Task<PlayerBalance> HttpEconomy::SetBalance(std::string currencyId, std::int64_t balance,
                                                    std::optional<std::int64_t> expectedBalance, RequestId requestId) {
    Json body = {{"currencyId", std::move(currencyId)}, {"balance", balance}, {"requestId", RequestIdOrNew(requestId)}};
    // Left out when the caller expects nothing, not sent as null. The test is for presence, not
    // value: an expected balance of 0 is still sent as 0.
    if (expectedBalance) body["expectedBalance"] = *expectedBalance;
    return transport_.Call<PlayerBalance>(Area, "Economy.SetBalance", "/v1/economy/set-balance", std::move(body), session_,
                                          [](const Json& j) {
                                              protocol::CurrencyBalance b = W::BalanceFrom(j);
                                              // The balance returned is the one in the answer, not
                                              // the one passed in.
                                              return PlayerBalance{b.currencyId, b.balance};
                                          });
}

engine::Task<InventoryPage> HttpEconomy::GetInventory(InventoryQuery query) {
    // The limit is always sent, the start position only when the query has one: 20 items with no
    // After gives {"limit":20}.
    Json body = {{"limit", query.ItemsPerFetch}};
    if (query.After) body["after"] = *query.After;
    return transport_.Call<InventoryPage>(Area, "Economy.GetInventory", "/v1/economy/inventory", std::move(body),
                                          session_, [](const Json& j) {
                                              protocol::InventoryPage page = W::InventoryPageFrom(j);
                                              InventoryPage out;
                                              for (const auto& i : page.items) out.Items.push_back({i.instanceId, i.itemId});
                                              // Passed on as it came, so the caller sees the
                                              // server's own word on whether and where the list
                                              // continues.
                                              out.Next = page.next;
                                              return out;
                                          });
}

engine::Task<PlayersInventoryItem> HttpEconomy::AddInventoryItem(std::string itemId,
                                                                 std::optional<std::string> instanceId,
                                                                 RequestId requestId) {
    Json body = {{"itemId", std::move(itemId)}, {"requestId", RequestIdOrNew(requestId)}};
    // Without an id the field is absent from the body. An empty string is still an id here and is
    // sent as "".
    if (instanceId) body["instanceId"] = *instanceId;
    return transport_.Call<PlayersInventoryItem>(Area, "Economy.AddInventoryItem", "/v1/economy/add-inventory-item",
                                                 std::move(body), session_, [](const Json& j) {
                                                     protocol::InventoryInstance i = W::InstanceFrom(j);
                                                     // Both ids come from the answer, so a caller who
                                                     // gave no instance id learns it from the result.
                                                     return PlayersInventoryItem{i.instanceId, i.itemId};
                                                 });
}

engine::Task<void> HttpEconomy::DeleteInventoryItem(std::string instanceId, RequestId requestId) {
    return transport_.Call<void>(Area, "Economy.DeleteInventoryItem", "/v1/economy/delete-inventory-item",
                                 Json{{"instanceId", std::move(instanceId)}, {"requestId", RequestIdOrNew(requestId)}},
                                 session_, [](const Json&) {});
}

engine::Task<MakeVirtualPurchaseResult> HttpEconomy::MakeVirtualPurchase(std::string purchaseId,
                                                                         RequestId requestId) {
    return transport_.Call<MakeVirtualPurchaseResult>(
        Area, "Economy.MakeVirtualPurchase", "/v1/economy/make-virtual-purchase",
        Json{{"purchaseId", std::move(purchaseId)}, {"requestId", RequestIdOrNew(requestId)}}, session_,
        [](const Json& j) {
            // Two different functions share this name: the inner one reads the JSON into the wire
            // type, the outer one converts that to the service's result.
            return PurchaseResultFrom(W::PurchaseResultFrom(j));
        });
}

} // namespace services
