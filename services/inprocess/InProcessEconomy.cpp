/*
 * Runs the player's economy calls against the backend and converts the answers into the services'
 * types. Each call binds the session first and fetches its token inside the callback, and calls
 * that change something also fix a request id beforehand. SyncConfiguration fills a catalog that
 * the configuration getters then read without a backend call, so it has to complete before they
 * return anything.
 */
#include "services/inprocess/InProcessEconomy.hpp"

#include "services/inprocess/EconomyConversions.hpp"

namespace services {
namespace {

constexpr auto Area = server::ServiceArea::Economy;

} // namespace

// The catalog exists from the start, so the getters can read it before the first sync and find it
// empty.
InProcessEconomy::InProcessEconomy(InProcessTransport transport, std::shared_ptr<InProcessSession> session)
    : transport_(std::move(transport)), session_(std::move(session)), config_(std::make_shared<EconomyCatalog>()) {}

engine::Task<void> InProcessEconomy::SyncConfiguration() {
    auto session = session_;
    const InProcessSession::Binding bound = session_->Bind();
    // The callback gets its own reference to the catalog, so it can write the result even if this
    // object is gone by then.
    auto config = config_;
    // The new catalog is complete before it is assigned. If the backend call or the conversion
    // throws, the previous one stays in place.
    return transport_.Call<void>(Area, "Economy.SyncConfiguration", [session, bound, config](server::Backend& backend) {
        *config = CatalogFrom(backend.GetEconomyConfiguration(session->TokenFor(bound, backend)));
    });
}

// Answers from the last synced catalog, so an item added to the backend since then is not found
// until the next sync.
std::optional<InventoryItemDefinition> InProcessEconomy::GetInventoryItem(const std::string& id) const {
    return config_->FindItem(id);
}

engine::Task<std::vector<PlayerBalance>> InProcessEconomy::GetBalances() {
    auto session = session_;
    const InProcessSession::Binding bound = session_->Bind();
    return transport_.Call<std::vector<PlayerBalance>>(Area, "Economy.GetBalances", [session, bound](server::Backend& backend) {
        std::vector<PlayerBalance> out;
        // The token is fetched once, as the range expression is evaluated a single time before the
        // loop.
        for (const auto& b : backend.GetBalances(session->TokenFor(bound, backend))) out.push_back({b.currencyId, b.balance});
        return out;
    });
}

// Sets an absolute amount, not a difference. The expected balance is passed on as given, and an
// empty one reaches the backend as empty.
engine::Task<PlayerBalance> InProcessEconomy::SetBalance(std::string currencyId, std::int64_t balance,
                                                         std::optional<std::int64_t> expectedBalance,
                                                         RequestId requestId) {
    auto session = session_;
    const InProcessSession::Binding bound = session_->Bind();
    const RequestId id = RequestIdOrNew(requestId);
    return transport_.Call<PlayerBalance>(Area, "Economy.SetBalance",
                                          [session, bound, currencyId, balance, expectedBalance, id](server::Backend& backend) {
                                              // The answer is built from what the backend reports,
                                              // not from the requested amount.
                                              server::CurrencyBalance b = backend.SetBalance(
                                                  session->TokenFor(bound, backend), currencyId, balance, expectedBalance, id);
                                              return PlayerBalance{b.currencyId, b.balance};
                                          });
}

// Fetches one page only. To read on, the caller puts the Next of one page into the After of the
// following query.
engine::Task<InventoryPage> InProcessEconomy::GetInventory(InventoryQuery query) {
    auto session = session_;
    const InProcessSession::Binding bound = session_->Bind();
    return transport_.Call<InventoryPage>(Area, "Economy.GetInventory", [session, bound, query](server::Backend& backend) {
        server::InventoryPage page = backend.GetInventory(session->TokenFor(bound, backend), query.After, query.ItemsPerFetch);
        InventoryPage out;
        // Only the instance id and the item id are carried over into the services' type.
        for (const auto& i : page.items) out.Items.push_back({i.instanceId, i.itemId});
        out.Next = page.next;
        return out;
    });
}

// The instance id is optional and passed on unchanged; the id of the resulting instance is taken
// from the backend's answer.
engine::Task<PlayersInventoryItem> InProcessEconomy::AddInventoryItem(std::string itemId,
                                                                      std::optional<std::string> instanceId,
                                                                      RequestId requestId) {
    auto session = session_;
    const InProcessSession::Binding bound = session_->Bind();
    // Fixed here rather than in the callback, so a repeated run cannot turn one addition into two
    // different requests.
    const RequestId id = RequestIdOrNew(requestId);
    return transport_.Call<PlayersInventoryItem>(
        Area, "Economy.AddInventoryItem", [session, bound, itemId, instanceId, id](server::Backend& backend) {
            server::InventoryInstance i =
                backend.AddInventoryItem(session->TokenFor(bound, backend), itemId, instanceId, id);
            return PlayersInventoryItem{i.instanceId, i.itemId};
        });
}

// Takes the id of one owned instance, not the id of the item definition.
engine::Task<void> InProcessEconomy::DeleteInventoryItem(std::string instanceId, RequestId requestId) {
    auto session = session_;
    const InProcessSession::Binding bound = session_->Bind();
    const RequestId id = RequestIdOrNew(requestId);
    return transport_.Call<void>(Area, "Economy.DeleteInventoryItem",
                                 [session, bound, instanceId, id](server::Backend& backend) {
                                     backend.DeleteInventoryItem(session->TokenFor(bound, backend), instanceId, id);
                                 });
}

// Costs and rewards are settled in a single backend call. The result lists what was exchanged, so
// callers need not work it out from the catalog.
engine::Task<MakeVirtualPurchaseResult> InProcessEconomy::MakeVirtualPurchase(std::string purchaseId,
                                                                              RequestId requestId) {
    auto session = session_;
    const InProcessSession::Binding bound = session_->Bind();
    const RequestId id = RequestIdOrNew(requestId);
    return transport_.Call<MakeVirtualPurchaseResult>(
        Area, "Economy.MakeVirtualPurchase", [session, bound, purchaseId, id](server::Backend& backend) {
            return PurchaseResultFrom(backend.MakeVirtualPurchase(session->TokenFor(bound, backend), purchaseId, id));
        });
}

} // namespace services
