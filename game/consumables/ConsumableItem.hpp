#pragma once
// What the two consumable items share: a client-side count of the item's
// instances in the economy inventory (the inventory is the record; the count
// is never stored), the price of the purchase the store's buy button makes,
// the purchase through the store's confirmation, the grant that other rewards
// await, and the use that deletes one instance.
//
// One purchase and one use at a time; a purchase's costs come off the local
// balances from its result; a use first makes sure its effect can follow
// (ReadyToUse), then deletes the instance, and only a deletion that succeeded
// counts as used.

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Task.hpp"
#include "engine/ui/Text.hpp"

#include <string>

namespace game {

class InventoryManager;

/// The lines and ids that tell the two items apart.
struct ConsumableTexts {
    const char* itemId;       // "REPLACE_AD"
    const char* purchaseId;   // "BUY_REPLACE_AD"
    const char* confirmName;  // the name in the confirmation popup
    const char* logName;      // "ReplaceAd" in "Fetched {0} ReplaceAd item(s) from inventory."
};

class ConsumableItem : public engine::Component {
public:
    engine::Ref<InventoryManager> invManager;
    engine::Ref<engine::Text> priceInStoreUI;

    /// The instances held, as last counted.
    virtual int Count() const = 0;

    /// Counts the item's instances in the whole inventory; on a failure the count stays.
    engine::Task<void> FetchCount();
    /// The first cost of the item's own purchase, shown in priceInStoreUI.
    engine::Task<void> FetchPrice();
    /// The store's buy button: the confirmation, whose "yes" buys.
    void HandleBuy();
    /// The purchase itself; the service decides whether the player can pay.
    engine::Task<void> Buy();
    /// Adds one instance named after the item: booked, so it reaches the
    /// economy whatever happens to the scene, once per `requestId` (a reward
    /// booked twice grants once). The count rises at once. A failure to book
    /// reaches the caller.
    engine::Task<void> Give(std::string requestId = {});
    /// Deletes one instance; true when it was deleted (and the count fell).
    engine::Task<bool> Use();

    bool IsPurchaseInProgress() const { return purchaseInProgress_; }
    bool IsUseInProgress() const { return useInProgress_; }

protected:
    explicit ConsumableItem(ConsumableTexts texts) : texts_(texts) {}
    engine::Task<void> StartUp();
    virtual void SetCount(int count) = 0;
    virtual void AfterCountFetch() {}
    virtual void AfterPriceFetch() {}
    virtual void AfterRewardCounted() {}
    virtual void AfterPurchase() {}
    virtual void AfterGrant() {}
    /// Whether a use's effect can follow now; false keeps the item.
    virtual bool ReadyToUse() { return true; }

    ConsumableTexts texts_;

private:
    bool purchaseInProgress_ = false;
    bool useInProgress_ = false;
};

} // namespace game
