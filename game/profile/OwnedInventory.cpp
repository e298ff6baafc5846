/*
 * Turns the player's economy inventory into the lists and counts held by the components beside it,
 * and books skins granted as rewards. The fetch works from the whole inventory, while a grant adds
 * one skin locally as soon as the booking queue has taken it, without waiting for another fetch.
 * The grids are redrawn after a grant but not by the fetch, which leaves that to a call of
 * RefreshInventoryGrids.
 */
#include "game/profile/OwnedInventory.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "game/profile/BookingQueue.hpp"
#include "game/profile/ComponentBeside.hpp"
#include "game/profile/GrantBooking.hpp"
#include "game/profile/InventoryReader.hpp"
#include "game/profile/OwnedItems.hpp"

#include <exception>
#include <memory>
#include <utility>
#include <vector>

namespace game {

using engine::Log;

CosmeticsOwnership& OwnedInventory::Cosmetics() const { return ComponentBeside(*this, cosmetics_); }
DecorationStock& OwnedInventory::Decorations() const { return ComponentBeside(*this, decorations_); }
WardrobePanel& OwnedInventory::Wardrobe() const { return ComponentBeside(*this, wardrobe_); }

// Reading and sorting the ids both come before the first SetOwned, which is why a read that throws
// leaves the former lists in place.
engine::Task<void> OwnedInventory::FetchPlayerOwnedInventory() {
    try {
        // Every page: the newest items are on the last one.
        std::vector<services::PlayersInventoryItem> held = co_await InventoryReader::ReadAll();
        std::vector<std::string> itemIds;
        for (const services::PlayersInventoryItem& item : held) itemIds.push_back(item.InventoryItemId);
        OwnedItems owned = OwnedItems::FromItemIds(itemIds);
        CosmeticsOwnership& cosmetics = Cosmetics();
        // FromItemIds puts item 1 into each cosmetics list, so an inventory holding just
        // SKIN_3_RED_FROG gives skins 1 and 3, costumes 1 and trails 1.
        cosmetics.SetOwned(CosmeticKind::Skin, std::move(owned.skins));
        cosmetics.SetOwned(CosmeticKind::Costume, std::move(owned.costumes));
        cosmetics.SetOwned(CosmeticKind::Trail, std::move(owned.trails));
        Decorations().SetOwned(std::move(owned.decorations));
        Log::Info("Player inventory successfully fetched.");
    } catch (const std::exception& e) {
        Log::Error("Error fetching player inventory: {0}", e.what());
    }
}

engine::Task<void> OwnedInventory::GiveSkinIfNotOwned(int skinId, std::string skinIdName, std::string requestId) {
    if (Cosmetics().Owns(CosmeticKind::Skin, skinId)) {
        Log::Info("Player already owns skin {0}.", skinId);
        co_return;
    }
    // Only the skin number is filled in here; the {1} goes into the booking as it stands.
    auto grant = std::make_unique<GrantBooking>(
        skinIdName, skinIdName, "Granted skin " + std::to_string(skinId) + " to player's inventory with instance ID: {1}",
        std::move(requestId));
    // The booking must be kept before the skin counts as owned. When it is refused, list and grids
    // stay unchanged and a later call can try again.
    if (!BookingQueue::Ensure().Add(std::move(grant))) {
        Log::Error("Error while granting skin {0}: it could not be kept on this device.", skinId);
        co_return;
    }
    Cosmetics().AddOwned(CosmeticKind::Skin, skinId);
    RefreshInventoryGrids();
}

void OwnedInventory::RefreshInventoryGrids() {
    Wardrobe().RefreshGrids();
    Decorations().RefreshDecorativeItems();
}

} // namespace game

DAYLILY_COMPONENT(game::OwnedInventory) {}
