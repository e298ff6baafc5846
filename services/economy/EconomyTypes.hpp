#pragma once
// Records of the virtual economy: its configuration and a player's holdings.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace services {

struct CurrencyDefinition {
    std::string Id;
    std::string Name;
};

struct InventoryItemDefinition {
    std::string Id;
    std::string Name;
    /// The item's custom data (a JSON object), or null when it has none.
    nlohmann::json CustomData;
};

enum class ResourceKind { Currency, InventoryItem };

/// A cost or reward of a virtual purchase.
struct PurchaseItemQuantity {
    std::string Id;
    ResourceKind Kind = ResourceKind::Currency;
    std::int64_t Amount = 0;
};

struct VirtualPurchaseDefinition {
    std::string Id;
    std::string Name;
    std::vector<PurchaseItemQuantity> Costs;
    std::vector<PurchaseItemQuantity> Rewards;
};

struct PlayerBalance {
    std::string CurrencyId;
    std::int64_t Balance = 0;
};

struct PlayersInventoryItem {
    std::string PlayersInventoryItemId;
    std::string InventoryItemId;
};

struct InventoryQuery {
    /// Continue after this instance (the previous page's Next).
    std::optional<std::string> After;
    /// Instances per page, 1 to 100; 0 for the service's default page size.
    int ItemsPerFetch = 0;
};

struct InventoryPage {
    std::vector<PlayersInventoryItem> Items;
    /// Pass as After for the next page; absent on the last page.
    std::optional<std::string> Next;
};

/// What a purchase took or granted; InstanceIds names the item instances.
struct ResourceExchange {
    std::string Id;
    std::int64_t Amount = 0;
    std::vector<std::string> InstanceIds;
};

struct MakeVirtualPurchaseResult {
    std::vector<ResourceExchange> CurrencyCosts;
    std::vector<ResourceExchange> InventoryCosts;
    std::vector<ResourceExchange> CurrencyRewards;
    std::vector<ResourceExchange> InventoryRewards;
};

} // namespace services
