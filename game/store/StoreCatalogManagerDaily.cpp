// The daily store: once every 24 hours, counted on the device from the last
// rotation, one item of each kind (skin, costume, trail, decoration) among
// those sold only here, none of the last rotation and no skin, costume or trail
// the player owns. The rotation and its due time are kept in the device
// preferences, the time as ISO 8601 UTC (to the millisecond, as the device
// clock reads it) so that every device reads it back as the same instant.

#include "game/store/StoreCatalogManager.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Waits.hpp"
#include "engine/util/ClockRandom.hpp"
#include "engine/util/PlayerPrefs.hpp"
#include "game/daily/DeviceUtcTime.hpp"
#include "game/store/InventoryItemMetadata.hpp"
#include "game/profile/InventoryManager.hpp"
#include "services/Services.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <exception>

namespace game {

namespace {

using engine::DateTime;
using engine::Log;

// Tests the start of the id only. Decorations are the one kind that can be bought repeatedly, so
// the ownership checks below let them through.
bool IsDecoration(const std::string& id) { return id.rfind("DECORATIVE_", 0) == 0; }

// Looks the number in the id up in the hub's stock: "DECORATIVE_4_..." reads the count stored
// under 4. An id without a number, a null hub or a decoration not in stock all give "Owned: 0".
std::string DecorationCountText(const InventoryManager* hub, const std::string& itemId) {
    int count = 0;
    if (std::optional<int> n = StoreCatalogManager::NumberAfterPrefix(itemId, "DECORATIVE_"); n && hub) {
        const std::map<int, int>& owned = hub->GetDecorationStock().Owned();
        auto it = owned.find(*n);
        if (it != owned.end()) count = it->second;
    }
    return "Owned: " + std::to_string(count);
}

// A null button, a missing child or a child without a text leaves everything unchanged.
void SetChildText(engine::GameObject* button, const char* name, const std::string& text) {
    engine::GameObject* child = button ? button->FindChild(name) : nullptr;
    if (engine::Text* t = child ? child->GetComponent<engine::Text>() : nullptr) t->text = text;
}

} // namespace

std::string StoreCatalogManager::TimerText(std::int64_t remainingTicks) {
    // Whole seconds still to go before the due one: a fresh rotation, due in
    // exactly a day, shows 23:59:59 rather than a day's wrap to 00:00:00.
    const std::int64_t seconds = remainingTicks > 0 ? (remainingTicks - 1) / DateTime::TicksPerSecond : 0;
    // The hours wrap within a day: 90061 whole seconds are 25 h 1 min 1 s and show as 01:01:01.
    const std::int64_t hours = seconds / 3600 % 24;
    return fmt::format("Next Update: {0:02}:{1:02}:{2:02}", hours, seconds / 60 % 60, seconds % 60);
}

// Overwrites the in-memory state with the saved one, so it has to run before the due check and
// before DailyCandidates, which leaves out the items of lastDailyStoreItems.
void StoreCatalogManager::LoadDailyStoreState() {
    // Missing or unreadable: due at once.
    nextStoreUpdateTime = DeviceUtcTime::Now();
    const std::string next = engine::PlayerPrefs::GetString(NextUpdateKey);
    if (!next.empty()) {
        if (std::optional<DateTime> parsed = DateTime::ParseIso8601(next)) {
            nextStoreUpdateTime = *parsed;
        } else {
            Log::Warning("The stored daily store update time cannot be read; the store rotates now.");
        }
    }
    const std::string items = engine::PlayerPrefs::GetString(StoreItemsKey);
    if (items.empty()) return;
    try {
        nlohmann::json doc = nlohmann::json::parse(items);
        // Filled aside and moved in only once every element has been read. A missing "items" key
        // or an element that is not a string throws, and lastDailyStoreItems is then not left half
        // replaced.
        std::vector<std::string> ids;
        for (const nlohmann::json& id : doc.at("items")) ids.push_back(id.get<std::string>());
        lastDailyStoreItems = std::move(ids);
    } catch (const std::exception&) {
        // No previous rotation, and a new one at once.
        Log::Warning("The stored daily store items cannot be read; the store rotates now.");
        nextStoreUpdateTime = DeviceUtcTime::Now();
    }
}

// Runs at the store's opening and again from the countdown when a rotation falls due. The order
// matters: the configuration is synced before item definitions are read, the saved state is loaded
// before the due check, and the grid is built from whichever list results, old or new.
engine::Task<void> StoreCatalogManager::FetchAndDisplayDailyStoreItems() {
    co_await services::Services::Suite().Economy().SyncConfiguration();
    LoadDailyStoreState();
    // Equality counts as due, which matters because LoadDailyStoreState sets the time to the
    // current instant when nothing readable is saved.
    if (DeviceUtcTime::Now() >= nextStoreUpdateTime) {
        Log::Info("Updating daily store...");
        RotateDailyStore();
    }
    DisplayDailyStore();
    // Raising the generation makes a countdown still running from an earlier fetch stop at its
    // next check, so that only the newest one writes the timer text.
    StartRoutine(DailyStoreCountdown(++dailyGeneration_));
}

// Walks purchases rather than items, so an item that no purchase rewards is never offered. An item
// rewarded by two purchases is listed twice and weighs double in the draw.
std::vector<std::string> StoreCatalogManager::DailyCandidates() const {
    const services::EconomyService& economy = services::Services::Suite().Economy();
    std::vector<std::string> candidates;
    for (const services::VirtualPurchaseDefinition& purchase : economy.GetVirtualPurchases()) {
        if (purchase.Id == FurnitureBundleId) continue;
        for (const services::PurchaseItemQuantity& reward : purchase.Rewards) {
            if (reward.Kind != services::ResourceKind::InventoryItem) continue;
            std::optional<services::InventoryItemDefinition> item = economy.GetInventoryItem(reward.Id);
            if (!item) continue;
            std::optional<ItemCustomData> data;
            try {
                data = ItemCustomData::Read(item->CustomData);
            } catch (const std::exception&) {
                continue;
            }
            // Items with null custom data are skipped here, those with malformed data in the catch
            // above. One bad item does not stop the rotation.
            if (!data || data->availability != "dailystore") continue;
            if (std::find(lastDailyStoreItems.begin(), lastDailyStoreItems.end(), item->Id) !=
                lastDailyStoreItems.end())
                continue;
            // Before the owned items are known the buttons stay locked (ApplyOwnedState).
            if (!IsDecoration(item->Id) && ownedItemIds.count(item->Id)) continue;
            candidates.push_back(item->Id);
        }
    }
    return candidates;
}

// Leaving out the last rotation lasts for one turn only: if A is the sole daily skin and not
// owned, it is offered, then missing from the next rotation, then offered again. A kind without
// candidates simply gets no slot.
void StoreCatalogManager::RotateDailyStore() {
    const std::vector<std::string> candidates = DailyCandidates();
    std::vector<std::string> skins, costumes, trails, decorations;
    for (const std::string& id : candidates) {
        // An id with none of the four prefixes still counts in the logged total but can't be
        // picked.
        if (id.rfind("SKIN_", 0) == 0) skins.push_back(id);
        else if (id.rfind("COSTUME_", 0) == 0) costumes.push_back(id);
        else if (id.rfind("TRAIL_", 0) == 0) trails.push_back(id);
        else if (IsDecoration(id)) decorations.push_back(id);
    }
    Log::Info("Total Rare Items: {0}", candidates.size());
    Log::Info("Skins: {0}, Costumes: {1}, Trails: {2}", skins.size(), costumes.size(), trails.size());
    engine::ClockRandom random;
    std::vector<std::string> picked;
    auto pick = [&](const std::vector<std::string>& list, const char* line) {
        if (list.empty()) return;
        // Relies on Range leaving out its upper bound: three items need an index from 0 to 2.
        const std::string& id = list[static_cast<size_t>(random.Range(0, static_cast<int>(list.size())))];
        Log::Info(line + id);
        picked.push_back(id);
    };
    pick(skins, "Selected Skin: ");
    pick(costumes, "Selected Costume: ");
    pick(trails, "Selected Trail: ");
    pick(decorations, "Selected Decoration: ");
    Log::Info("Total Selected Items: {0}", picked.size());

    lastDailyStoreItems = picked;
    const DateTime now = DeviceUtcTime::Now();
    // Counted from now, not from the old due time: a store opened three days late at 15:00 is next
    // due at 15:00 tomorrow. If the sum can't be represented, the due time falls back to now.
    nextStoreUpdateTime = now.AddTicks(RotationTicks).value_or(now);
    nlohmann::json items = nlohmann::json::array();
    for (const std::string& id : picked) items.push_back(id);
    // Both keys together, then to disk.
    engine::PlayerPrefs::SetString(NextUpdateKey, nextStoreUpdateTime.ToIso8601());
    // Saved as an object with an "items" array, the form LoadDailyStoreState reads. With nothing
    // picked the array is empty but the string is not.
    engine::PlayerPrefs::SetString(StoreItemsKey, nlohmann::json{{"items", items}}.dump());
    engine::PlayerPrefs::Save();
    Log::Info("Daily store items updated successfully!");
}

void StoreCatalogManager::DisplayDailyStore() {
    engine::GameObject* grid = dailyStoreGridParent.Get();
    // Drops only the daily entries, since the catalog's share this list. It comes before the grid
    // check, so old daily entries go even when there is no grid.
    std::erase_if(entries_, [](const CatalogEntry& e) { return e.daily; });
    if (!grid) return;
    while (grid->childCount() > 0) engine::DestroyImmediate(grid->GetChild(grid->childCount() - 1));

    const services::EconomyService& economy = services::Services::Suite().Economy();
    // Must stay alive through the loop, because the purchase pointer below points into it.
    const std::vector<services::VirtualPurchaseDefinition> purchases = economy.GetVirtualPurchases();
    engine::Ref<StoreCatalogManager> self(this);
    for (const std::string& id : lastDailyStoreItems) {
        std::optional<services::InventoryItemDefinition> item = economy.GetInventoryItem(id);
        if (!item) continue;
        std::string iconPath;
        try {
            std::optional<ItemCustomData> data = ItemCustomData::Read(item->CustomData);
            if (!data) throw std::invalid_argument("no custom data");
            // If reading fails the path stays empty and the item is still listed, only without its
            // own icon.
            iconPath = data->iconSpritesheet;
        } catch (const std::exception& e) {
            Log::Error("Failed to parse custom data for item " + id + ": " + e.what());
        }
        // The bundle sells several items at once: buying it here would sell
        // the whole bundle as this one item.
        const services::VirtualPurchaseDefinition* purchase = nullptr;
        for (const services::VirtualPurchaseDefinition& p : purchases) {
            if (p.Id == FurnitureBundleId) continue;
            for (const services::PurchaseItemQuantity& reward : p.Rewards) {
                if (reward.Kind == services::ResourceKind::InventoryItem && reward.Id == id) {
                    purchase = &p;
                    break;
                }
            }
            if (purchase) break;
        }
        if (!purchase) {
            Log::Warning("No virtual purchase found for item " + id);
            continue;
        }
        const std::int64_t price = purchase->Costs.empty() ? 0 : purchase->Costs.front().Amount;
        const std::string currency = purchase->Costs.empty() ? "" : purchase->Costs.front().Id;
        // Any currency other than COIN, an empty one included, gets the ruby template.
        const engine::TemplateRef& prefab = currency == "COIN" ? catalogItemPrefabCoin : catalogItemPrefabRuby;
        engine::GameObject* button = BuildButton(grid, prefab, id, iconPath, price);
        if (!button) continue;
        const bool buyable = IsDecoration(id) || !ownedItemIds.count(id);
        if (buyable) {
            if (auto* b = button->GetComponent<engine::Button>()) {
                // Copied for the listener, which runs on a click long after the local purchase
                // list is gone.
                const std::string purchaseId = purchase->Id;
                const std::string name = item->Name;
                const bool decoration = IsDecoration(id);
                b->onClick.AddListener([self, purchaseId, name, id, decoration] {
                    if (!self) return;
                    self->ShowPurchaseConfirmation(purchaseId, name, [self, purchaseId, id, decoration] {
                        if (!self) return;
                        if (decoration) {
                            // No success callback here: a decoration's button is not turned to
                            // "Owned", so it can be bought again.
                            self->ProcessVirtualPurchase(purchaseId);
                        } else {
                            self->ProcessVirtualPurchase(purchaseId, [self, id] {
                                if (self) self->UpdateDailyStoreButton(id, false);
                            });
                        }
                    });
                });
            }
        }
        entries_.push_back(CatalogEntry{button, id, purchase->Id, price, currency, true});
        // Works on the stored entry, hence after the push. It also locks buttons whose ownership
        // is not yet known, which the check above let through as buyable.
        ApplyOwnedState(entries_.back());
    }
}

// Finds the button by the item id in its metadata and stops at the first match. An item not in
// today's grid changes nothing.
void StoreCatalogManager::UpdateDailyStoreButton(const std::string& itemId, bool isDecoration) {
    engine::GameObject* grid = dailyStoreGridParent.Get();
    if (!grid) return;
    for (const auto& child : grid->children()) {
        const auto* meta = child->GetComponent<InventoryItemMetadata>();
        if (!meta || meta->ItemId != itemId) continue;
        auto* button = child->GetComponent<engine::Button>();
        if (isDecoration) {
            SetChildText(child.get(), "ButtonText", DecorationCountText(inventoryManager.Get(), itemId));
            if (button) button->interactable = true;
        } else {
            SetChildText(child.get(), "ButtonText", "Owned");
            if (button) {
                button->interactable = false;
                // With the listeners gone, the button could not start a second purchase even if
                // something made it interactable again.
                button->onClick.RemoveAllListeners();
            }
        }
        return;
    }
}

engine::Routine StoreCatalogManager::DailyStoreCountdown(std::uint64_t generation) {
    while (generation == dailyGeneration_) {
        // Worked out afresh from the clock on each pass, so late wake-ups don't add up to a wrong
        // display.
        const std::int64_t remaining = nextStoreUpdateTime.Ticks() - DeviceUtcTime::Now().Ticks();
        if (remaining <= 0) {
            try {
                // The fetch starts its own countdown under a new generation, so this one ends
                // afterwards instead of looping on.
                co_await FetchAndDisplayDailyStoreItems();
            } catch (const std::exception& e) {
                Log::Error(std::string("Error updating daily store: ") + e.what());
            }
            co_return;
        }
        if (engine::Text* timer = dailyStoreTimerText.Get()) timer->text = TimerText(remaining);
        co_await engine::WaitSeconds(1.0f);
    }
}

} // namespace game
