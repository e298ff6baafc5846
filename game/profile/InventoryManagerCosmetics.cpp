// The cosmetics side of the profile hub: the item tables, the grids of owned
// items, trying items on and the equip or unlock panel; what is owned and
// equipped, and its saves, are CosmeticsOwnership's.

#include "game/profile/InventoryManager.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Find.hpp"
#include "engine/core/Log.hpp"
#include "game/profile/CosmeticsWearer.hpp"
#include "services/Services.hpp"
#include "services/economy/EconomyException.hpp"

#include <exception>

namespace game {

namespace {

using engine::Log;

/// What one kind of cosmetics works with, so each step is written once.
struct KindView {
    // The fields are filled by position in View, and several neighbours share a type, so a new or
    // moved field needs the same change in all three returns there. The references point at the
    // hub's own members: writes through them change the hub, and a view must not outlive it.
    CosmeticKind kind;
    const char* word; // "skin", as the log lines name the kind
    CosmeticsOwnership& ownership;
    std::map<int, InventoryItem>& table;
    engine::Ref<engine::GameObject>& window;
    engine::Ref<engine::GameObject>& grid;
    engine::Ref<engine::Image>& equippedIcon;
    engine::Ref<engine::Text>& selectedName;
    engine::Ref<engine::GameObject>& holder;
    engine::Ref<engine::Button>& button;
    engine::Ref<engine::Text>& buttonText;
};

// Picks the hub members that belong to one kind. Any value other than Costume or Trail gets the
// skin view, and its kind field is then Skin whatever was passed in.
KindView View(InventoryManager& hub, CosmeticKind kind) {
    switch (kind) {
    case CosmeticKind::Costume:
        return {kind, "costume", hub.GetCosmeticsOwnership(), hub.allCostumeItems, hub.costumeWindow,
                hub.costumeGridParent, hub.equippedCostumeIcon, hub.SelectedCostumeNameText,
                hub.Costume_ItemNameAndEquipButtonHolder, hub.Costume_UnlockOrEquipButton,
                hub.Costume_UnlockOrEquipButtonText};
    case CosmeticKind::Trail:
        return {kind, "trail", hub.GetCosmeticsOwnership(), hub.allTrailItems, hub.trailWindow,
                hub.trailGridParent, hub.equippedTrailIcon, hub.SelectedTrailNameText,
                hub.Trail_ItemNameAndEquipButtonHolder, hub.Trail_UnlockOrEquipButton,
                hub.Trail_UnlockOrEquipButtonText};
    default:
        return {CosmeticKind::Skin, "skin", hub.GetCosmeticsOwnership(), hub.allFrogItems, hub.frogWindow,
                hub.frogGridParent, hub.equippedFrogIcon, hub.SelectedFrogNameText,
                hub.Skin_ItemNameAndEquipButtonHolder, hub.Skin_UnlockOrEquipButton,
                hub.Skin_UnlockOrEquipButtonText};
    }
}

// Every loop over the kinds runs through this list; a kind left out would never have its window
// hidden, its grid filled or its equipped icon updated.
constexpr CosmeticKind kKinds[] = {CosmeticKind::Skin, CosmeticKind::Costume, CosmeticKind::Trail};

// Fills the table with ids 1 to Count(kind). Icons are counted from 0, so id 3 takes icons[2]; an
// id past the end of the icon list still gets its entry, only without an icon. The catalog's name
// is dereferenced unchecked, so each id in that range must have one.
void BuildTable(std::map<int, InventoryItem>& table, CosmeticKind kind,
                const std::vector<std::shared_ptr<const engine::Sprite>>& icons) {
    table.clear();
    for (int id = 1; id <= CosmeticsCatalog::Count(kind); ++id) {
        InventoryItem item;
        item.ID = id;
        item.Name = std::string(*CosmeticsCatalog::Name(kind, id));
        if (static_cast<size_t>(id - 1) < icons.size()) item.Icon = icons[static_cast<size_t>(id - 1)];
        table.emplace(id, std::move(item));
    }
}

// The loop ends only because each destroy lowers childCount; a call that left the child attached
// for now would never let it finish.
void DestroyChildren(engine::GameObject* parent) {
    if (!parent) return;
    // At once: the grid is rebuilt in the same step and must hold only the new buttons.
    while (parent->childCount() > 0) engine::DestroyImmediate(parent->GetChild(parent->childCount() - 1));
}

/// The asset at `index`, or none (logged) when the scene's table is shorter.
template <typename T>
std::shared_ptr<const T> AssetAt(const std::vector<std::shared_ptr<const T>>& table, int index, const char* word) {
    // An empty slot counts as missing just like an index out of range. With 5 entries, index 4 can
    // pass and index 5 gives the warning and null, on which the callers skip the change of
    // clothes.
    if (index >= 0 && static_cast<size_t>(index) < table.size() && table[static_cast<size_t>(index)]) {
        return table[static_cast<size_t>(index)];
    }
    Log::Warning("The scene has no {0} asset at index {1}; the frog keeps its {0}.", word, index);
    return nullptr;
}

// Sets the panel's button to one of three states: owned and equipped shows "Equip" greyed out,
// owned but not equipped equips on click, and not owned starts UnlockItem. It is called again
// after each equip or unlock, so the button follows the new state.
void ShowPanel(InventoryManager& hub, CosmeticKind kind, int id) {
    KindView v = View(hub, kind);
    if (engine::GameObject* holder = v.holder.Get()) holder->SetActive(true);
    engine::Button* button = v.button.Get();
    auto setText = [&v](const char* text) {
        if (engine::Text* t = v.buttonText.Get()) t->text = text;
    };
    if (v.ownership.Owns(v.kind, id)) {
        setText("Equip");
        // Old listeners go first, otherwise one click would also act on the items shown before.
        if (button) button->onClick.RemoveAllListeners();
        if (id == v.ownership.Equipped(v.kind)) {
            if (button) button->interactable = false;
            // Leaves before the last line, which would make the button clickable again.
            return;
        }
        if (button) {
            // The kind and id are copied into the listener because it runs long after this call
            // has returned; the local view must not be captured here.
            button->onClick.AddListener([&hub, kind, id] {
                switch (kind) {
                case CosmeticKind::Costume: hub.EquipCostume(id); break;
                case CosmeticKind::Trail: hub.EquipTrail(id); break;
                default: hub.EquipSkin(id); break;
                }
            });
        }
    } else {
        // The price is written out in this text, while UnlockItem charges UnlockPriceCoins, so the
        // two have to be changed together.
        setText("Unlock - 10 coins");
        if (button) {
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([&hub, kind, id] {
                engine::FireAndForget(hub.UnlockItem(kind, id), "Unlocking a cosmetic item");
            });
        }
    }
    if (button) button->interactable = true;
}

// The equipped id is set before ShowPanel, which compares against it to grey the button out.
void Equip(InventoryManager& hub, CosmeticKind kind, int id) {
    KindView v = View(hub, kind);
    v.ownership.SetEquipped(v.kind, id);
    Log::Info(std::string("Equipped ") + v.word + ": " + std::to_string(id));
    ShowPanel(hub, kind, id);
}

// Opens the window of the given kind and closes the other two. Calling it again for the open
// window leaves it open and only clears the selected name.
void ToggleWindow(InventoryManager& hub, CosmeticKind shown) {
    for (CosmeticKind kind : kKinds) {
        KindView v = View(hub, kind);
        if (engine::GameObject* window = v.window.Get()) window->SetActive(kind == shown);
    }
    if (engine::Text* name = View(hub, shown).selectedName.Get()) name->text.clear();
}

// Trying an item on also equips it: the frog wears the asset, the name is shown, and the id
// becomes the equipped one without a check that it is owned.
void Select(InventoryManager& hub, CosmeticKind kind, int id) {
    KindView v = View(hub, kind);
    CosmeticsWearer* frog = hub.player.Get();
    if (frog) {
        if (kind == CosmeticKind::Skin) {
            // Asset tables are indexed by the id itself, as index 0 stands for nothing equipped:
            // skin 3 is skins[3], while its icon is frogSprites[2].
            if (auto asset = AssetAt(hub.skins, id, "skin")) frog->WearSkin(asset);
            frog->RestartSmoke();
        } else if (kind == CosmeticKind::Costume) {
            if (auto asset = AssetAt(hub.costumes, id, "costume")) frog->WearCostume(asset);
            frog->RestartSmoke();
        } else {
            if (auto asset = AssetAt(hub.trails, id, "trail")) frog->WearTrail(asset);
        }
        // Runs after the new asset has been handed over, and also when none was found.
        frog->UpdateSkins();
    }
    auto item = v.table.find(id);
    // An id without a table entry leaves the name as it was.
    if (engine::Text* name = v.selectedName.Get(); name && item != v.table.end()) name->text = item->second.Name;
    v.ownership.SetEquipped(v.kind, id);
    // Has to follow SetEquipped, since the icons are chosen from the equipped ids.
    hub.UpdateEquippedUI();
}

} // namespace

// The item tables must be built before the grids and equipped icons are refreshed: both skip ids
// they cannot find, so empty tables would give empty grids without any message.
void InventoryManager::Awake() {
    GetWallet();
    GetDecorationStock();
    GetCosmeticsOwnership();
    BuildTable(allFrogItems, CosmeticKind::Skin, frogSprites);
    BuildTable(allCostumeItems, CosmeticKind::Costume, costumeSprites);
    BuildTable(allTrailItems, CosmeticKind::Trail, trailSprites);
}

// Rebuilds the grids from the owned ids. All three are emptied first, so a kind without a button
// prefab ends up with an empty grid rather than outdated buttons.
void InventoryManager::RefreshInventoryGrids() {
    for (CosmeticKind kind : kKinds) DestroyChildren(View(*this, kind).grid.Get());
    for (CosmeticKind kind : kKinds) {
        KindView v = View(*this, kind);
        engine::GameObject* grid = v.grid.Get();
        if (!grid || !itemButtonPrefab) continue;
        for (int id : v.ownership.Owned(kind)) {
            auto item = v.table.find(id);
            // An owned id outside the catalog's range gets no button.
            if (item == v.table.end()) continue;
            engine::GameObject* copy = engine::Instantiate(*itemButtonPrefab, grid);
            if (engine::GameObject* icon = copy->FindChild("Icon")) {
                if (auto* image = icon->GetComponent<engine::Image>()) image->sprite = item->second.Icon;
            }
            if (auto* button = copy->GetComponent<engine::Button>()) {
                // Each button keeps its own copy of kind and id, so it still selects its own item
                // after the loop has moved on.
                button->onClick.AddListener([this, kind, id] {
                    switch (kind) {
                    case CosmeticKind::Costume: SelectCostume(id); break;
                    case CosmeticKind::Trail: SelectTrail(id); break;
                    default: SelectSkin(id); break;
                    }
                });
            }
        }
    }
    GetDecorationStock().RefreshDecorativeItems();
    UpdateEquippedUI();
}

void InventoryManager::UpdateEquippedUI() {
    for (CosmeticKind kind : kKinds) {
        KindView v = View(*this, kind);
        auto item = v.table.find(v.ownership.Equipped(kind));
        // While nothing is equipped the id is 0, which the table does not hold as it starts at 1,
        // so the icon keeps its picture.
        if (item == v.table.end()) continue;
        if (engine::Image* icon = v.equippedIcon.Get()) icon->sprite = item->second.Icon;
    }
}

// Dresses the frog from the equipped id in memory and reads no storage itself, so the saved ids
// have to be loaded before. With nothing equipped the id is 0 and the table's first asset is worn.
void InventoryManager::LoadSkinFromSave() {
    CosmeticsWearer* frog = player.Get();
    if (!frog) return;
    if (auto asset = AssetAt(skins, GetCosmeticsOwnership().Equipped(CosmeticKind::Skin), "skin")) frog->WearSkin(asset);
    frog->UpdateSkins();
}

void InventoryManager::LoadCostumeFromSave() {
    CosmeticsWearer* frog = player.Get();
    if (!frog) return;
    if (auto asset = AssetAt(costumes, GetCosmeticsOwnership().Equipped(CosmeticKind::Costume), "costume")) frog->WearCostume(asset);
    frog->UpdateSkins();
}

void InventoryManager::LoadTrailFromSave() {
    CosmeticsWearer* frog = player.Get();
    if (!frog) return;
    if (auto asset = AssetAt(trails, GetCosmeticsOwnership().Equipped(CosmeticKind::Trail), "trail")) frog->WearTrail(asset);
    frog->UpdateSkins();
}

void InventoryManager::EquipSkin(int id) { Equip(*this, CosmeticKind::Skin, id); }
void InventoryManager::EquipCostume(int id) { Equip(*this, CosmeticKind::Costume, id); }
void InventoryManager::EquipTrail(int id) { Equip(*this, CosmeticKind::Trail, id); }
// A press only sets up the panel for the item; equipping or unlocking waits for the panel's own
// button.
void InventoryManager::HandleSkinButtonPress(int id) { ShowPanel(*this, CosmeticKind::Skin, id); }
void InventoryManager::HandleCostumeButtonPress(int id) { ShowPanel(*this, CosmeticKind::Costume, id); }
void InventoryManager::HandleTrailButtonPress(int id) { ShowPanel(*this, CosmeticKind::Trail, id); }
void InventoryManager::ToggleFrogWindow() { ToggleWindow(*this, CosmeticKind::Skin); }
void InventoryManager::ToggleCostumeWindow() { ToggleWindow(*this, CosmeticKind::Costume); }
void InventoryManager::ToggleTrailWindow() { ToggleWindow(*this, CosmeticKind::Trail); }
void InventoryManager::SelectSkin(int id) { Select(*this, CosmeticKind::Skin, id); }
void InventoryManager::SelectCostume(int id) { Select(*this, CosmeticKind::Costume, id); }
void InventoryManager::SelectTrail(int id) { Select(*this, CosmeticKind::Trail, id); }

std::optional<WardrobeReportValues> InventoryManager::ReadWardrobeReportValues() {
    InventoryManager* hub = engine::FindObjectOfType<InventoryManager>(true);
    if (!hub) return std::nullopt;
    WardrobeReportValues values;
    const std::pair<CosmeticKind, const char*> tabs[] = {
        {CosmeticKind::Skin, "skins"}, {CosmeticKind::Costume, "costumes"}, {CosmeticKind::Trail, "trails"}};
    for (const auto& [kind, name] : tabs) {
        const engine::GameObject* window = View(*hub, kind).window.Get();
        // A window that is active itself but sits under a hidden parent does not count as open.
        if (window && window->activeInHierarchy()) {
            values.open = true;
            values.tab = name;
            break;
        }
    }
    // With no window open the defaults are returned, which differs from the empty result given
    // without a hub.
    return values;
}

// Returns without waiting for the save to finish; code that needs the outcome awaits SaveInventory
// instead.
void InventoryManager::ManualSave() { engine::FireAndForget(SaveInventory(), "Saving the equipped cosmetics"); }

engine::Task<void> InventoryManager::SaveInventory() {
    // An error from the save passes on to whoever awaits this task, and the success line is not
    // logged.
    co_await GetCosmeticsOwnership().SaveEquipped();
    Log::Info("Inventory saved successfully.");
}

// Buys one item: checks the coins, adds the item to the economy inventory, takes the coins, then
// records it as owned and saves. The early returns come before the in-progress flag is set, so
// they have nothing to undo.
engine::Task<void> InventoryManager::UnlockItem(CosmeticKind kind, int id) {
    KindView v = View(*this, kind);
    // A balance of exactly the price is enough.
    if (GetWallet().Coins() < UnlockPriceCoins) {
        Log::Info(std::string("Not enough coins to unlock this ") + v.word + ".");
        co_return;
    }
    // No co_await stands between this test and the setting of the flag, so a second click cannot
    // slip in between them.
    if (unlockInProgress_) {
        Log::Warning("An unlock is already on its way; {0} {1} waits for its own click.", v.word, id);
        co_return;
    }
    std::optional<std::string> itemId = CosmeticsCatalog::EconomyId(kind, id);
    if (!itemId) {
        Log::Error("There is no {0} {1} to unlock.", v.word, id);
        co_return;
    }
    // The owned lists are rebuilt from the economy inventory at every start, so
    // the item goes there first; the coins are taken only once it is held.
    unlockInProgress_ = true;
    // Each way out from here on goes through ShowPanel, which makes the button usable again or
    // greys it out as the item's state requires.
    if (engine::Button* button = v.button.Get()) button->interactable = false;
    try {
        co_await services::Services::Suite().Economy().AddInventoryItem(*itemId);
    } catch (const services::EconomyException& e) {
        // The flag must be cleared on failure too, or every later unlock in this scene would be
        // refused. No coins have been taken yet, and the renewed panel lets the player try again.
        unlockInProgress_ = false;
        Log::Error("Economy error while unlocking {0} {1}: {2}", v.word, id, services::ToString(e.Reason()));
        ShowPanel(*this, kind, id);
        co_return;
    } catch (const std::exception& e) {
        unlockInProgress_ = false;
        Log::Error("Error while unlocking {0} {1}: {2}", v.word, id, e.what());
        ShowPanel(*this, kind, id);
        co_return;
    }
    unlockInProgress_ = false;
    try {
        // The item is already held at this point, so a failed coin save is only logged and the
        // unlock goes on.
        co_await GetWallet().RemoveCoins(UnlockPriceCoins);
    } catch (const std::exception& e) {
        Log::Error("The coins for {0} {1} were taken here but not saved: {2}", v.word, id, e.what());
    }
    // Has to come before ShowPanel, which would otherwise offer the same item for sale again
    // instead of "Equip".
    v.ownership.AddOwned(kind, id);
    Log::Info(std::string("Unlocked ") + v.word + ": " + std::to_string(id));
    ShowPanel(*this, kind, id);
    ManualSave();
}

} // namespace game
