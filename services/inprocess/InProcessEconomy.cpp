#include "services/inprocess/InProcessEconomy.hpp"

namespace services {
namespace {

constexpr auto Area = server::ServiceArea::Economy;

std::vector<ResourceExchange> Convert(const std::vector<server::ResourceChange>& changes) {
    std::vector<ResourceExchange> out;
    for (const auto& c : changes) out.push_back({c.id, c.amount, c.instanceIds});
    return out;
}

PurchaseItemQuantity Convert(const server::EconomyConfig& config, const server::ResourceAmount& amount) {
    ResourceKind kind = config.FindCurrency(amount.id) ? ResourceKind::Currency : ResourceKind::InventoryItem;
    return {amount.id, kind, amount.amount};
}

} // namespace

InProcessEconomy::InProcessEconomy(InProcessTransport transport, std::shared_ptr<InProcessSession> session)
    : transport_(std::move(transport)), session_(std::move(session)), config_(std::make_shared<Snapshot>()) {}

engine::Task<void> InProcessEconomy::SyncConfiguration() {
    auto session = session_;
    const InProcessSession::Binding bound = session_->Bind();
    auto config = config_;
    return transport_.Call<void>(Area, "Economy.SyncConfiguration", [session, bound, config](server::Backend& backend) {
        const server::EconomyConfig& source = backend.GetEconomyConfiguration(session->TokenFor(bound, backend));
        Snapshot fresh;
        for (const auto& c : source.Currencies()) fresh.currencies.push_back({c.id, c.name});
        for (const auto& i : source.Items()) fresh.items.push_back({i.id, i.name, i.customData});
        for (const auto& p : source.Purchases()) {
            VirtualPurchaseDefinition def{p.id, p.name, {}, {}};
            for (const auto& cost : p.costs) def.Costs.push_back(Convert(source, cost));
            for (const auto& reward : p.rewards) def.Rewards.push_back(Convert(source, reward));
            fresh.purchases.push_back(std::move(def));
        }
        *config = std::move(fresh);
    });
}

std::optional<InventoryItemDefinition> InProcessEconomy::GetInventoryItem(const std::string& id) const {
    for (const auto& item : config_->items) {
        if (item.Id == id) return item;
    }
    return std::nullopt;
}

engine::Task<std::vector<PlayerBalance>> InProcessEconomy::GetBalances() {
    auto session = session_;
    const InProcessSession::Binding bound = session_->Bind();
    return transport_.Call<std::vector<PlayerBalance>>(Area, "Economy.GetBalances", [session, bound](server::Backend& backend) {
        std::vector<PlayerBalance> out;
        for (const auto& b : backend.GetBalances(session->TokenFor(bound, backend))) out.push_back({b.currencyId, b.balance});
        return out;
    });
}

engine::Task<PlayerBalance> InProcessEconomy::SetBalance(std::string currencyId, std::int64_t balance) {
    auto session = session_;
    const InProcessSession::Binding bound = session_->Bind();
    return transport_.Call<PlayerBalance>(Area, "Economy.SetBalance",
                                          [session, bound, currencyId, balance](server::Backend& backend) {
                                              server::CurrencyBalance b =
                                                  backend.SetBalance(session->TokenFor(bound, backend), currencyId, balance);
                                              return PlayerBalance{b.currencyId, b.balance};
                                          });
}

engine::Task<InventoryPage> InProcessEconomy::GetInventory(InventoryQuery query) {
    auto session = session_;
    const InProcessSession::Binding bound = session_->Bind();
    return transport_.Call<InventoryPage>(Area, "Economy.GetInventory", [session, bound, query](server::Backend& backend) {
        server::InventoryPage page = backend.GetInventory(session->TokenFor(bound, backend), query.After, query.ItemsPerFetch);
        InventoryPage out;
        for (const auto& i : page.items) out.Items.push_back({i.instanceId, i.itemId});
        out.Next = page.next;
        return out;
    });
}

engine::Task<PlayersInventoryItem> InProcessEconomy::AddInventoryItem(std::string itemId,
                                                                      std::optional<std::string> instanceId) {
    auto session = session_;
    const InProcessSession::Binding bound = session_->Bind();
    return transport_.Call<PlayersInventoryItem>(
        Area, "Economy.AddInventoryItem", [session, bound, itemId, instanceId](server::Backend& backend) {
            server::InventoryInstance i = backend.AddInventoryItem(session->TokenFor(bound, backend), itemId, instanceId);
            return PlayersInventoryItem{i.instanceId, i.itemId};
        });
}

engine::Task<void> InProcessEconomy::DeleteInventoryItem(std::string instanceId) {
    auto session = session_;
    const InProcessSession::Binding bound = session_->Bind();
    return transport_.Call<void>(Area, "Economy.DeleteInventoryItem", [session, bound, instanceId](server::Backend& backend) {
        backend.DeleteInventoryItem(session->TokenFor(bound, backend), instanceId);
    });
}

engine::Task<MakeVirtualPurchaseResult> InProcessEconomy::MakeVirtualPurchase(std::string purchaseId) {
    auto session = session_;
    const InProcessSession::Binding bound = session_->Bind();
    return transport_.Call<MakeVirtualPurchaseResult>(
        Area, "Economy.MakeVirtualPurchase", [session, bound, purchaseId](server::Backend& backend) {
            server::PurchaseResult r = backend.MakeVirtualPurchase(session->TokenFor(bound, backend), purchaseId);
            return MakeVirtualPurchaseResult{Convert(r.currencyCosts), Convert(r.inventoryCosts),
                                             Convert(r.currencyRewards), Convert(r.inventoryRewards)};
        });
}

} // namespace services
