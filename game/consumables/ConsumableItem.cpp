/*
 * Keeps a consumable's local count in step with the economy service through fetching, buying,
 * granting and using. StartUp waits for sign-in, then reads the count and the price; HandleBuy
 * leads through the store's confirmation to Buy. The subclass stores the number behind Count and
 * SetCount, and the After hooks let it redraw once a step is done. Buy and Use change the count
 * after the service has answered, while Give raises it as soon as the grant is booked. Two flags,
 * released by Hold, keep a second purchase or use from starting while one is running.
 */
#include "game/consumables/ConsumableItem.hpp"

#include "engine/core/Find.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Waits.hpp"
#include "game/account/AuthenticationManager.hpp"
#include "game/consumables/PurchaseConfirmation.hpp"
#include "game/profile/BookingQueue.hpp"
#include "game/profile/GrantBooking.hpp"
#include "game/profile/InventoryManager.hpp"
#include "game/profile/InventoryReader.hpp"
#include "services/Services.hpp"
#include "services/economy/EconomyException.hpp"

#include <exception>

namespace game {

namespace {

using engine::Log;

// Economy failures are named by their reason code, which says more in a log than the general text;
// other exceptions give their own message.
std::string Reason(const std::exception& e) {
    if (const auto* economy = dynamic_cast<const services::EconomyException*>(&e)) {
        return std::string(services::ToString(economy->Reason()));
    }
    return e.what();
}

// Clears the flag on every way out of the coroutine, early co_return and exception included. The
// caller sets the flag first; without this guard a failed purchase would block all later ones.
struct Hold {
    bool& flag;
    ~Hold() { flag = false; }
};

} // namespace

// Sign-in comes first because the inventory belongs to the signed-in player. Both fetches catch
// their own failures, so the hooks run even when a fetch failed and must cope with an old count or
// price.
engine::Task<void> ConsumableItem::StartUp() {
    if (!AuthenticationManager::Instance()) {
        co_await engine::WaitUntil([] { return AuthenticationManager::Instance() != nullptr; });
    }
    co_await AuthenticationManager::Instance()->WaitUntilSignedIn();
    co_await FetchCount();
    AfterCountFetch();
    co_await FetchPrice();
    AfterPriceFetch();
}

engine::Task<void> ConsumableItem::FetchCount() {
    try {
        // Every page: an instance on a later page is held as much as one on the first.
        std::vector<services::PlayersInventoryItem> held = co_await InventoryReader::ReadAll();
        int count = 0;
        // The comparison adds 1 or 0: three instances of which two carry this item's id give 2.
        // SetCount comes after the whole read, so a failure halfway leaves the old count.
        for (const services::PlayersInventoryItem& item : held) count += item.InventoryItemId == texts_.itemId;
        SetCount(count);
        Log::Info("Fetched " + std::to_string(count) + " " + texts_.logName + " item(s) from inventory.");
    } catch (const std::exception& e) {
        Log::Error(std::string("Failed to fetch ") + texts_.logName + " items: " + Reason(e));
    }
}

engine::Task<void> ConsumableItem::FetchPrice() {
    // This fallback reaches the log only; without a matching purchase the store's text keeps what
    // it showed.
    std::string price = "Not available";
    try {
        services::EconomyService& economy = services::Services::Suite().Economy();
        co_await economy.SyncConfiguration();
        // The price of the purchase the buy button makes, not of any other
        // purchase that happens to reward the item too.
        for (const services::VirtualPurchaseDefinition& purchase : economy.GetVirtualPurchases()) {
            // A purchase without costs is passed over, since front() on an empty list is
            // undefined.
            if (purchase.Id != texts_.purchaseId || purchase.Costs.empty()) continue;
            price = std::to_string(purchase.Costs.front().Amount);
            if (engine::Text* text = priceInStoreUI.Get()) text->text = price;
            break;
        }
        Log::Info(std::string("Fetched price for ") + texts_.itemId + ": " + price);
    } catch (const std::exception& e) {
        Log::Error(std::string("Error fetching price for ") + texts_.itemId + ": " + e.what());
    }
}

void ConsumableItem::HandleBuy() {
    // The store may be hidden behind another screen: every loaded object counts.
    PurchaseConfirmation* store = engine::FindObjectOfType<PurchaseConfirmation>(true);
    if (!store) {
        Log::Warning("The scene has no store to confirm the purchase of " + std::string(texts_.itemId) + ".");
        return;
    }
    // The player may confirm after the item is gone, so the callback holds a Ref and tests it
    // instead of capturing this.
    engine::Ref<ConsumableItem> self(this);
    store->ShowPurchaseConfirmation(texts_.purchaseId, texts_.confirmName, [self] {
        if (self) engine::FireAndForget(self->Buy(), "Buying a consumable item");
    });
}

engine::Task<void> ConsumableItem::Buy() {
    if (purchaseInProgress_) {
        Log::Warning(std::string("A purchase of ") + texts_.itemId + " is already on its way.");
        co_return;
    }
    // No wait lies between the test above and this line, so a second click cannot slip in between.
    purchaseInProgress_ = true;
    Hold hold{purchaseInProgress_};
    Log::Info(std::string("Attempting to purchase ") + texts_.itemId + " using virtual purchase ID: " +
              texts_.purchaseId);
    // The service decides on the balance it holds: the booked changes get there first.
    std::vector<std::string> currencies{"currency:COIN", "currency:RUBY"};
    engine::Task<std::shared_ptr<BookingQueue::Hold>> settling = BookingQueue::Settle(std::move(currencies));
    // Kept in a local until the coroutine ends, so the hold spans both the purchase and the wallet
    // changes below.
    const std::shared_ptr<BookingQueue::Hold> balancesHeld = co_await settling;
    services::MakeVirtualPurchaseResult result;
    try {
        result = co_await services::Services::Suite().Economy().MakeVirtualPurchase(texts_.purchaseId);
    } catch (const std::exception& e) {
        Log::Error("Purchase failed: {0}", Reason(e));
        // Nothing local has changed yet, so a refused purchase needs no undoing.
        co_return;
    }
    InventoryManager* hub = invManager.Get();
    for (const services::ResourceExchange& cost : result.CurrencyCosts) {
        Log::Info("Currency Cost: {0} of {1}", cost.Amount, cost.Id);
        // The service has charged it; the local total follows at once.
        if (hub) hub->GetWallet().TakeChargedCost(cost.Id, cost.Amount);
    }
    for (const services::ResourceExchange& cost : result.InventoryCosts) {
        Log::Info("Inventory Cost: {0} of {1}", cost.Amount, cost.Id);
    }
    for (const services::ResourceExchange& reward : result.InventoryRewards) {
        Log::Info("Rewarded: {0} of {1}", reward.Amount, reward.Id);
        if (reward.Id == texts_.itemId) {
            // Adds the amount the service reports: 2 held and a reward of 3 make 5. Rewards of
            // other items are only logged here.
            SetCount(Count() + static_cast<int>(reward.Amount));
            AfterRewardCounted();
        }
    }
    Log::Info(std::string("Total ") + texts_.logName + " items held: " + std::to_string(Count()));
    AfterPurchase();
}

engine::Task<void> ConsumableItem::Give(std::string requestId) {
    auto grant = std::make_unique<GrantBooking>(texts_.itemId, std::string(texts_.itemId),
                                                "New {0} add to players inventory with ID {1}", std::move(requestId));
    // Booked before the count changes: if booking fails, the exception leaves the count as it was.
    if (!BookingQueue::Ensure().Add(std::move(grant))) {
        throw std::runtime_error(std::string("The grant of ") + texts_.itemId + " could not be kept on this device.");
    }
    SetCount(Count() + 1);
    AfterGrant();
    co_return;
}

engine::Task<bool> ConsumableItem::Use() {
    if (useInProgress_) {
        Log::Warning(std::string("A use of ") + texts_.itemId + " is already on its way.");
        co_return false;
    }
    if (Count() <= 0) {
        Log::Warning(std::string("No ") + texts_.logName + " items available to use.");
        co_return false;
    }
    if (!ReadyToUse()) co_return false;
    useInProgress_ = true;
    Hold hold{useInProgress_};
    try {
        // The local count cannot say which instance to delete, so the inventory is read afresh for
        // an instance id.
        std::vector<services::PlayersInventoryItem> held = co_await InventoryReader::ReadAll();
        // Points into held, so the deletion has to stay within this block, where held is alive.
        const services::PlayersInventoryItem* instance = nullptr;
        for (const services::PlayersInventoryItem& item : held) {
            if (item.InventoryItemId == texts_.itemId) {
                instance = &item;
                break;
            }
        }
        // Possible even with a positive count, since Give raises the count before its booked grant
        // reaches the service.
        if (!instance) {
            Log::Warning(std::string("No ") + texts_.logName + " item instance found to use.");
            co_return false;
        }
        co_await services::Services::Suite().Economy().DeleteInventoryItem(instance->PlayersInventoryItemId);
    } catch (const std::exception& e) {
        Log::Error(std::string("Failed to use ") + texts_.logName + " item: " + Reason(e));
        co_return false;
    }
    // Count() is read anew rather than remembered from before the waits, because a grant may have
    // raised it meanwhile.
    SetCount(Count() - 1);
    Log::Info(std::string("Used one ") + texts_.logName + " item. Remaining: " + std::to_string(Count()));
    co_return true;
}

} // namespace game
