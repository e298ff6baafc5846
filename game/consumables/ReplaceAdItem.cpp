/*
 * Lets a held consumable pay for the revive on the death screen. The held count drives the rest:
 * the hooks for a fetched count, a purchase and a grant all recompute the availability flag and
 * the store label from it. A revive runs as a coroutine that checks the run, spends one item
 * through the base class and only then calls the game-over script.
 */
#include "game/consumables/ReplaceAdItem.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "game/profile/InventoryManager.hpp"
#include "game/run/GameOverScript.hpp"

namespace game {

ReplaceAdItem::ReplaceAdItem()
    : ConsumableItem({"REPLACE_AD", "BUY_REPLACE_AD", "ReplaceAd Item", "ReplaceAd"}) {}

void ReplaceAdItem::Start() { engine::FireAndForget(StartUp(), "Starting the ad-skipper item"); }

// Derives both outputs from the count, so it must run after every change of it: a count of 2 gives
// true and "OWNED: 2", a count of 0 gives false and "OWNED: 0".
void ReplaceAdItem::SetReplaceAdButtonAvailability() {
    isReviveWithoutAdItemInUse = AmountOfReplaceAdItemsHeld > 0;
    if (engine::Text* text = amountAvailableInStore.Get()) {
        text->text = "OWNED: " + std::to_string(AmountOfReplaceAdItemsHeld);
    }
}

// Recomputes the flag first, so the answer follows the current count even if no refresh ran since
// it changed.
bool ReplaceAdItem::CanReplaceTheAdRevive() {
    SetReplaceAdButtonAvailability();
    return isReviveWithoutAdItemInUse;
}

void ReplaceAdItem::AfterPurchase() {
    SetReplaceAdButtonAvailability();
    if (InventoryManager* hub = invManager.Get()) {
        hub->GetWallet().UpdateCoinsUI();
        hub->GetWallet().UpdateRubiesUI();
    }
}

void ReplaceAdItem::ReviveWithoutAd() {
    engine::FireAndForget(ReviveWithoutAdTask(), "Reviving with an ad-skipper item");
}

engine::Task<void> ReplaceAdItem::ReviveWithoutAdTask() {
    engine::Log::Info("Reviving without watching an ad.");
    // The run's one ad revive is gone: the item would pay for nothing.
    if (GameOverScript* gameOver = gameOverManager.Get(); gameOver && gameOver->isRevivedBeforeWithAd) {
        engine::Log::Warning("This run has used its ad revive; the ad-skipper item is kept.");
        co_return;
    }
    // The item goes first: a revive whose deletion failed would leave the
    // item to pay for every later revive too.
    const bool used = co_await UseReplaceAdItem();
    if (!used) {
        engine::Log::Warning("The ad-skipper item was not used, so the frog is not revived.");
        co_return;
    }
    // Resolved again rather than kept from the check above, because the scene may have changed
    // while the deletion was awaited.
    if (GameOverScript* gameOver = gameOverManager.Get()) gameOver->ReviveWithAd();
}

} // namespace game

DAYLILY_COMPONENT(game::ReplaceAdItem) {
    using R = game::ReplaceAdItem;
    d.Field("gameOverManager", &R::gameOverManager);
    d.Field("invManager", &R::invManager);
    d.Field("amountAvailableInStore", &R::amountAvailableInStore);
    d.Field("priceInStoreUI", &R::priceInStoreUI);
    d.Action("HandleBuyReplaceAdItem", &R::HandleBuyReplaceAdItem);
    d.Action("ReviveWithoutAd", &R::ReviveWithoutAd);
}
