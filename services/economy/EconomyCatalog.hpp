#pragma once
// The economy's configuration as the game reads it: what the last completed
// sync brought (empty before the first), whichever transport fetched it.

#include "services/economy/EconomyTypes.hpp"

#include <optional>
#include <string>
#include <vector>

namespace services {

struct EconomyCatalog {
    std::vector<CurrencyDefinition> currencies;
    std::vector<InventoryItemDefinition> items;
    std::vector<VirtualPurchaseDefinition> purchases;

    std::optional<InventoryItemDefinition> FindItem(const std::string& id) const {
        for (const auto& item : items) {
            if (item.Id == id) return item;
        }
        return std::nullopt;
    }
};

} // namespace services
