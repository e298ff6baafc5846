#pragma once
// The warp ticket: an economy item ("WARP_TICKET", bought through
// "BUY_WARP_TICKET") that switches the scene to tomorrow's map, tomorrow's
// weekday board and tomorrow's ghosts until the next scene load. A ticket is
// spent only once tomorrow's date and seed are known, so a failed date fetch
// never costs one.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "game/consumables/ConsumableItem.hpp"

namespace game {

class DayManager;
class SeedManager;

class PlayTomorrowsMapItem : public ConsumableItem {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    PlayTomorrowsMapItem();

    engine::Ref<SeedManager> seedManager;
    engine::Ref<DayManager> dayManager;
    int HeldWarpItems = 0;
    /// Store text "OWNED: " and the count.
    engine::Ref<engine::Text> ownedLeapTicketsAmountInStore;
    /// Menu text "Owned: " and the count.
    engine::Ref<engine::Text> ownedLeapTickets;
    /// The menu's use button, enabled only while tickets are held.
    engine::Ref<engine::Button> leapTicketButton;
    /// The menu's warp-ticket control, hidden once a ticket is used.
    engine::Ref<engine::GameObject> leapTicketMainMenuButton;

    int Count() const override { return HeldWarpItems; }

    engine::Task<void> FetchWarpTicketsFromInventory() { return FetchCount(); }
    engine::Task<void> FetchWarpTicketPrice() { return FetchPrice(); }
    void HandleBuyWarpTicket() { HandleBuy(); }
    engine::Task<void> BuyWarpTicket() { return Buy(); }
    engine::Task<void> GiveWarpTicketItem(std::string requestId = {}) { return Give(std::move(requestId)); }
    /// Spends one ticket and, once it is spent, starts the tomorrow's-map flow.
    engine::Task<bool> UseWarpTicket();
    void HandleUseWarpTicket();
    void RefreshWarpItemsAmount();
    void UpdateOwnedTicketsAmountInStore();
    /// Tomorrow's board, level and ghosts.
    engine::Task<void> LoadTomorrowsLevel();
    void DeleteTodaysGhosts();
    engine::Task<void> InstantiateTomorrowsGhosts();

    void Start() override;

protected:
    void SetCount(int count) override { HeldWarpItems = count; }
    void AfterPriceFetch() override {
        RefreshWarpItemsAmount();
        UpdateOwnedTicketsAmountInStore();
    }
    void AfterRewardCounted() override { UpdateOwnedTicketsAmountInStore(); }
    void AfterPurchase() override;
    bool ReadyToUse() override;
};

} // namespace game
