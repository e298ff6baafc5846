/*
 * Applies the economy's rules to the balances and items a player holds: definitions come from the
 * config, holdings from the Records handed to a Read or Write callback. Checks that need just the
 * arguments or the config run before storage is entered, and checks against holdings run inside
 * the callback. Where a write depends on something read, the player is locked before the read. A
 * refusal is thrown as a BackendError with an economy reason.
 */
#include "server/economy/Economy.hpp"

#include "server/BackendError.hpp"
#include "server/crypto/SecureRandom.hpp"
#include "server/util/TextRules.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace server {
namespace {

// The error text in AddInventoryItem spells this number out, so the two change together. It limits
// the id a caller asks for, before any suffix is added.
constexpr std::size_t MaxInstanceIdLength = 50;

} // namespace

Economy::Economy(Storage& storage, const ServerClock& clock, EconomyConfig config, int pageSize)
    : storage_(storage), clock_(clock), config_(std::move(config)), pageSize_(std::clamp(pageSize, 1, MaxPageSize)) {}

// A player without a stored balance has the currency's initial one, and reading it stores nothing.
// With an initial balance of 100, no row gives 100 while a stored 0 gives 0. Changing the initial
// amount in the config therefore changes what players without a row hold.
std::int64_t Economy::Balance(Records& r, std::int64_t player, const CurrencyDefinition& currency) {
    return r.Balance(player, currency.id).value_or(currency.initial);
}

std::vector<CurrencyBalance> Economy::GetBalances(std::int64_t player) {
    return storage_.Read([&](Records& r) {
        std::vector<CurrencyBalance> out;
        for (const CurrencyDefinition& c : config_.Currencies()) out.push_back({c.id, Balance(r, player, c)});
        return out;
    });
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
    storage_.Write([&](Records& r) {
        // With an expected value this is a compare-and-set: the lock comes before the read so that
        // the balance cannot change between the check and the write. The comparison goes through
        // Balance, so a player with no row matches the currency's initial amount. Without an
        // expected value the balance is simply overwritten.
        if (expected) {
            r.LockPlayer(player);
            if (Balance(r, player, *currency) != *expected) {
                throw BackendError::Economy(EconomyReason::Conflict,
                                            fmt::format("The {0} balance has changed since it was read.", currencyId));
            }
        }
        r.PutBalance(player, currencyId, balance);
    });
    return {currencyId, balance};
}

InventoryPage Economy::GetInventory(std::int64_t player, const std::optional<std::string>& after, int limit) {
    if (limit < 0 || limit > MaxPageSize) {
        throw BackendError::Economy(EconomyReason::InvalidArgument,
                                    fmt::format("A page holds 1 to {0} instances.", MaxPageSize));
    }
    // A limit of 0 asks for the configured page size, which the constructor clamps to at least 1.
    // A page size is therefore never 0 below.
    const int pageSize = limit == 0 ? pageSize_ : limit;
    return storage_.Read([&](Records& r) {
        std::int64_t afterPosition = 0;
        if (after) {
            // The cursor is an instance id, turned into its position in the player's list. An
            // instance deleted between two pages can no longer be continued from, and the call is
            // refused.
            std::optional<std::int64_t> position = r.InstancePosition(player, *after);
            if (!position) {
                throw BackendError::Economy(EconomyReason::InstanceNotFound,
                                            fmt::format("No inventory instance {0} to continue after.", *after))
                    .LoggedAs("field 'after': names no instance of the player's");
            }
            afterPosition = *position;
        }
        InventoryPage page;
        // One instance more than the page holds is requested, just to learn whether another page
        // follows.
        for (InstanceRecord& found : r.InstancesAfter(player, afterPosition, pageSize + 1)) {
            page.items.push_back({std::move(found.instanceId), std::move(found.itemId), found.createdAt});
        }
        // With a page size of 20, 21 found instances mean the last is dropped and the 20th becomes
        // the cursor; exactly 20 leave next unset. The size of at least 1 guarantees that an item
        // remains after the drop.
        if (int(page.items.size()) > pageSize) {
            page.items.pop_back();
            page.next = page.items.back().instanceId;
        }
        return page;
    });
}

// Callers make sure that the id is free and hold the player's lock. The time is read once, so the
// stored record and the returned instance agree.
InventoryInstance Economy::Insert(Records& r, std::int64_t player, const std::string& itemId,
                                  const std::string& instanceId) {
    InventoryInstance instance{instanceId, itemId, clock_.Now()};
    r.AddInstance(player, InstanceRecord{instance.instanceId, instance.itemId, instance.createdAt});
    return instance;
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
    return storage_.Write([&](Records& r) {
        // Taken before the search for a free id, so that no other write can claim the id between
        // the check and the insert.
        r.LockPlayer(player);
        std::string id = instanceId ? *instanceId : SecureRandom::Alphanumeric(20);
        // A requested id that is taken gets a number, added to the original each time: with sword
        // and sword-2 present, the new one is sword-3. Without a requested id a new random one is
        // drawn instead.
        for (int n = 2; r.InstancePosition(player, id); ++n) {
            id = instanceId ? fmt::format("{0}-{1}", *instanceId, n) : SecureRandom::Alphanumeric(20);
        }
        return Insert(r, player, itemId, id);
    });
}

void Economy::DeleteInventoryItem(std::int64_t player, const std::string& instanceId) {
    const bool deleted = storage_.Write([&](Records& r) { return r.DeleteInstance(player, instanceId); });
    // The result is checked after the write has ended; a delete that found nothing leaves nothing
    // to undo.
    if (!deleted) {
        throw BackendError::Economy(EconomyReason::InstanceNotFound,
                                    fmt::format("The player holds no inventory instance {0}.", instanceId))
            .LoggedAs("field 'instanceId': names no instance of the player's");
    }
}

// Takes all costs before granting rewards, so a reward cannot pay for its own purchase. A check
// can fail after earlier costs were already written, so leaving the player unchanged depends on
// Write discarding the changes of a callback that throws.
PurchaseResult Economy::MakeVirtualPurchase(std::int64_t player, const std::string& purchaseId) {
    const VirtualPurchaseDefinition* purchase = config_.FindPurchase(purchaseId);
    if (!purchase) {
        throw BackendError::Economy(EconomyReason::UnknownPurchase,
                                    fmt::format("Unknown virtual purchase {0}.", purchaseId))
            .LoggedAs("field 'purchaseId': names no virtual purchase");
    }
    return storage_.Write([&](Records& r) {
        // Every balance read here stays as read until the transaction ends.
        r.LockPlayer(player);
        PurchaseResult result;
        // Costs in order, each checked against what the earlier ones left.
        for (const ResourceAmount& cost : purchase->costs) {
            // An id is looked up as a currency first, and anything else is treated as an inventory
            // item.
            if (const CurrencyDefinition* currency = config_.FindCurrency(cost.id)) {
                // Read again for each cost, so repeated currencies add up: with 100 held and two
                // costs of 60, the second finds 40 and is refused.
                std::int64_t balance = Balance(r, player, *currency);
                if (balance < cost.amount) {
                    throw BackendError::Economy(
                        EconomyReason::InsufficientBalance,
                        fmt::format("Not enough {0}: {1} needed, {2} held.", cost.id, cost.amount, balance));
                }
                r.PutBalance(player, cost.id, balance - cost.amount);
                result.currencyCosts.push_back({cost.id, cost.amount, {}});
                continue;
            }
            ResourceChange taken{cost.id, cost.amount, r.OldestInstances(player, cost.id, cost.amount)};
            // The list is shorter than the amount asked for exactly when the player holds too few,
            // so its size is also the number held in the message.
            if (std::int64_t(taken.instanceIds.size()) < cost.amount) {
                throw BackendError::Economy(EconomyReason::InsufficientItems,
                                            fmt::format("Not enough {0}: {1} needed, {2} held.", cost.id, cost.amount,
                                                        taken.instanceIds.size()));
            }
            // Deleted before the next cost is looked at, so a later cost of the same item cannot
            // count these instances again.
            for (const std::string& id : taken.instanceIds) r.DeleteInstance(player, id);
            result.inventoryCosts.push_back(std::move(taken));
        }
        for (const ResourceAmount& reward : purchase->rewards) {
            if (const CurrencyDefinition* currency = config_.FindCurrency(reward.id)) {
                std::int64_t balance = Balance(r, player, *currency);
                // The limit is compared by subtraction because adding first could itself overflow,
                // which is undefined for signed integers. For a reward of 10, a balance of the
                // maximum minus 5 is above the maximum minus 10 and is refused. This relies on
                // reward amounts not being negative.
                if (balance > std::numeric_limits<std::int64_t>::max() - reward.amount) {
                    throw BackendError::Economy(EconomyReason::BalanceOutOfRange,
                                                fmt::format("The {0} balance would overflow.", reward.id));
                }
                r.PutBalance(player, reward.id, balance + reward.amount);
                result.currencyRewards.push_back({reward.id, reward.amount, {}});
                continue;
            }
            ResourceChange granted{reward.id, reward.amount, {}};
            // An item reward of 3 becomes three separate instances, each with its own random id
            // checked against those the player holds, including the ones just granted.
            for (std::int64_t i = 0; i < reward.amount; ++i) {
                std::string id = SecureRandom::Alphanumeric(20);
                while (r.InstancePosition(player, id)) id = SecureRandom::Alphanumeric(20);
                granted.instanceIds.push_back(Insert(r, player, reward.id, id).instanceId);
            }
            result.inventoryRewards.push_back(std::move(granted));
        }
        return result;
    });
}

} // namespace server
