#pragma once
// The ad-skipper: an economy item ("REPLACE_AD", bought through
// "BUY_REPLACE_AD") that pays for the death screen's ad revive instead of a
// watched ad. The revive follows only once the item's deletion has succeeded,
// so one item never revives twice.

#include "engine/content/RegisteredTypeName.hpp"
#include "game/consumables/ConsumableItem.hpp"
#include "game/run/AdReviveSubstitute.hpp"

namespace game {

class GameOverScript;

class ReplaceAdItem : public ConsumableItem, public AdReviveSubstitute {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    ReplaceAdItem();

    int AmountOfReplaceAdItemsHeld = 0;
    /// The death screen offers the ad-skipper revive (count above 0).
    bool isReviveWithoutAdItemInUse = false;
    engine::Ref<GameOverScript> gameOverManager;
    /// "OWNED: " and the count.
    engine::Ref<engine::Text> amountAvailableInStore;

    int Count() const override { return AmountOfReplaceAdItemsHeld; }

    engine::Task<void> FetchReplaceAdItemsFromInventory() { return FetchCount(); }
    engine::Task<void> FetchReplaceAdItemPrice() { return FetchPrice(); }
    void HandleBuyReplaceAdItem() { HandleBuy(); }
    engine::Task<void> BuyReplaceAdItem() { return Buy(); }
    engine::Task<void> GiveReplaceAdItem(std::string requestId = {}) { return Give(std::move(requestId)); }
    engine::Task<bool> UseReplaceAdItem() { return Use(); }
    void SetReplaceAdButtonAvailability();
    bool CanReplaceTheAdRevive() override;
    /// The death screen's ad-skipper button; returns at once.
    void ReviveWithoutAd();
    /// Deletes one item, then revives as after a watched ad; no revive when
    /// the deletion fails.
    engine::Task<void> ReviveWithoutAdTask();

    void Start() override;

protected:
    void SetCount(int count) override { AmountOfReplaceAdItemsHeld = count; }
    void AfterCountFetch() override { SetReplaceAdButtonAvailability(); }
    void AfterPurchase() override;
    void AfterGrant() override { SetReplaceAdButtonAvailability(); }
};

} // namespace game
