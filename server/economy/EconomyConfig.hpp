#pragma once
// The economy's configuration, read from a JSON file in content/:
//   {"currencies": [{"id": "COIN", "name": "Coin", "initial": 0}],
//    "inventoryItems": [{"id": "SKIN_3_RED_FROG", "name": "Skin 3 Red Frog",
//                        "customData": {"iconSpritesheet": "...", "availability": "", "rarity": "common"}}],
//    "virtualPurchases": [{"id": "BUY_X", "name": "...", "costs": [{"id": "COIN", "amount": 100}],
//                          "rewards": [{"id": "SKIN_3_RED_FROG", "amount": 1}]}]}
// Currency and item ids share one name space, so a cost or reward id names
// exactly one of them.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace server {

struct CurrencyDefinition {
    std::string id;
    std::string name;
    /// A new player's balance.
    std::int64_t initial = 0;
};

struct InventoryItemDefinition {
    std::string id;
    std::string name;
    /// A JSON object, or null when the item has no custom data.
    nlohmann::json customData;
};

struct ResourceAmount {
    std::string id;
    std::int64_t amount = 0;
};

struct VirtualPurchaseDefinition {
    std::string id;
    std::string name;
    std::vector<ResourceAmount> costs;
    std::vector<ResourceAmount> rewards;
};

class EconomyConfig {
public:
    static constexpr std::int64_t MaxItemAmount = 1000;

    /// Throws std::runtime_error naming the file and the fault.
    static EconomyConfig Load(const std::filesystem::path& file);
    static EconomyConfig Parse(std::string_view json, const std::string& sourceName);

    const std::vector<CurrencyDefinition>& Currencies() const { return currencies_; }
    const std::vector<InventoryItemDefinition>& Items() const { return items_; }
    const std::vector<VirtualPurchaseDefinition>& Purchases() const { return purchases_; }
    const CurrencyDefinition* FindCurrency(std::string_view id) const;
    const InventoryItemDefinition* FindItem(std::string_view id) const;
    const VirtualPurchaseDefinition* FindPurchase(std::string_view id) const;
    /// A digest of the file's text: changes whenever the configuration does.
    const std::string& Version() const { return version_; }

private:
    std::vector<CurrencyDefinition> currencies_;
    std::vector<InventoryItemDefinition> items_;
    std::vector<VirtualPurchaseDefinition> purchases_;
    std::string version_;
};

} // namespace server
