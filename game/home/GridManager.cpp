/*
 * Runs the decoration grid of the home: converts world points to cells, decides whether an item
 * fits, creates and removes placed items, and reads the pointer each frame to flip or remove them.
 * The shared state is `placedItems`, where each cell of an item's footprint maps to the same
 * object, so an item is found from any of its cells and must be erased from all of them. PlaceItem
 * asks CanPlace before Instantiate registers the cells, while LoadPlaceItem skips that test. Awake
 * has to fill `restrictedCells` before placements are judged, since the room's border both blocks
 * items and supports them.
 */
#include "game/home/GridManager.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/Material.hpp"
#include "engine/ui/Text.hpp"
#include "game/profile/DecorationStock.hpp"
#include "game/home/MetaManager.hpp"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

using engine::Log;

/// Frame times add up with rounding: a hold of exactly the duration in frames counts.
constexpr double kHoldTolerance = 1e-4;

// One frame of pointer input in the same shape for touch and mouse, so the callers need not know
// which it was.
struct PointerState {
    bool down = false;
    bool held = false;
    bool up = false;
    engine::Vec2 position;
};

/// Finger 0 when it touches, else mouse button 0.
PointerState ReadPointer() {
    // While a finger touches, the mouse is ignored.
    if (engine::Input::touchCount() > 0) {
        const engine::Touch t = engine::Input::GetTouch(0);
        // A cancelled touch counts as a release, so it also ends a hold.
        const bool ended = t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
        // The first frame of a touch is both down and held; its last frame is up and no longer
        // held.
        return {t.phase == engine::TouchPhase::Began, !ended, ended, t.position};
    }
    return {engine::Input::GetMouseButtonDown(0), engine::Input::GetMouseButton(0), engine::Input::GetMouseButtonUp(0),
            engine::Input::mousePosition()};
}

// Cuts white space from both ends, so " Sofa " becomes "Sofa"; a blank text gives an empty one.
std::string Trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n\f\v");
    return std::string(s.substr(first, last - first + 1));
}

} // namespace

// Marks the one-cell border of the room as restricted: the full bottom and top rows first, then
// the sides without the corners already added. With RoomRight 4 and RoomTop 3 that is 10 cells
// plus 4, 14 in all.
void GridManager::Awake() {
    restrictedCells.clear();
    for (int x = 0; x <= RoomRight; ++x) {
        restrictedCells.insert({x, 0});
        restrictedCells.insert({x, RoomTop});
    }
    for (int y = 1; y < RoomTop; ++y) {
        restrictedCells.insert({0, y});
        restrictedCells.insert({RoomRight, y});
    }
    BuildOverlay();
}

// Draws the grid as one child object per line, placed from the origin and cell size as they are at
// this moment; later changes to those fields do not move the lines.
void GridManager::BuildOverlay() {
    engine::GameObject* overlay = engine::GameObject::Create("GridOverlay");
    overlay->transform().SetPosition({0.0f, 0.0f, 0.0f});
    const float ox = gridOrigin.x;
    const float oy = gridOrigin.y;
    const float oz = gridOrigin.z;
    auto line = [&](engine::Vec3 from, engine::Vec3 to) {
        engine::GameObject* child = engine::GameObject::Create("GridLine", overlay);
        auto* renderer = child->AddComponent<engine::LineRenderer>();
        renderer->SetPositions({from, to});
        renderer->SetStartWidth(0.01f);
        renderer->SetEndWidth(0.01f);
        auto material = std::make_shared<engine::Material>("GridLine", "Sprites/Default");
        material->SetColor("_Color", engine::Color{1.0f, 1.0f, 1.0f, 0.3f});
        renderer->SetMaterial(std::move(material));
        renderer->SetColors(engine::Color{1.0f, 1.0f, 1.0f, 0.3f}, engine::Color{1.0f, 1.0f, 1.0f, 0.3f});
        renderer->SetSortingOrder(50);
    };
    // Counting up to and including the width draws the closing edge as well: a grid of 10 by 6
    // cells gets 11 upright and 7 level lines.
    for (int i = 0; i <= gridWidth; ++i) {
        line({ox + cellSize * static_cast<float>(i), oy, oz},
             {ox + cellSize * static_cast<float>(i), oy + cellSize * static_cast<float>(gridHeight), oz});
    }
    for (int j = 0; j <= gridHeight; ++j) {
        line({ox, oy + cellSize * static_cast<float>(j), oz},
             {ox + cellSize * static_cast<float>(gridWidth), oy + cellSize * static_cast<float>(j), oz});
    }
    gridOverlay = overlay;
    gridInitialized = true;
    // Hidden until Update finds decorate mode on.
    overlay->SetActive(false);
}

// Rounds down rather than towards zero, so points just left of or below the origin do not land in
// cell 0: with origin 0 and cell size 0.5, x = -0.2 gives floor(-0.4) = -1. The result may lie
// outside the grid, so callers must check it.
GridCell GridManager::GetGridPositionFromWorld(engine::Vec3 p) const {
    return {static_cast<int>(std::floor((p.x - gridOrigin.x) / cellSize)),
            static_cast<int>(std::floor((p.y - gridOrigin.y) / cellSize))};
}

// The half cell moves from the cell's lower left corner to its middle: with origin 0 and cell size
// 0.5, column 2 gives 1.0 + 0.25 = 1.25.
engine::Vec3 GridManager::CellCentre(GridCell cell) const {
    return {gridOrigin.x + cellSize * static_cast<float>(cell.x) + cellSize / 2.0f,
            gridOrigin.y + cellSize * static_cast<float>(cell.y) + cellSize / 2.0f, gridOrigin.z};
}

// A cell must satisfy both the grid size and the room. The grid size is exclusive and the room's
// limits are inclusive, so with a width of 10 and RoomRight 8, column 8 is the last one inside.
bool GridManager::IsInsideGrid(GridCell c) const {
    return c.x >= 0 && c.y >= 0 && c.x < gridWidth && c.y < gridHeight && c.x <= RoomRight && c.y <= RoomTop;
}

// An occupied cell refuses every item; a free border cell takes solid items only.
bool GridManager::IsCellValidAndEmpty(GridCell cell, const Iteminfo& item) const {
    if (!IsInsideGrid(cell)) return false;
    if (placedItems.count(cell)) return false;
    if (restrictedCells.count(cell)) return item.itemType == ItemType::Solid;
    return true;
}

// Looks at the row just under the item, and one supporting cell is enough: an item 2 wide at (3,
// 1) stands if either (3, 0) or (4, 0) holds it. Border cells support, and so do placed items of
// type Solid or Platform. In row 0 the cells below have y = -1, which Awake never restricts, so
// the border gives no support there.
bool GridManager::IsSupported(int x, int y, const Iteminfo& item) const {
    for (int i = 0; i < item.width; ++i) {
        const GridCell below{x + i, y - 1};
        if (restrictedCells.count(below)) return true;
        auto it = placedItems.find(below);
        if (it == placedItems.end()) continue;
        engine::GameObject* under = it->second.Get();
        const Iteminfo* info = under ? under->GetComponent<Iteminfo>() : nullptr;
        if (info && (info->itemType == ItemType::Solid || info->itemType == ItemType::Platform)) return true;
    }
    return false;
}

// Tells whether an item anchored at its lower left cell (x, y) may stand there, without changing
// the grid. `unsupported` is written on each call that passes it; `failedCell` only when the
// footprint is the reason for refusal.
bool GridManager::CanPlace(int x, int y, const Iteminfo& item, GridCell* failedCell, bool* unsupported) const {
    if (unsupported) *unsupported = false;
    // Support is judged before the footprint, so a floating solid item is reported as unsupported
    // even if its cells are taken too.
    if (item.itemType == ItemType::Solid && (item.width <= 0 || !IsSupported(x, y, item))) {
        if (unsupported) *unsupported = true;
        return false;
    }
    // A footprint of no cells would stand on the grid without being in it.
    if (item.width <= 0 || item.height <= 0) {
        if (failedCell) *failedCell = {x, y};
        return false;
    }
    // Goes column by column, upwards in each, and reports the first cell that refuses.
    for (int i = 0; i < item.width; ++i) {
        for (int j = 0; j < item.height; ++j) {
            const GridCell cell{x + i, y + j};
            if (!IsCellValidAndEmpty(cell, item)) {
                if (failedCell) *failedCell = cell;
                return false;
            }
        }
    }
    return true;
}

// Reads a template's Iteminfo from a built copy, kept per template under an inactive holder. The
// preview asks every frame, so building a copy each time would be wasteful. Null for a null
// template or one without the component.
const Iteminfo* GridManager::InfoOf(const engine::TemplateRef& itemPrefab) {
    if (!itemPrefab) return nullptr;
    auto it = probes_.find(itemPrefab.get());
    // The second test builds a new probe when the kept one has been destroyed.
    if (it == probes_.end() || !it->second) {
        if (!probeHolder_) {
            engine::GameObject* holder = engine::GameObject::Create("TemplateProbes", gameObject());
            holder->SetActive(false); // the copies are read, never run
            probeHolder_ = holder;
        }
        it = probes_.insert_or_assign(itemPrefab.get(), engine::Ref<engine::GameObject>(itemPrefab->Build(probeHolder_.Get())))
                 .first;
    }
    engine::GameObject* probe = it->second.Get();
    return probe ? probe->GetComponent<Iteminfo>() : nullptr;
}

// Creates the item and registers its footprint without any test; cells already taken are handed
// over to the new item, so callers must check first where that matters.
engine::GameObject* GridManager::Instantiate(int x, int y, const engine::TemplateRef& itemPrefab) {
    // The object sits at the centre of its anchor cell, whatever its size.
    engine::GameObject* copy = engine::Instantiate(*itemPrefab, CellCentre({x, y}), 0.0f, itemsParent.Get());
    const Iteminfo* info = copy->GetComponent<Iteminfo>();
    // An item 1 wide and 2 high at (3, 4) takes (3, 4) and (3, 5). A copy without Iteminfo takes
    // no cells.
    for (int i = 0; info && i < info->width; ++i)
        for (int j = 0; j < info->height; ++j) placedItems[{x + i, y + j}] = copy;
    return copy;
}

// Places an item for the player if the rules allow it. The result matters to DragItemUI, which
// takes one from the stock only on true. The description text is cleared even when the placement
// is then refused.
bool GridManager::PlaceItem(int x, int y, const engine::TemplateRef& itemPrefab) {
    MetaManager* meta = metaManager.Get();
    if (meta && meta->decorationItemInfo) meta->decorationItemInfo->text.clear();
    // A null template also ends here, as InfoOf returns null for it.
    const Iteminfo* info = InfoOf(itemPrefab);
    if (!info) {
        Log::Error("Item prefab is missing Iteminfo component!");
        return false;
    }
    GridCell failed{x, y};
    bool unsupported = false;
    if (!CanPlace(x, y, *info, &failed, &unsupported)) {
        if (unsupported) {
            Log::Warning("Cannot place solid item: no support below.");
        } else {
            Log::Warning("Cannot place item at {0}: either out of bounds or already occupied.", failed.ToString());
        }
        return false;
    }
    engine::GameObject* copy = Instantiate(x, y, itemPrefab);
    if (engine::ParticleSystem* effect = particlePlace.Get()) {
        effect->transform().SetPosition(copy->transform().position());
        effect->Play();
    }
    return true;
}

// Places without testing bounds, support or overlap, so a solid item may be created before the one
// it stands on. Neither the description text nor the placing effect is touched.
bool GridManager::LoadPlaceItem(int x, int y, const engine::TemplateRef& itemPrefab) {
    if (!itemPrefab) {
        Log::Error("LoadPlaceItem: itemPrefab is null");
        return false;
    }
    // Without Iteminfo the object would hold no cells, and no later lookup by cell could find it.
    if (!InfoOf(itemPrefab)) {
        Log::Error("LoadPlaceItem: Item prefab is missing Iteminfo component!");
        return false;
    }
    Instantiate(x, y, itemPrefab);
    return true;
}

// Takes away the whole item that covers the cell, whichever of its cells is given, and returns it
// to the stock.
bool GridManager::RemoveItem(int x, int y) {
    engine::GameObject* item = GetPlacedItemAt(x, y);
    if (!item) {
        Log::Warning("No item found at grid position {0}.", GridCell{x, y}.ToString());
        return false;
    }
    // All cells of the item must go, or those left behind would still count as occupied. Erasing
    // yields the next entry, so the loop steps on by itself only when it keeps one.
    for (auto it = placedItems.begin(); it != placedItems.end();) {
        if (it->second.Get() != item) {
            ++it;
            continue;
        }
        it = placedItems.erase(it);
        if (engine::ParticleSystem* effect = particleDestroy.Get()) {
            effect->transform().SetPosition(item->transform().position());
            effect->Play();
        }
    }
    const Iteminfo* info = item->GetComponent<Iteminfo>();
    const int itemId = info ? info->itemId : 0;
    Log::Info("Returning item id " + std::to_string(itemId) + " to inventory");
    if (DecorationStock* decorations = decorationStock.Get()) decorations->ReturnDecoration(itemId);
    // Comes last, because the position and the id are read from the item above.
    engine::Destroy(item);
    return true;
}

// Lists each living item once, although a 2 by 2 item has four entries in the map.
std::vector<engine::GameObject*> GridManager::GetUniquePlacedItems() const {
    std::vector<engine::GameObject*> out;
    for (const auto& [cell, ref] : placedItems) {
        engine::GameObject* item = ref.Get();
        if (item && std::find(out.begin(), out.end(), item) == out.end()) out.push_back(item);
    }
    return out;
}

std::vector<GridCell> GridManager::GetOccupiedCells() const {
    std::vector<GridCell> out;
    for (const auto& [cell, ref] : placedItems) out.push_back(cell);
    return out;
}

// Null both for a free cell and for an entry whose object is gone, so callers need one test.
engine::GameObject* GridManager::GetPlacedItemAt(int x, int y) const {
    auto it = placedItems.find({x, y});
    return it == placedItems.end() ? nullptr : it->second.Get();
}

// Unlike RemoveItem, this returns nothing to the stock and plays no effect.
void GridManager::ClearAllDecorations() {
    for (engine::GameObject* item : GetUniquePlacedItems()) engine::Destroy(item);
    placedItems.clear();
}

// Only the template's own name is trimmed, so `name` must come without surrounding white space.
// The first match wins; null when there is none.
engine::TemplateRef GridManager::GetPrefabByName(std::string_view name) const {
    for (const engine::TemplateRef& t : availablePrefabs)
        if (t && Trimmed(t->name()) == name) return t;
    return nullptr;
}

// None without a manager or its camera. The cell is not checked against the grid.
std::optional<GridCell> GridManager::CellUnderScreenPoint(engine::Vec2 screen, float depth) const {
    const MetaManager* meta = metaManager.Get();
    const engine::Camera* camera = meta ? meta->metaCamera.Get() : nullptr;
    if (!camera) return std::nullopt;
    return GetGridPositionFromWorld(camera->ScreenToWorldPoint({screen.x, screen.y, depth}));
}

bool GridManager::TakesInput() const {
    const MetaManager* meta = metaManager.Get();
    return meta && meta->isInMainPageForCustomization && meta->isDecorativeModeOn;
}

// Uses the same CanPlace as PlaceItem, so green means that a drop there is accepted. Without a
// camera there is no cell and the preview turns red.
void GridManager::UpdatePreviewHighlightColor(const engine::TemplateRef& itemPrefab) {
    engine::SpriteRenderer* preview = previewHighlight.Get();
    if (!preview || !itemPrefab) return;
    const Iteminfo* info = InfoOf(itemPrefab);
    if (!info) return;
    const std::optional<GridCell> anchor = CellUnderScreenPoint(ReadPointer().position, 10.0f);
    const bool valid = anchor && CanPlace(anchor->x, anchor->y, *info);
    preview->SetColor(valid ? engine::Color{0.0f, 1.0f, 0.0f, 1.0f} : engine::Color{1.0f, 0.0f, 0.0f, 1.0f});
}

// A press on an item flips it at once and also starts a hold, which removes the item when it lasts
// long enough. Removal runs before the flip, so with a hold duration of 0 the item is already gone
// from the map and is not flipped.
void GridManager::Update() {
    const PointerState pointer = ReadPointer();
    // Presses belong to the frog outside decorate mode: aiming in the home
    // must never take a decoration away or turn it.
    const bool takesInput = TakesInput();
    // Leaving decorate mode in the middle of a hold cancels it.
    if (!takesInput) isHolding = false;

    if (takesInput && pointer.down) {
        if (std::optional<GridCell> cell = CellUnderScreenPoint(pointer.position, 0.0f)) {
            // The cell is fixed at the press, so moving the pointer during the hold does not
            // change which item is removed.
            heldItemPosition = *cell;
            if (GetPlacedItemAt(cell->x, cell->y)) {
                isHolding = true;
                holdStartTime = engine::Time::time();
                // The hold is measured from this double, since a float clock gets coarser the
                // longer the game runs.
                holdStart_ = engine::Time::timeAsDouble();
            }
        }
    }
    // For a duration of 1 second, 0.99995 elapsed counts, as 0.99995 + 0.0001 reaches 1. The frame
    // of the release no longer counts.
    if (isHolding && pointer.held && !pointer.up &&
        engine::Time::timeAsDouble() - holdStart_ + kHoldTolerance >= static_cast<double>(holdDuration)) {
        RemoveItem(heldItemPosition.x, heldItemPosition.y);
        // Without this the next frame would try to remove from the cell just emptied.
        isHolding = false;
    }
    if (pointer.up) isHolding = false;

    // Runs outside decorate mode too, but does nothing until a drag has set the template.
    UpdatePreviewHighlightColor(decorativeItemPrefab);

    if (takesInput && pointer.down) {
        if (std::optional<GridCell> cell = CellUnderScreenPoint(pointer.position, 10.0f)) {
            if (engine::GameObject* item = GetPlacedItemAt(cell->x, cell->y)) {
                if (Iteminfo* info = item->GetComponent<Iteminfo>()) info->FlipItem();
            }
        }
    }

    // The overlay follows decorate mode alone, whereas TakesInput also asks for the main page.
    const MetaManager* meta = metaManager.Get();
    if (engine::GameObject* overlay = gridOverlay.Get()) overlay->SetActive(meta && meta->isDecorativeModeOn);
}

} // namespace game

// The placed and restricted cells are not bound, since they are built at run time; neither is
// `decorativeItemPrefab`, which DragItemUI sets during a drag.
DAYLILY_COMPONENT(game::GridManager) {
    using G = game::GridManager;
    d.Field("gridWidth", &G::gridWidth);
    d.Field("gridHeight", &G::gridHeight);
    d.Field("cellSize", &G::cellSize);
    d.Field("gridOrigin", &G::gridOrigin);
    d.Field("itemsParent", &G::itemsParent);
    d.Field("particlePlace", &G::particlePlace);
    d.Field("particleDestroy", &G::particleDestroy);
    d.Field("metaManager", &G::metaManager);
    d.Field("holdDuration", &G::holdDuration);
    d.Field("previewHighlight", &G::previewHighlight);
    d.Field("size1x1", &G::size1x1);
    d.Field("size1x2", &G::size1x2);
    d.Field("size2x1", &G::size2x1);
    d.Field("availablePrefabs", &G::availablePrefabs);
    d.Field("decorationStock", &G::decorationStock);
}
