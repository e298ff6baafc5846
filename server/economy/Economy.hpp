#pragma once
// Player wallets and inventories against the economy configuration. Every
// change that touches more than one row runs in one transaction; a balance is
// never negative, and a purchase that cannot pay every cost changes nothing.

#include "server/records/Storage.hpp"
#include "server/economy/EconomyConfig.hpp"
#include "server/economy/EconomyTypes.hpp"
#include "server/time/ServerClock.hpp"

#include <optional>
#include <string>
#include <vector>

namespace server {

class Economy {
public:
    static constexpr int MaxPageSize = 100;

    /// pageSize: instances per inventory page when the caller names none.
    Economy(Storage& storage, const ServerClock& clock, EconomyConfig config, int pageSize);

    const EconomyConfig& Config() const { return config_; }

    /// One balance per configured currency, in configuration order.
    std::vector<CurrencyBalance> GetBalances(std::int64_t player);
    /// Replaces the balance (0 or more); with `expected`, only while the
    /// balance is that value (else Refused with Conflict).
    CurrencyBalance SetBalance(std::int64_t player, const std::string& currencyId, std::int64_t balance,
                               std::optional<std::int64_t> expected = std::nullopt);

    /// after: the last instance id of the previous page; limit 0 means the page size setting.
    InventoryPage GetInventory(std::int64_t player, const std::optional<std::string>& after = std::nullopt,
                               int limit = 0);
    /// Adds one instance. With no instance id a new one is made; a chosen id the
    /// player already holds gets "-2", "-3"... appended, so a grant is never lost.
    /// The returned instance carries the id actually given.
    InventoryInstance AddInventoryItem(std::int64_t player, const std::string& itemId,
                                       const std::optional<std::string>& instanceId = std::nullopt);
    void DeleteInventoryItem(std::int64_t player, const std::string& instanceId);

    /// Takes every cost and grants every reward in one transaction, or refuses
    /// (InsufficientBalance, InsufficientItems) and changes nothing.
    PurchaseResult MakeVirtualPurchase(std::int64_t player, const std::string& purchaseId);

private:
    static std::int64_t Balance(Records& r, std::int64_t player, const CurrencyDefinition& currency);
    InventoryInstance Insert(Records& r, std::int64_t player, const std::string& itemId, const std::string& instanceId);

    Storage& storage_;
    const ServerClock& clock_;
    EconomyConfig config_;
    int pageSize_;
};

} // namespace server
