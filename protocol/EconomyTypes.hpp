#pragma once
// Records of the economy service, as the backend answers them and the wire carries them.

#include "protocol/TimeTypes.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace protocol {

struct CurrencyBalance {
    std::string currencyId;
    std::int64_t balance = 0;
};

struct InventoryInstance {
    std::string instanceId;
    std::string itemId;
    TimePoint createdAt{};
};

struct InventoryPage {
    /// Oldest first.
    std::vector<InventoryInstance> items;
    /// Pass as `after` to read the next page; absent on the last page.
    std::optional<std::string> next;
};

/// A currency or an item moved by a purchase; instanceIds names the item
/// instances taken or granted.
struct ResourceChange {
    std::string id;
    std::int64_t amount = 0;
    std::vector<std::string> instanceIds;
};

struct PurchaseResult {
    std::vector<ResourceChange> currencyCosts;
    std::vector<ResourceChange> inventoryCosts;
    std::vector<ResourceChange> currencyRewards;
    std::vector<ResourceChange> inventoryRewards;
};

} // namespace protocol
