#pragma once
// The economy's configuration in the form of the file the backend reads, which
// is also the form daylilyd sends it in:
//   {"currencies": [{"id": "COIN", "name": "Coin", "initial": 0}],
//    "inventoryItems": [{"id": "SKIN_3_RED_FROG", "name": "Skin 3 Red Frog",
//                        "customData": {"iconSpritesheet": "...", "availability": "", "rarity": "common"}}],
//    "virtualPurchases": [{"id": "BUY_X", "name": "...", "costs": [{"id": "COIN", "amount": 100}],
//                          "rewards": [{"id": "SKIN_3_RED_FROG", "amount": 1}]}]}
// Currency and item ids share one name space, so a cost or reward id names
// exactly one of them. Parse checks all of it: the backend its file, a client
// the configuration the server sent.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace protocol {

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

class EconomyDefinitions {
public:
    static constexpr std::int64_t MaxItemAmount = 1000;

    /// Throws std::runtime_error naming `sourceName` and the fault.
    static EconomyDefinitions Parse(const nlohmann::json& doc, const std::string& sourceName);
    /// The form Parse reads.
    nlohmann::json ToJson() const;

    const std::vector<CurrencyDefinition>& Currencies() const { return currencies_; }
    const std::vector<InventoryItemDefinition>& Items() const { return items_; }
    const std::vector<VirtualPurchaseDefinition>& Purchases() const { return purchases_; }
    const CurrencyDefinition* FindCurrency(std::string_view id) const;
    const InventoryItemDefinition* FindItem(std::string_view id) const;
    const VirtualPurchaseDefinition* FindPurchase(std::string_view id) const;

private:
    std::vector<CurrencyDefinition> currencies_;
    std::vector<InventoryItemDefinition> items_;
    std::vector<VirtualPurchaseDefinition> purchases_;
};

} // namespace protocol
