/*
 * Shows the owned cosmetics as clickable grids and passes a click on to the components that dress
 * the frog and record what is equipped. Awake builds one item table per kind, and the other
 * methods look names and icons up there, so it has to run first. RefreshGrids turns the owned ids
 * into buttons whose clicks end in Select, which tries the item on, equips it and redraws the
 * equipped icons. Of maps a kind to its table and scene references, so the steps are written once
 * for all three kinds.
 */
#include "game/profile/WardrobePanel.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Find.hpp"
#include "engine/ui/Button.hpp"
#include "game/profile/CosmeticsDresser.hpp"
#include "game/profile/CosmeticsOwnership.hpp"

#include <utility>

namespace game {

namespace {

constexpr CosmeticKind kKinds[] = {CosmeticKind::Skin, CosmeticKind::Costume, CosmeticKind::Trail};

// Ids run from 1 to the catalog's count, and the catalog must have a name for each of them, as the
// result is dereferenced unchecked. Too few icons do no harm: with 5 items and 3 icons, items 4
// and 5 get a row without an icon.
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

// Removes the last child until none is left. The loop ends because DestroyImmediate lowers
// childCount within the call; a delayed destroy would keep it running forever.
void DestroyChildren(engine::GameObject* parent) {
    if (!parent) return;
    // At once: the grid is rebuilt in the same step and must hold only the new buttons.
    while (parent->childCount() > 0) engine::DestroyImmediate(parent->GetChild(parent->childCount() - 1));
}

} // namespace

// Hands out pointers to this panel's own members, so a Kind is valid only as long as the panel.
// Skin takes the default branch, which also makes every path return something.
WardrobePanel::Kind WardrobePanel::Of(CosmeticKind kind) {
    switch (kind) {
    case CosmeticKind::Costume:
        return {&costumeItems_, &costumeWindow, &costumeGridParent, &equippedCostumeIcon, &SelectedCostumeNameText};
    case CosmeticKind::Trail:
        return {&trailItems_, &trailWindow, &trailGridParent, &equippedTrailIcon, &SelectedTrailNameText};
    default:
        return {&frogItems_, &frogWindow, &frogGridParent, &equippedFrogIcon, &SelectedFrogNameText};
    }
}

// Null when the object has no CosmeticsOwnership; callers check for that.
CosmeticsOwnership* WardrobePanel::Ownership() const { return gameObject()->GetComponent<CosmeticsOwnership>(); }

// Copies the icon pointers, so the sprite arrays must be filled by now; a later change to them
// does not reach the tables.
void WardrobePanel::Awake() {
    BuildTable(frogItems_, CosmeticKind::Skin, frogSprites);
    BuildTable(costumeItems_, CosmeticKind::Costume, costumeSprites);
    BuildTable(trailItems_, CosmeticKind::Trail, trailSprites);
}

const InventoryItem* WardrobePanel::Item(CosmeticKind kind, int id) const {
    // Of is not const because it hands out writable pointers; the cast is sound here since the
    // table is only read.
    const std::map<int, InventoryItem>& table = *const_cast<WardrobePanel*>(this)->Of(kind).table;
    auto item = table.find(id);
    return item == table.end() ? nullptr : &item->second;
}

void WardrobePanel::RefreshGrids() {
    // All grids are emptied before anything is checked, so without ownership data or a button
    // prefab they end up empty instead of showing old items.
    for (CosmeticKind kind : kKinds) DestroyChildren(Of(kind).grid->Get());
    const CosmeticsOwnership* ownership = Ownership();
    for (CosmeticKind kind : kKinds) {
        engine::GameObject* grid = Of(kind).grid->Get();
        if (!grid || !itemButtonPrefab || !ownership) continue;
        for (int id : ownership->Owned(kind)) {
            const InventoryItem* item = Item(kind, id);
            // An owned id outside the table gets no button.
            if (!item) continue;
            engine::GameObject* copy = engine::Instantiate(*itemButtonPrefab, grid);
            if (engine::GameObject* icon = copy->FindChild("Icon")) {
                if (auto* image = icon->GetComponent<engine::Image>()) image->sprite = item->Icon;
            }
            if (auto* button = copy->GetComponent<engine::Button>()) {
                // Kind and id are copied, as the loop variables move on before any click. The
                // panel is held by plain pointer and must live as long as its buttons.
                button->onClick.AddListener([this, kind, id] { Select(kind, id); });
            }
        }
    }
    UpdateEquippedIcons();
}

void WardrobePanel::UpdateEquippedIcons() {
    const CosmeticsOwnership* ownership = Ownership();
    if (!ownership) return;
    for (CosmeticKind kind : kKinds) {
        // An equipped id without a row leaves the icon as it was.
        const InventoryItem* item = Item(kind, ownership->Equipped(kind));
        if (!item) continue;
        if (engine::Image* icon = Of(kind).equippedIcon->Get()) icon->sprite = item->Icon;
    }
}

// Despite the name, a second call for the open kind leaves it open; nothing here closes all three
// windows.
void WardrobePanel::ToggleWindow(CosmeticKind shown) {
    for (CosmeticKind kind : kKinds) {
        if (engine::GameObject* window = Of(kind).window->Get()) window->SetActive(kind == shown);
    }
    if (engine::Text* name = Of(shown).selectedName->Get()) name->text.clear();
}

void WardrobePanel::Select(CosmeticKind kind, int id) {
    // The try-on needs neither a table row nor ownership data; each step below is skipped by
    // itself when its part is missing.
    if (CosmeticsDresser* dresser = gameObject()->GetComponent<CosmeticsDresser>()) dresser->TryOn(kind, id);
    const InventoryItem* item = Item(kind, id);
    if (engine::Text* name = Of(kind).selectedName->Get(); name && item) name->text = item->Name;
    // Must come before the icons are redrawn, because UpdateEquippedIcons reads the equipped id
    // back from the ownership.
    if (CosmeticsOwnership* ownership = Ownership()) ownership->SetEquipped(kind, id);
    UpdateEquippedIcons();
}

// The members named after the frog belong to the Skin kind.
void WardrobePanel::ToggleFrogWindow() { ToggleWindow(CosmeticKind::Skin); }
void WardrobePanel::ToggleCostumeWindow() { ToggleWindow(CosmeticKind::Costume); }
void WardrobePanel::ToggleTrailWindow() { ToggleWindow(CosmeticKind::Trail); }
void WardrobePanel::SelectSkin(int id) { Select(CosmeticKind::Skin, id); }
void WardrobePanel::SelectCostume(int id) { Select(CosmeticKind::Costume, id); }
void WardrobePanel::SelectTrail(int id) { Select(CosmeticKind::Trail, id); }

std::optional<WardrobeReportValues> WardrobePanel::ReadReportValues() {
    WardrobePanel* panel = engine::FindObjectOfType<WardrobePanel>(true);
    if (!panel) return std::nullopt;
    WardrobeReportValues values;
    const std::pair<CosmeticKind, const char*> tabs[] = {
        {CosmeticKind::Skin, "skins"}, {CosmeticKind::Costume, "costumes"}, {CosmeticKind::Trail, "trails"}};
    for (const auto& [kind, name] : tabs) {
        const engine::GameObject* window = panel->Of(kind).window->Get();
        // Tests the whole parent chain: a window left active under a hidden parent counts as
        // closed. The first open window in the order skins, costumes, trails gives the tab.
        if (window && window->activeInHierarchy()) {
            values.open = true;
            values.tab = name;
            break;
        }
    }
    return values;
}

} // namespace game

DAYLILY_COMPONENT(game::WardrobePanel) {
    using W = game::WardrobePanel;
    d.Field("frogSprites", &W::frogSprites);
    d.Field("costumeSprites", &W::costumeSprites);
    d.Field("trailSprites", &W::trailSprites);
    d.Field("frogWindow", &W::frogWindow);
    d.Field("costumeWindow", &W::costumeWindow);
    d.Field("trailWindow", &W::trailWindow);
    d.Field("itemButtonPrefab", &W::itemButtonPrefab);
    d.Field("frogGridParent", &W::frogGridParent);
    d.Field("costumeGridParent", &W::costumeGridParent);
    d.Field("trailGridParent", &W::trailGridParent);
    d.Field("equippedFrogIcon", &W::equippedFrogIcon);
    d.Field("equippedCostumeIcon", &W::equippedCostumeIcon);
    d.Field("equippedTrailIcon", &W::equippedTrailIcon);
    d.Field("SelectedFrogNameText", &W::SelectedFrogNameText);
    d.Field("SelectedCostumeNameText", &W::SelectedCostumeNameText);
    d.Field("SelectedTrailNameText", &W::SelectedTrailNameText);
    // The window switches are the actions registered here; grid buttons get their listeners in
    // RefreshGrids instead.
    d.Action("ToggleFrogWindow", &W::ToggleFrogWindow);
    d.Action("ToggleCostumeWindow", &W::ToggleCostumeWindow);
    d.Action("ToggleTrailWindow", &W::ToggleTrailWindow);
}
