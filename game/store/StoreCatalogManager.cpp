/*
 * Builds the store's catalog from the economy's virtual purchases and carries a purchase from the
 * button press to the local profile. Start wires the confirmation popup and launches StartUp,
 * which waits for sign-in, a first fetch of the owned items and the profile before it fills the
 * daily store and then the catalog. A press leaves a callback with ShowPurchaseConfirmation,
 * OnConfirm runs it, and VirtualPurchase checks the balance, asks the service and updates wallet,
 * profile and buttons. ownedItemIds and ownedItemsKnown_ decide which buttons can be pressed, and
 * purchaseInProgress_ lets one purchase run at a time.
 */
#include "game/store/StoreCatalogManager.hpp"

#include "engine/content/Assets.hpp"
#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Find.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Waits.hpp"
#include "engine/render/SpriteSheet.hpp"
#include "engine/ui/Image.hpp"
#include "game/account/AuthenticationManager.hpp"
#include "game/store/InventoryItemMetadata.hpp"
#include "game/profile/InventoryManager.hpp"
#include "game/profile/BookingQueue.hpp"
#include "game/profile/InventoryReader.hpp"
#include "game/account/Retry.hpp"
#include "game/consumables/PlayTomorrowsMapItem.hpp"
#include "services/Services.hpp"
#include "services/economy/EconomyException.hpp"

#include <charconv>
#include <exception>
#include <regex>
#include <stdexcept>

namespace game {

namespace {

using engine::Log;

constexpr int kOwnedFetchAttempts = 3;
constexpr int kOwnedFetchDelayMs = 1000;
/// After the start-up attempts, how often the owned items are asked for again.
constexpr int kOwnedRetryDelayMs = 5000;
/// Shown when a purchase is confirmed before the balances it is checked against are known.
constexpr const char* kBalancesLoadingMessage =
    "Your balances are still loading. Please try the purchase again in a moment!";

// HasSuite comes first, so Suite is not asked for when there is none; that case counts as not
// signed in.
bool SignedIn() {
    return services::Services::HasSuite() && services::Services::Suite().Authentication().IsSignedIn();
}

// Searching backwards from position 0 can match only at the start, so this is a prefix test.
// Decorations are the items that can be bought again and again, which is why many branches below
// ask for them.
bool IsDecoration(const std::string& id) { return id.rfind("DECORATIVE_", 0) == 0; }

// Null when the button, the named child or its text component is missing, so callers can treat all
// three cases alike.
engine::Text* ChildText(engine::GameObject* button, const char* name) {
    engine::GameObject* child = button ? button->FindChild(name) : nullptr;
    return child ? child->GetComponent<engine::Text>() : nullptr;
}

void SetChildText(engine::GameObject* button, const char* name, const std::string& text) {
    if (engine::Text* t = ChildText(button, name)) t->text = text;
}

// Looks the number in the id up in the profile's stock: "DECORATIVE_12" reads the count stored
// under 12. Without a hub, a number or an entry the text is "Owned: 0".
std::string OwnedCountText(const InventoryManager* hub, const std::string& itemId) {
    int count = 0;
    if (std::optional<int> n = StoreCatalogManager::NumberAfterPrefix(itemId, "DECORATIVE_"); n && hub) {
        const std::map<int, int>& owned = hub->GetDecorationStock().Owned();
        auto it = owned.find(*n);
        if (it != owned.end()) count = it->second;
    }
    return "Owned: " + std::to_string(count);
}

/// Releases the one-purchase-at-a-time hold however the purchase ends.
struct PurchaseHold {
    // A reference to the manager's own purchaseInProgress_, so the destructor clears the member
    // itself and not a copy.
    bool& flag;
    engine::Ref<engine::Button> yes;
    ~PurchaseHold() {
        flag = false;
        // The button is held as a Ref and looked up only now, since it may have gone while the
        // purchase was waiting.
        if (engine::Button* b = yes.Get()) b->interactable = true;
    }
};

} // namespace

// JSON null gives nullopt, while anything else that is not an object, or a field of the wrong
// type, throws invalid_argument. The catalog builder catches that and goes on with an empty icon
// path.
std::optional<ItemCustomData> ItemCustomData::Read(const nlohmann::json& customData) {
    if (customData.is_null()) return std::nullopt;
    if (!customData.is_object()) throw std::invalid_argument("custom data is not an object");
    ItemCustomData data;
    // A missing or null key leaves the field at its default; only a value of another type is an
    // error.
    auto field = [&customData](const char* key, std::string& out) {
        auto it = customData.find(key);
        if (it == customData.end() || it->is_null()) return;
        if (!it->is_string()) throw std::invalid_argument(std::string("'") + key + "' is not a string");
        out = it->get<std::string>();
    };
    field("iconSpritesheet", data.iconSpritesheet);
    field("availability", data.availability);
    field("rarity", data.rarity);
    return data;
}

void StoreCatalogManager::Awake() { instance_ = this; }

void StoreCatalogManager::OnDestroy() {
    // Clears the pointer only if it still names this object, so a manager that woke up later is
    // not unregistered by the end of an earlier one.
    if (instance_.Get() == this) instance_ = nullptr;
}

void StoreCatalogManager::Start() {
    // The confirmation works whatever later step fails.
    if (engine::GameObject* popup = purchaseConfirmationPopup.Get()) popup->SetActive(false);
    // The listeners capture a Ref and test it, so a press that comes after this component is gone
    // does nothing.
    engine::Ref<StoreCatalogManager> self(this);
    if (engine::Button* yes = yesButton.Get()) yes->onClick.AddListener([self] {
            if (self) self->OnConfirm();
        });
    if (engine::Button* no = noButton.Get()) no->onClick.AddListener([self] {
            if (self) self->OnCancel();
        });
    engine::FireAndForget(StartUp(), "Starting the store");
}

// The order matters: ApplyOwnedState reads the owned ids and the decoration counts, so both are
// sought before any catalog button is built. A failure of the daily store is caught and logged
// here and does not keep the catalog from being built.
engine::Task<void> StoreCatalogManager::StartUp() {
    if (!AuthenticationManager::Instance()) {
        co_await engine::WaitUntil([] { return AuthenticationManager::Instance() != nullptr; });
    }
    co_await AuthenticationManager::Instance()->WaitUntilSignedIn();

    // (The result goes through a local: GCC 12 mishandles a co_await of a Task<bool> inside a condition.)
    const bool ownedKnown = co_await FetchOwnedItems();
    // Not awaited: the store goes on opening while the retries run, with the buttons of skins,
    // costumes and trails disabled until they succeed.
    if (!ownedKnown) engine::FireAndForget(RetryOwnedItemsFetch(), "Fetching the owned items again");

    // The decoration buttons show the profile's owned counts, which its own load fills.
    // (A named wait at function scope: GCC 12 frees a temporary one of a nested block twice.)
    const engine::Ref<InventoryManager> hub = inventoryManager;
    // Without a hub the wait ends at once, and the decorations then show a count of 0.
    engine::WaitUntil hubLoaded([hub] { return !hub || hub->IsInitialized(); });
    co_await hubLoaded;
    try {
        co_await FetchAndDisplayDailyStoreItems();
    } catch (const std::exception& e) {
        Log::Error("Error fetching the daily store: {0}", e.what());
    }
    engine::FireAndForget(FetchAndDisplayInventoryItems(), "Building the store catalog");
}

// Returns false once its attempts are used up and leaves ownedItemsKnown_ unset, which keeps
// one-time items disabled. The flag is set only after a complete read, as a partial list would
// make an owned item look buyable.
engine::Task<bool> StoreCatalogManager::FetchOwnedItems() {
    RetryPolicy retry{kOwnedFetchAttempts, kOwnedFetchDelayMs, CountedFailures::Any,
                      {"Player inventory successfully fetched.", "Error fetching player inventory: {1}", ""},
                      {}, "the fetch of the owned items"};
    // Every page: an item on a later page is owned as much as one on the first.
    std::function<engine::Task<std::vector<services::PlayersInventoryItem>>()> attempt = [] {
        return InventoryReader::ReadAll();
    };
    engine::Task<RetryResult<std::vector<services::PlayersInventoryItem>>> fetching =
        RunWithRetry<std::vector<services::PlayersInventoryItem>>(std::move(retry), std::move(attempt));
    RetryResult<std::vector<services::PlayersInventoryItem>> result = co_await fetching;
    if (!result.value) {
        Log::Warning("Skins, costumes and trails stay unbuyable until the player's inventory is known.");
        co_return false;
    }
    // The ids are added to the set, not put in its place, so an item bought while the fetch was on
    // its way stays owned.
    for (const services::PlayersInventoryItem& item : *result.value) ownedItemIds.insert(item.InventoryItemId);
    ownedItemsKnown_ = true;
    co_return true;
}

// Pauses 5 seconds before each round, and a round is itself a full FetchOwnedItems with up to
// three attempts. Once the items are known, the buttons built in the meantime are brought up to
// date; those built later read the flag themselves.
engine::Task<void> StoreCatalogManager::RetryOwnedItemsFetch() {
    while (!ownedItemsKnown_) {
        co_await engine::Delay(kOwnedRetryDelayMs);
        const bool known = co_await FetchOwnedItems();
        if (known) break;
    }
    for (CatalogEntry& entry : entries_) ApplyOwnedState(entry);
}

// ---- Catalog -----------------------------------------------------------------

engine::GameObject* StoreCatalogManager::BuildButton(engine::GameObject* grid, const engine::TemplateRef& prefab,
                                                     const std::string& itemId, const std::string& iconPath,
                                                     std::int64_t price) {
    // An item whose id fits none of the four grids arrives here with a null grid and gets no
    // button; the caller skips it on the null result.
    if (!grid || !prefab) return nullptr;
    engine::GameObject* button = engine::Instantiate(*prefab, grid);
    // May be null when the path is empty or cannot be loaded; the button is still built, with no
    // sprite set on its icon.
    std::shared_ptr<const engine::Sprite> icon = LoadFirstSpriteFromSpritesheet(iconPath);
    if (engine::GameObject* iconObject = button->FindChild("Icon")) {
        if (auto* image = iconObject->GetComponent<engine::Image>()) image->sprite = icon;
    }
    // UpdateCatalogButtons finds the button again by this id after a purchase.
    button->AddComponent<InventoryItemMetadata>()->ItemId = itemId;
    SetChildText(button, "Amount", std::to_string(price));
    return button;
}

// Puts a button into one of three states: a decoration shows its count and stays buyable, an owned
// item is labelled and disabled, and the rest can be pressed only once the owned items are known.
// It can be called repeatedly, and is, after a purchase and after a late fetch.
void StoreCatalogManager::ApplyOwnedState(CatalogEntry& entry) {
    engine::GameObject* object = entry.button.Get();
    if (!object) return;
    auto* button = object->GetComponent<engine::Button>();
    if (IsDecoration(entry.itemId)) {
        SetChildText(object, "ButtonText", OwnedCountText(inventoryManager.Get(), entry.itemId));
        if (button) button->interactable = true;
        return;
    }
    if (ownedItemIds.count(entry.itemId)) {
        SetChildText(object, "ButtonText", "Owned");
        if (button) {
            button->interactable = false;
            // A button built before the owned items were known already has its purchase listener.
            // Removing it keeps a press from opening the confirmation even if the button were
            // enabled again.
            button->onClick.RemoveAllListeners();
        }
        return;
    }
    // Not owned, or not known yet: then the service might sell a second copy.
    if (button) button->interactable = ownedItemsKnown_;
}

engine::Task<void> StoreCatalogManager::FetchAndDisplayInventoryItems() {
    if (catalogBuilt_) co_return;
    // Set before the first co_await, so a second call made while the configuration is still
    // syncing returns at once and does not build every button twice.
    catalogBuilt_ = true;
    services::EconomyService& economy = services::Services::Suite().Economy();
    co_await economy.SyncConfiguration();
    const std::vector<services::VirtualPurchaseDefinition> purchases = economy.GetVirtualPurchases();
    if (purchases.empty()) {
        Log::Info("No purchases found.");
        co_return;
    }
    engine::Ref<StoreCatalogManager> self(this);
    for (const services::VirtualPurchaseDefinition& purchase : purchases) {
        // The furniture bundle has its own button and purchase call in IAPManager, so it gets no
        // catalog entry.
        if (purchase.Id == FurnitureBundleId) continue;
        // The first cost gives the price and currency shown. Without costs the button shows 0 and
        // has no currency, and the coin prefab serves for everything but "RUBY".
        std::int64_t price = purchase.Costs.empty() ? 0 : purchase.Costs.front().Amount;
        std::string currency = purchase.Costs.empty() ? "" : purchase.Costs.front().Id;
        const engine::TemplateRef& prefab = currency == "RUBY" ? catalogItemPrefabRuby : catalogItemPrefabCoin;
        // One button is built per inventory item, so a purchase that rewards two items can appear
        // twice, and either button buys the whole purchase.
        for (const services::PurchaseItemQuantity& reward : purchase.Rewards) {
            if (reward.Kind != services::ResourceKind::InventoryItem) continue;
            std::optional<services::InventoryItemDefinition> item = economy.GetInventoryItem(reward.Id);
            if (!item) continue;
            std::string iconPath;
            try {
                std::optional<ItemCustomData> data = ItemCustomData::Read(item->CustomData);
                if (!data) {
                    Log::Warning("Custom data is null for item " + item->Id + ". Applying default values.");
                } else {
                    // This continue leaves the try block and moves on to the next reward, so items
                    // kept for the daily store or not for sale never get a catalog button.
                    if (data->availability == "dailystore" || data->availability == "notforsale") continue;
                    if (data->iconSpritesheet.empty()) {
                        Log::Warning("Custom data for item " + item->Id + " does not contain 'iconSpritesheet'.");
                    }
                    iconPath = data->iconSpritesheet;
                }
            } catch (const std::exception& e) {
                Log::Error("Failed to parse custom data for item " + item->Id + ": " + e.what());
            }
            // The id's prefix picks the tab: "SKIN_4" goes to the skins grid, "TRAIL_4" to the
            // trails grid. With any other prefix the grid stays null and no button is built.
            engine::GameObject* grid = nullptr;
            if (item->Id.rfind("SKIN_", 0) == 0) grid = skinsGridParent.Get();
            else if (item->Id.rfind("COSTUME_", 0) == 0) grid = costumesGridParent.Get();
            else if (item->Id.rfind("TRAIL_", 0) == 0) grid = trailsGridParent.Get();
            else if (IsDecoration(item->Id)) grid = decorationsGridParent.Get();
            engine::GameObject* button = BuildButton(grid, prefab, item->Id, iconPath, price);
            if (!button) continue;
            CatalogEntry entry{button, item->Id, purchase.Id, price, currency, false};
            // An item not known to be owned gets its listener even if the fetch has not succeeded
            // yet; ApplyOwnedState keeps the button disabled until it has, so no listener needs
            // adding later.
            const bool buyable = IsDecoration(item->Id) || !ownedItemIds.count(item->Id);
            if (buyable) {
                if (auto* b = button->GetComponent<engine::Button>()) {
                    // Copied into the listener because purchase and item are locals of this
                    // coroutine, while the listener has to work for as long as the button exists.
                    const std::string purchaseId = purchase.Id;
                    const std::string name = item->Name;
                    b->onClick.AddListener([self, purchaseId, name] {
                        if (!self) return;
                        // Two steps: the press only opens the question, and the inner callback
                        // starts the purchase when the player confirms.
                        self->ShowPurchaseConfirmation(purchaseId, name, [self, purchaseId] {
                            if (self) self->ProcessVirtualPurchase(purchaseId);
                        });
                    });
                }
            }
            entries_.push_back(std::move(entry));
            // Applied to the stored entry, because the local one has just been moved from.
            ApplyOwnedState(entries_.back());
        }
    }
}

// ---- Confirmation ------------------------------------------------------------

std::string StoreCatalogManager::RewordItemName(const std::string& itemName) {
    // Splits a name into category, number and the rest: "Skin 12 Red Fox" becomes "Red Fox skin",
    // and "Decorative 3 Oak Chair" becomes "Oak Chair decoration". A name without that shape is
    // returned unchanged. The pattern is static, so it is compiled once.
    static const std::regex pattern(R"(^(\S+)\s+\d+\s+(.+)$)");
    std::smatch m;
    if (!std::regex_match(itemName, m, pattern)) return itemName;
    std::string category = m[1].str();
    // The cast is needed because std::tolower is undefined for negative values, which a plain char
    // can hold for non-ASCII bytes.
    for (char& c : category) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (category == "decorative") category = "decoration";
    return m[2].str() + " " + category;
}

void StoreCatalogManager::ShowPurchaseConfirmation(const std::string& /*purchaseId*/, const std::string& itemName,
                                                   std::function<void()> onConfirm) {
    // Replaces a callback still waiting from an earlier question, so "yes" always answers the
    // question shown last. The purchase id is not needed here, as the callback carries it.
    onConfirmCallback = std::move(onConfirm);
    if (engine::Text* text = confirmationText.Get()) {
        text->text = "Do you really want to buy \"" + RewordItemName(itemName) + "\"?";
    }
    if (engine::GameObject* popup = purchaseConfirmationPopup.Get()) popup->SetActive(true);
}

void StoreCatalogManager::OnConfirm() {
    // A purchase on its way: this "yes" would start a second one.
    if (purchaseInProgress_) {
        Log::Warning("A purchase is already on its way; the confirmation waits for its result.");
        // The popup stays open and the callback is kept, so the same question can be confirmed
        // once the running purchase has ended.
        return;
    }
    if (engine::GameObject* popup = purchaseConfirmationPopup.Get()) popup->SetActive(false);
    // Taken out and cleared before it runs: a second press then finds nothing to call, and a
    // callback that opens a new question does not have its own callback wiped afterwards. The
    // explicit nullptr is needed because a moved-from std::function may still hold something.
    std::function<void()> callback = std::move(onConfirmCallback);
    onConfirmCallback = nullptr;
    if (callback) callback();
}

void StoreCatalogManager::OnCancel() {
    if (engine::GameObject* popup = purchaseConfirmationPopup.Get()) popup->SetActive(false);
    // Dropping the callback makes a later OnConfirm do nothing.
    onConfirmCallback = nullptr;
}

void StoreCatalogManager::HideStoreErrorPopup() {
    if (engine::GameObject* popup = StoreErrorPopup.Get()) popup->SetActive(false);
}

void StoreCatalogManager::ShowError(const std::string& message) {
    if (engine::Text* text = StoreErrorPopupMessage.Get()) text->text = message;
    if (engine::GameObject* popup = StoreErrorPopup.Get()) popup->SetActive(true);
}

// ---- Virtual purchase ----------------------------------------------------------

void StoreCatalogManager::ProcessVirtualPurchase(const std::string& purchaseId, std::function<void()> onSuccess) {
    // Returns before the outcome is known; onSuccess is the caller's only word of it, and it is
    // not called when the purchase is refused or fails.
    engine::FireAndForget(VirtualPurchase(purchaseId, std::move(onSuccess)), "Making a virtual purchase");
}

// Refuses what it can locally, then lets earlier bookings settle, asks the service and applies its
// answer. The arguments are taken by value because the coroutine outlives the caller's strings. No
// co_await lies between the test of purchaseInProgress_ and the line that sets it, so two calls
// cannot both get past; keep it that way.
engine::Task<void> StoreCatalogManager::VirtualPurchase(std::string purchaseId, std::function<void()> onSuccess) {
    if (purchaseInProgress_) {
        Log::Warning("A purchase is already on its way; " + purchaseId + " was not started.");
        co_return;
    }
    if (!SignedIn()) {
        Log::Info("User is not signed in.");
        co_return;
    }
    services::EconomyService& economy = services::Services::Suite().Economy();
    std::optional<services::VirtualPurchaseDefinition> definition;
    for (const services::VirtualPurchaseDefinition& p : economy.GetVirtualPurchases()) {
        if (p.Id == purchaseId) {
            definition = p;
            break;
        }
    }
    // The button may have been built from an earlier configuration, so the id is looked up again
    // at each purchase.
    if (!definition) {
        Log::Error("Purchase definition for " + purchaseId + " not found.");
        co_return;
    }
    if (definition->Costs.empty()) {
        Log::Error("Purchase cost not defined.");
        co_return;
    }
    // The check before the purchase covers the first cost only; what is really charged is taken
    // from the service's result further down.
    const services::PurchaseItemQuantity cost = definition->Costs.front();
    InventoryManager* hub = inventoryManager.Get();
    // An unloaded balance is no balance of 0: it would refuse a player who can pay.
    if (hub && (cost.Id == "COIN" || cost.Id == "RUBY") && !hub->GetWallet().BalancesLoaded()) {
        Log::Warning("The balances have not loaded yet; " + purchaseId + " was not bought.");
        // A failed load is tried again, so the player's next try can buy.
        if (hub->GetWallet().BalancesFailedToLoad()) hub->GetWallet().GetCurrencyBalances();
        ShowError(kBalancesLoadingMessage);
        co_return;
    }
    // Without a hub the balance counts as 0, so a purchase with a positive price is refused.
    std::int64_t balance = 0;
    if (cost.Id == "COIN") balance = hub ? hub->GetWallet().Coins() : 0;
    else if (cost.Id == "RUBY") balance = hub ? hub->GetWallet().Rubies() : 0;
    else {
        Log::Warning("Unknown currency type: " + cost.Id);
        co_return;
    }
    // An exact balance is enough: 100 coins buy a price of 100, while 99 are refused with the
    // popup.
    if (!(static_cast<float>(balance) >= static_cast<float>(cost.Amount))) {
        Log::Error("Insufficient funds: Requires {0} {1}, but only {2} available.", cost.Amount, cost.Id, balance);
        ShowError("You don't have enough " + cost.Id + " to make the purchase!");
        co_return;
    }

    // Taken only after all the checks. If the hold were made earlier, the early return of a
    // refused second call would clear the flag of the purchase still running.
    purchaseInProgress_ = true;
    if (engine::Button* yes = yesButton.Get()) yes->interactable = false;
    PurchaseHold hold{purchaseInProgress_, yesButton};
    Log::Info("Attempting to purchase " + purchaseId);
    // The service decides on the balance it holds: what the player earned and
    // the device has booked gets there first, and no booking goes while it decides.
    std::vector<std::string> currencies{"currency:COIN", "currency:RUBY"};
    engine::Task<std::shared_ptr<BookingQueue::Hold>> settling = BookingQueue::Settle(std::move(currencies));
    // Kept in a named local so that the bookings stay held until the coroutine ends, past the
    // service's answer and the update of the local totals.
    const std::shared_ptr<BookingQueue::Hold> balancesHeld = co_await settling;
    services::MakeVirtualPurchaseResult result;
    try {
        result = co_await economy.MakeVirtualPurchase(purchaseId);
    } catch (const services::EconomyException& e) {
        // Nothing local has changed up to this point, so a failure needs no undoing; PurchaseHold
        // frees the flag and the button on the way out.
        Log::Error("Purchase failed for {0}: {1}", purchaseId, services::ToString(e.Reason()));
        co_return;
    } catch (const std::exception& e) {
        Log::Error("Purchase failed for {0}: {1}", purchaseId, e.what());
        co_return;
    }

    Log::Info("Purchase successful! Rewards:");
    // What the service charged comes off the local totals now: a save before
    // any reload then keeps the charge instead of writing the old total back.
    hub = inventoryManager.Get();
    // Walks every cost the service reports, so a purchase charged in both coins and rubies lowers
    // both totals. The hub was looked up again first because it may have gone during the waits.
    for (const services::ResourceExchange& charged : result.CurrencyCosts) {
        if (hub) hub->GetWallet().TakeChargedCost(charged.Id, charged.Amount);
    }
    for (const services::ResourceExchange& reward : result.CurrencyRewards) {
        Log::Info(" - {0} {1}", reward.Amount, reward.Id);
    }
    for (const services::ResourceExchange& reward : result.InventoryRewards) {
        Log::Info(" - {0} {1}", reward.Amount, reward.Id);
        // The owned set and the profile are updated before the buttons, since ApplyOwnedState
        // reads both: the set for the "Owned" label, the stock for a decoration's count.
        ownedItemIds.insert(reward.Id);
        RecordInProfile(reward.Id, reward.Amount);
        if (hub) {
            hub->GetOwnedInventory().RefreshInventoryGrids();
            hub->GetWallet().GetCurrencyBalances();
        }
        UpdateCatalogButtons(reward.Id);
        // Only decorations are passed on to the daily store's buttons; UpdateCatalogButtons does
        // not walk that grid.
        if (IsDecoration(reward.Id)) UpdateDailyStoreButton(reward.Id, true);
    }
    // Runs last, so the caller finds the wallet, the profile and the buttons already updated.
    if (onSuccess) onSuccess();
}

// Sorts a bought item into the profile by its prefix. Skins, costumes and trails are simply owned,
// so their amount is not used; a decoration is counted, and "DECORATIVE_7" with an amount of 2
// adds two of number 7. An id without a readable number is not recorded.
void StoreCatalogManager::RecordInProfile(const std::string& itemId, std::int64_t amount) {
    InventoryManager* hub = inventoryManager.Get();
    if (!hub) return;
    if (auto n = NumberAfterPrefix(itemId, "SKIN_")) hub->GetCosmeticsOwnership().AddOwned(CosmeticKind::Skin, *n);
    else if (auto c = NumberAfterPrefix(itemId, "COSTUME_")) hub->GetCosmeticsOwnership().AddOwned(CosmeticKind::Costume, *c);
    else if (auto t = NumberAfterPrefix(itemId, "TRAIL_")) hub->GetCosmeticsOwnership().AddOwned(CosmeticKind::Trail, *t);
    else if (auto d = NumberAfterPrefix(itemId, "DECORATIVE_")) hub->GetDecorationStock().AddOwned(*d, static_cast<int>(amount));
}

void StoreCatalogManager::UpdateCatalogButtons(const std::string& itemId) {
    for (engine::GameObject* grid :
         {skinsGridParent.Get(), costumesGridParent.Get(), trailsGridParent.Get(), decorationsGridParent.Get()}) {
        if (!grid) continue;
        for (const auto& child : grid->children()) {
            const auto* meta = child->GetComponent<InventoryItemMetadata>();
            if (!meta || meta->ItemId != itemId) continue;
            // The grid child carries only the item id, so its entry is found by comparing object
            // pointers.
            for (CatalogEntry& entry : entries_) {
                if (entry.button.Get() == child.get()) ApplyOwnedState(entry);
            }
            break;
        }
    }
}

// ---- Close ---------------------------------------------------------------------

void StoreCatalogManager::HandleCloseStore() {
    engine::FireAndForget(CloseStoreAndRefreshStuff(), "Closing the store");
}

engine::Task<void> StoreCatalogManager::CloseStoreAndRefreshStuff() {
    // Refreshed before the save is awaited, so the shown amount does not wait for the equipped
    // items to be stored.
    if (PlayTomorrowsMapItem* warp = tomorrowMapItemManager.Get()) warp->RefreshWarpItemsAmount();
    if (InventoryManager* hub = inventoryManager.Get()) co_await hub->GetCosmeticsOwnership().SaveEquipped();
}

// ---- Helpers -------------------------------------------------------------------

std::shared_ptr<const engine::Sprite> StoreCatalogManager::LoadFirstSpriteFromSpritesheet(const std::string& path) {
    // Each failure is logged and gives null, which the caller sets as the icon's sprite without
    // further checks.
    if (path.empty()) {
        Log::Warning("Spritesheet path is missing or empty.");
        return nullptr;
    }
    // The path comes from the economy's custom data: only an asset path of
    // the strict form, never a file path.
    std::string error;
    std::shared_ptr<engine::SpriteSheet> sheet;
    if (engine::Assets::IsValidPath(path)) sheet = engine::Assets::TryLoad<engine::SpriteSheet>(path, error);
    // A refused path, a failed load and an empty sheet all end here; the count is tested because
    // front() on an empty list is undefined.
    if (!sheet || sheet->Count() == 0) {
        Log::Error("Failed to load spritesheet at path: " + path);
        return nullptr;
    }
    return sheet->sprites().front();
}

// Reads the run of digits right after the prefix and ignores what follows: with "SKIN_", both
// "SKIN_12" and "SKIN_12_RED" give 12. A different prefix or no digit gives none, and since a sign
// is not a digit the result is never negative.
std::optional<int> StoreCatalogManager::NumberAfterPrefix(const std::string& id, const std::string& prefix) {
    if (id.rfind(prefix, 0) != 0) return std::nullopt;
    const size_t digits = prefix.size();
    size_t end = digits;
    while (end < id.size() && id[end] >= '0' && id[end] <= '9') ++end;
    if (end == digits) return std::nullopt;
    int n = 0;
    auto [ptr, ec] = std::from_chars(id.data() + digits, id.data() + end, n);
    // Digits that do not fit an int, such as 99999999999, make from_chars report an error, and the
    // id then counts as having no number.
    if (ec != std::errc() || ptr != id.data() + end) return std::nullopt;
    return n;
}

// Walks the grids and not entries_, so the buttons are listed tab by tab in the order of the
// grid's children. A child without an entry is left out, and the text and state are read from the
// live button, so the report shows what the player sees.
std::optional<StoreReportValues> StoreCatalogManager::ReadReportValues() {
    const StoreCatalogManager* store = Instance();
    if (!store) return std::nullopt;
    StoreReportValues values;
    for (engine::GameObject* grid : {store->skinsGridParent.Get(), store->costumesGridParent.Get(),
                                     store->trailsGridParent.Get(), store->decorationsGridParent.Get()}) {
        if (!grid) continue;
        for (const auto& child : grid->children()) {
            for (const CatalogEntry& entry : store->entries_) {
                if (entry.button.Get() != child.get()) continue;
                StoreButtonReportValues b;
                b.itemId = entry.itemId;
                b.price = entry.price;
                b.currency = entry.currency;
                if (engine::Text* t = ChildText(child.get(), "ButtonText")) b.text = t->text;
                if (auto* button = child->GetComponent<engine::Button>()) b.interactable = button->interactable;
                values.catalog.push_back(std::move(b));
            }
        }
    }
    values.dailyItems = store->lastDailyStoreItems;
    if (const engine::Text* timer = store->dailyStoreTimerText.Get()) values.timer = timer->text;
    return values;
}

} // namespace game

DAYLILY_COMPONENT(game::StoreCatalogManager) {
    using S = game::StoreCatalogManager;
    d.Field("purchaseConfirmationPopup", &S::purchaseConfirmationPopup);
    d.Field("confirmationText", &S::confirmationText);
    d.Field("yesButton", &S::yesButton);
    d.Field("noButton", &S::noButton);
    d.Field("skinsGridParent", &S::skinsGridParent);
    d.Field("costumesGridParent", &S::costumesGridParent);
    d.Field("trailsGridParent", &S::trailsGridParent);
    d.Field("decorationsGridParent", &S::decorationsGridParent);
    d.Field("catalogItemPrefabCoin", &S::catalogItemPrefabCoin);
    d.Field("catalogItemPrefabRuby", &S::catalogItemPrefabRuby);
    d.Field("inventoryManager", &S::inventoryManager);
    d.Field("dailyStoreGridParent", &S::dailyStoreGridParent);
    d.Field("dailyStoreTimerText", &S::dailyStoreTimerText);
    d.Field("StoreErrorPopup", &S::StoreErrorPopup);
    d.Field("StoreErrorPopupMessage", &S::StoreErrorPopupMessage);
    d.Field("tomorrowMapItemManager", &S::tomorrowMapItemManager);
    d.Action("HandleCloseStore", &S::HandleCloseStore);
    d.Action("HideStoreErrorPopup", &S::HideStoreErrorPopup);
    // OnConfirm and OnCancel are also added as button listeners in Start. Should one press reach
    // OnConfirm twice, the second call finds the callback already taken or the purchase under way
    // and buys nothing more.
    d.Action("OnConfirm", &S::OnConfirm);
    d.Action("OnCancel", &S::OnCancel);
}
