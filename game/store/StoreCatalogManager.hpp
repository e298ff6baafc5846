#pragma once
// The store's catalog and daily store, built at run time from the economy
// configuration: every virtual purchase but the furniture bundle offers each
// inventory item it rewards as a button in the grid of the item's kind, priced
// in coins or rubies; items marked "dailystore" rotate through the daily store
// (StoreCatalogManagerDaily.cpp) and "notforsale" ones are never listed. The
// yes/no confirmation and ProcessVirtualPurchase are the game's one way to buy
// with coins or rubies.
//
// Money rules kept here: one purchase at a time (a second "yes" waits for the
// first purchase's result and is ignored until then); the costs a purchase
// charged are taken from the local balances at once, from its result, so no
// later save writes the old total back; skins, costumes and trails stay
// unbuyable until the owned items are known, since the service would sell a
// second copy of one the player has.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Task.hpp"
#include "engine/core/Template.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "engine/util/DateTime.hpp"
#include "game/consumables/PurchaseConfirmation.hpp"
#include "services/economy/EconomyTypes.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace game {

class InventoryManager;
class PlayTomorrowsMapItem;

/// The custom data of an inventory item in the economy configuration; each
/// absent key stays empty.
struct ItemCustomData {
    std::string iconSpritesheet;
    /// "dailystore": daily store only; "notforsale": never listed; else the catalog.
    std::string availability;
    std::string rarity;

    /// Reads a custom-data object: none for null; raises std::invalid_argument
    /// for anything else that is not an object of strings.
    static std::optional<ItemCustomData> Read(const nlohmann::json& customData);
};

/// One store button as the run report shows it.
struct StoreButtonReportValues {
    std::string itemId;
    std::int64_t price = 0;
    std::string currency;
    std::string text;
    bool interactable = false;
};

struct StoreReportValues {
    /// The four catalog grids in the order skins, costumes, trails, decorations.
    std::vector<StoreButtonReportValues> catalog;
    /// The daily store's item ids in pick order.
    std::vector<std::string> dailyItems;
    /// What the countdown shows; none without a label.
    std::optional<std::string> timer;
};

/// The daily store's saved rotation.
struct DailyStoreItemsWrapper {
    std::vector<std::string> items;
};

class StoreCatalogManager : public engine::Component, public PurchaseConfirmation {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    static constexpr const char* NextUpdateKey = "NextStoreUpdateTime";
    static constexpr const char* StoreItemsKey = "DailyStoreItems";
    static constexpr const char* FurnitureBundleId = "BUY_FURNITURE_BUNDLE";
    /// How long a rotation lasts.
    static constexpr std::int64_t RotationTicks = engine::DateTime::TicksPerDay;

    /// The scene's store; the last one created wins.
    static StoreCatalogManager* Instance() { return instance_.Get(); }

    // Set in the scene.
    engine::Ref<engine::GameObject> purchaseConfirmationPopup;
    engine::Ref<engine::Text> confirmationText;
    engine::Ref<engine::Button> yesButton;
    engine::Ref<engine::Button> noButton;
    engine::Ref<engine::GameObject> skinsGridParent;
    engine::Ref<engine::GameObject> costumesGridParent;
    engine::Ref<engine::GameObject> trailsGridParent;
    engine::Ref<engine::GameObject> decorationsGridParent;
    /// Button templates for prices in coins and in rubies: a button with the
    /// children "Icon" (image), "Amount" and "ButtonText" (texts).
    engine::TemplateRef catalogItemPrefabCoin;
    engine::TemplateRef catalogItemPrefabRuby;
    engine::Ref<InventoryManager> inventoryManager;
    engine::Ref<engine::GameObject> dailyStoreGridParent;
    engine::Ref<engine::Text> dailyStoreTimerText;
    engine::Ref<engine::GameObject> StoreErrorPopup;
    engine::Ref<engine::Text> StoreErrorPopupMessage;
    engine::Ref<PlayTomorrowsMapItem> tomorrowMapItemManager;

    // Run-time state.
    /// Item ids the player owns; only filled, never emptied.
    std::set<std::string> ownedItemIds;
    /// What "yes" does; one pending confirmation at a time.
    std::function<void()> onConfirmCallback;
    engine::DateTime nextStoreUpdateTime;
    std::vector<std::string> lastDailyStoreItems;

    /// Whether the owned items have been read, so "not in ownedItemIds" means
    /// not owned.
    bool OwnedItemsKnown() const { return ownedItemsKnown_; }
    /// A purchase is on its way.
    bool IsPurchaseInProgress() const { return purchaseInProgress_; }

    /// Opens the confirmation; `purchaseId` is not used.
    void ShowPurchaseConfirmation(const std::string& purchaseId, const std::string& itemName,
                                  std::function<void()> onConfirm) override;
    /// "Skin 3 Red Frog" -> "Red Frog skin"; a name of another form unchanged.
    static std::string RewordItemName(const std::string& itemName);
    /// Buys with coins or rubies; returns at once.
    void ProcessVirtualPurchase(const std::string& purchaseId, std::function<void()> onSuccess = {});
    /// The purchase itself, for callers that wait for it.
    engine::Task<void> VirtualPurchase(std::string purchaseId, std::function<void()> onSuccess);
    /// Builds the catalog grids; once per scene.
    engine::Task<void> FetchAndDisplayInventoryItems();
    /// Rotates when due, rebuilds the daily store and starts its countdown.
    engine::Task<void> FetchAndDisplayDailyStoreItems();
    /// Marks the daily-store button of an item after a purchase.
    void UpdateDailyStoreButton(const std::string& itemId, bool isDecoration);
    /// The store's close button: the warp-ticket texts, then the equipped cosmetics stored.
    engine::Task<void> CloseStoreAndRefreshStuff();
    void HandleCloseStore();
    /// The error popup's close button.
    void HideStoreErrorPopup();
    void OnConfirm();
    void OnCancel();

    /// The first sprite of the sheet at `path`; none (logged) when the path
    /// is empty, not a valid asset path or names no sheet with a sprite.
    static std::shared_ptr<const engine::Sprite> LoadFirstSpriteFromSpritesheet(const std::string& path);
    /// n of "KIND_n_..." when `id` begins with `prefix` ("SKIN_") and a number and "_" follow.
    static std::optional<int> NumberAfterPrefix(const std::string& id, const std::string& prefix);
    /// "Next Update: HH:MM:SS" for a span of ticks (the hours within a day).
    static std::string TimerText(std::int64_t remainingTicks);

    /// What the report shows; none without a store in the scene.
    static std::optional<StoreReportValues> ReadReportValues();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    struct CatalogEntry {
        engine::Ref<engine::GameObject> button;
        std::string itemId;
        std::string purchaseId;
        std::int64_t price = 0;
        std::string currency;
        bool daily = false;
    };

    engine::Task<void> StartUp();
    engine::Task<bool> FetchOwnedItems();
    engine::Task<void> RetryOwnedItemsFetch();
    void RecordInProfile(const std::string& itemId, std::int64_t amount);
    void UpdateCatalogButtons(const std::string& itemId);
    /// Owned or still unknown skins, costumes and trails: not buyable.
    void ApplyOwnedState(CatalogEntry& entry);
    void ShowError(const std::string& message);
    engine::GameObject* BuildButton(engine::GameObject* grid, const engine::TemplateRef& prefab,
                                    const std::string& itemId, const std::string& iconPath, std::int64_t price);
    // Daily store.
    std::vector<std::string> DailyCandidates() const;
    void RotateDailyStore();
    void LoadDailyStoreState();
    void DisplayDailyStore();
    engine::Routine DailyStoreCountdown(std::uint64_t generation);

    static inline engine::Ref<StoreCatalogManager> instance_;
    std::vector<CatalogEntry> entries_;
    bool ownedItemsKnown_ = false;
    bool purchaseInProgress_ = false;
    bool catalogBuilt_ = false;
    /// Each fetch of the daily store supersedes the countdown of the one before.
    std::uint64_t dailyGeneration_ = 0;
};

} // namespace game
