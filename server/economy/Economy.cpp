#include "server/economy/Economy.hpp"

#include "server/BackendError.hpp"
#include "server/crypto/SecureRandom.hpp"
#include "server/util/TextRules.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace server {
namespace {

constexpr std::size_t MaxInstanceIdLength = 50;

} // namespace

Economy::Economy(Database& db, const ServerClock& clock, EconomyConfig config, int pageSize)
    : db_(db), clock_(clock), config_(std::move(config)), pageSize_(std::clamp(pageSize, 1, MaxPageSize)) {}

std::int64_t Economy::Balance(std::int64_t player, const CurrencyDefinition& currency) {
    auto q = db_.Prepare("SELECT balance FROM wallets WHERE player = ? AND currency = ?");
    q->Bind(1, player).Bind(2, currency.id);
    return q->Step() ? q->Int(0) : currency.initial;
}

void Economy::WriteBalance(std::int64_t player, const std::string& currencyId, std::int64_t balance) {
    auto q = db_.Prepare(
        "INSERT INTO wallets (player, currency, balance) VALUES (?, ?, ?) "
        "ON CONFLICT (player, currency) DO UPDATE SET balance = excluded.balance");
    q->Bind(1, player).Bind(2, currencyId).Bind(3, balance).Run();
}

std::vector<CurrencyBalance> Economy::GetBalances(std::int64_t player) {
    std::vector<CurrencyBalance> out;
    for (const CurrencyDefinition& c : config_.Currencies()) {
        out.push_back({c.id, Balance(player, c)});
    }
    return out;
}

CurrencyBalance Economy::SetBalance(std::int64_t player, const std::string& currencyId, std::int64_t balance,
                                    std::optional<std::int64_t> expected) {
    const CurrencyDefinition* currency = config_.FindCurrency(currencyId);
    if (!currency) {
        throw BackendError::Economy(EconomyReason::UnknownCurrency, fmt::format("Unknown currency {0}.", currencyId))
            .LoggedAs("field 'currencyId': names no currency");
    }
    if (balance < 0) {
        throw BackendError::Economy(EconomyReason::BalanceOutOfRange, "A balance cannot be negative.");
    }
    if (expected && Balance(player, *currency) != *expected) {
        throw BackendError::Economy(EconomyReason::Conflict,
                                    fmt::format("The {0} balance has changed since it was read.", currencyId));
    }
    WriteBalance(player, currencyId, balance);
    return {currencyId, balance};
}

InventoryPage Economy::GetInventory(std::int64_t player, const std::optional<std::string>& after, int limit) {
    if (limit < 0 || limit > MaxPageSize) {
        throw BackendError::Economy(EconomyReason::InvalidArgument,
                                    fmt::format("A page holds 1 to {0} instances.", MaxPageSize));
    }
    int pageSize = limit == 0 ? pageSize_ : limit;
    std::int64_t afterSeq = 0;
    if (after) {
        auto q = db_.Prepare("SELECT seq FROM inventory WHERE player = ? AND instance_id = ?");
        q->Bind(1, player).Bind(2, *after);
        if (!q->Step()) {
            throw BackendError::Economy(EconomyReason::InstanceNotFound,
                                        fmt::format("No inventory instance {0} to continue after.", *after))
                .LoggedAs("field 'after': names no instance of the player's");
        }
        afterSeq = q->Int(0);
    }
    InventoryPage page;
    auto q = db_.Prepare(
        "SELECT instance_id, item_id, created_at FROM inventory WHERE player = ? AND seq > ? ORDER BY seq LIMIT ?");
    q->Bind(1, player).Bind(2, afterSeq).Bind(3, pageSize + 1);
    while (q->Step()) {
        page.items.push_back({q->Text(0), q->Text(1), FromMillis(q->Int(2))});
    }
    if (int(page.items.size()) > pageSize) {
        page.items.pop_back();
        page.next = page.items.back().instanceId;
    }
    return page;
}

bool Economy::InstanceExists(std::int64_t player, const std::string& instanceId) {
    auto q = db_.Prepare("SELECT 1 FROM inventory WHERE player = ? AND instance_id = ?");
    q->Bind(1, player).Bind(2, instanceId);
    return q->Step();
}

InventoryInstance Economy::Insert(std::int64_t player, const std::string& itemId, const std::string& instanceId) {
    TimePoint now = clock_.Now();
    auto q = db_.Prepare("INSERT INTO inventory (player, instance_id, item_id, created_at) VALUES (?, ?, ?, ?)");
    q->Bind(1, player).Bind(2, instanceId).Bind(3, itemId).Bind(4, ToMillis(now)).Run();
    return {instanceId, itemId, now};
}

InventoryInstance Economy::AddInventoryItem(std::int64_t player, const std::string& itemId,
                                            const std::optional<std::string>& instanceId) {
    if (!config_.FindItem(itemId)) {
        throw BackendError::Economy(EconomyReason::UnknownItem, fmt::format("Unknown inventory item {0}.", itemId))
            .LoggedAs("field 'itemId': names no inventory item");
    }
    if (instanceId && !TextRules::IsIdentifier(*instanceId, MaxInstanceIdLength)) {
        throw BackendError::Economy(EconomyReason::InvalidArgument,
                                    "An instance id is 1 to 50 letters, digits, '_' or '-'.");
    }
    Transaction tx(db_);
    std::string id = instanceId ? *instanceId : SecureRandom::Alphanumeric(20);
    for (int n = 2; InstanceExists(player, id); ++n) {
        id = instanceId ? fmt::format("{0}-{1}", *instanceId, n) : SecureRandom::Alphanumeric(20);
    }
    InventoryInstance instance = Insert(player, itemId, id);
    tx.Commit();
    return instance;
}

void Economy::DeleteInventoryItem(std::int64_t player, const std::string& instanceId) {
    auto q = db_.Prepare("DELETE FROM inventory WHERE player = ? AND instance_id = ?");
    q->Bind(1, player).Bind(2, instanceId).Run();
    if (db_.Changes() == 0) {
        throw BackendError::Economy(EconomyReason::InstanceNotFound,
                                    fmt::format("The player holds no inventory instance {0}.", instanceId))
            .LoggedAs("field 'instanceId': names no instance of the player's");
    }
}

PurchaseResult Economy::MakeVirtualPurchase(std::int64_t player, const std::string& purchaseId) {
    const VirtualPurchaseDefinition* purchase = config_.FindPurchase(purchaseId);
    if (!purchase) {
        throw BackendError::Economy(EconomyReason::UnknownPurchase,
                                    fmt::format("Unknown virtual purchase {0}.", purchaseId))
            .LoggedAs("field 'purchaseId': names no virtual purchase");
    }
    PurchaseResult result;
    Transaction tx(db_);
    // Costs in order, each checked against what the earlier ones left.
    for (const ResourceAmount& cost : purchase->costs) {
        if (const CurrencyDefinition* currency = config_.FindCurrency(cost.id)) {
            std::int64_t balance = Balance(player, *currency);
            if (balance < cost.amount) {
                throw BackendError::Economy(
                    EconomyReason::InsufficientBalance,
                    fmt::format("Not enough {0}: {1} needed, {2} held.", cost.id, cost.amount, balance));
            }
            WriteBalance(player, cost.id, balance - cost.amount);
            result.currencyCosts.push_back({cost.id, cost.amount, {}});
            continue;
        }
        ResourceChange taken{cost.id, cost.amount, {}};
        {
            auto q = db_.Prepare(
                "SELECT instance_id FROM inventory WHERE player = ? AND item_id = ? ORDER BY seq LIMIT ?");
            q->Bind(1, player).Bind(2, cost.id).Bind(3, cost.amount);
            while (q->Step()) {
                taken.instanceIds.push_back(q->Text(0));
            }
        }
        if (std::int64_t(taken.instanceIds.size()) < cost.amount) {
            throw BackendError::Economy(EconomyReason::InsufficientItems,
                                        fmt::format("Not enough {0}: {1} needed, {2} held.", cost.id, cost.amount,
                                                    taken.instanceIds.size()));
        }
        for (const std::string& id : taken.instanceIds) {
            auto q = db_.Prepare("DELETE FROM inventory WHERE player = ? AND instance_id = ?");
            q->Bind(1, player).Bind(2, id).Run();
        }
        result.inventoryCosts.push_back(std::move(taken));
    }
    for (const ResourceAmount& reward : purchase->rewards) {
        if (const CurrencyDefinition* currency = config_.FindCurrency(reward.id)) {
            std::int64_t balance = Balance(player, *currency);
            if (balance > std::numeric_limits<std::int64_t>::max() - reward.amount) {
                throw BackendError::Economy(EconomyReason::BalanceOutOfRange,
                                            fmt::format("The {0} balance would overflow.", reward.id));
            }
            WriteBalance(player, reward.id, balance + reward.amount);
            result.currencyRewards.push_back({reward.id, reward.amount, {}});
            continue;
        }
        ResourceChange granted{reward.id, reward.amount, {}};
        for (std::int64_t i = 0; i < reward.amount; ++i) {
            std::string id = SecureRandom::Alphanumeric(20);
            while (InstanceExists(player, id)) {
                id = SecureRandom::Alphanumeric(20);
            }
            granted.instanceIds.push_back(Insert(player, reward.id, id).instanceId);
        }
        result.inventoryRewards.push_back(std::move(granted));
    }
    tx.Commit();
    return result;
}

} // namespace server
