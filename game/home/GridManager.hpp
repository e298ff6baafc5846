#pragma once
// The home room's decoration grid: which cells each placed decoration covers,
// the rules for where a decoration may stand, the ring of border cells (floor,
// side walls, ceiling), the green or red preview while a decoration is dragged,
// hold-to-remove and tap-to-flip in decorate mode, and the line overlay shown
// in decorate mode.
//
// The room is the ring and what it encloses: cells outside it are never valid,
// whatever the grid's size. The preview and the drop read the pointer through
// the same camera (the home camera) and ask the same placement test, so a green
// preview is a drop that succeeds.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Vector.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/home/GridCell.hpp"
#include "game/home/Iteminfo.hpp"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class DecorationStock;
class MetaManager;

class GridManager : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    /// The room's ring: x from 0 to RoomRight, y from 0 to RoomTop.
    static constexpr int RoomRight = 9;
    static constexpr int RoomTop = 8;

    int gridWidth = 32;
    int gridHeight = 32;
    float cellSize = 1.0f;
    /// World position of the lower-left corner of cell (0, 0).
    engine::Vec3 gridOrigin{};
    /// The decoration being dragged (kept after the drag ends).
    engine::TemplateRef decorativeItemPrefab;
    engine::Ref<engine::GameObject> itemsParent;
    engine::Ref<engine::ParticleSystem> particlePlace;
    engine::Ref<engine::ParticleSystem> particleDestroy;
    /// One entry per covered cell; an item's entries all point at its object.
    std::map<GridCell, engine::Ref<engine::GameObject>> placedItems;
    std::set<GridCell> restrictedCells;
    engine::Ref<MetaManager> metaManager;
    GridCell heldItemPosition;
    float holdStartTime = 0.0f;
    bool isHolding = false;
    float holdDuration = 0.5f;
    engine::Ref<engine::GameObject> gridOverlay;
    bool gridInitialized = false;
    engine::Ref<engine::SpriteRenderer> previewHighlight;
    std::shared_ptr<const engine::Sprite> size1x1;
    std::shared_ptr<const engine::Sprite> size1x2;
    std::shared_ptr<const engine::Sprite> size2x1;
    /// Every decoration template; a saved layout names them.
    std::vector<engine::TemplateRef> availablePrefabs;
    /// The decoration stock on the profile hub's object.
    engine::Ref<DecorationStock> decorationStock;

    void Awake() override;
    void Update() override;

    GridCell GetGridPositionFromWorld(engine::Vec3 world) const;
    /// World centre of a cell (where an item anchored there stands).
    engine::Vec3 CellCentre(GridCell cell) const;
    /// Places a copy of the template anchored at (x, y) when the rules allow (logged when not).
    bool PlaceItem(int x, int y, const engine::TemplateRef& itemPrefab);
    /// Places a copy with no rule tested (a saved layout).
    bool LoadPlaceItem(int x, int y, const engine::TemplateRef& itemPrefab);
    /// Takes the item covering (x, y) off the grid and returns it to the stock.
    bool RemoveItem(int x, int y);
    bool IsCellValidAndEmpty(GridCell cell, const Iteminfo& item) const;
    /// Something solid, a platform or the border directly under the footprint anchored at (x, y).
    bool IsSupported(int x, int y, const Iteminfo& item) const;
    /// The placement test without its log lines; `failedCell` gets the first cell refused.
    bool CanPlace(int x, int y, const Iteminfo& item, GridCell* failedCell = nullptr, bool* unsupported = nullptr) const;
    /// Inside the grid and inside the room.
    bool IsInsideGrid(GridCell cell) const;

    std::vector<engine::GameObject*> GetUniquePlacedItems() const;
    std::vector<GridCell> GetOccupiedCells() const;
    engine::GameObject* GetPlacedItemAt(int x, int y) const;
    /// Destroys every placed item (nothing goes back to the stock).
    void ClearAllDecorations();
    engine::TemplateRef GetPrefabByName(std::string_view name) const;

    void UpdatePreviewHighlightColor(const engine::TemplateRef& itemPrefab);
    /// The cell under a screen point, seen through the home camera; none without one.
    std::optional<GridCell> CellUnderScreenPoint(engine::Vec2 screen, float depth) const;
    /// Presses reach the grid (hold, flip): the home page is open in its decorate layout.
    bool TakesInput() const;

    /// The template's Iteminfo as it is built (read once per template); null when it has none.
    const Iteminfo* InfoOf(const engine::TemplateRef& itemPrefab);

private:
    void BuildOverlay();
    engine::GameObject* Instantiate(int x, int y, const engine::TemplateRef& itemPrefab);

    /// A built copy of each template asked about, never activated.
    double holdStart_ = 0.0;
    engine::Ref<engine::GameObject> probeHolder_;
    std::map<const engine::Template*, engine::Ref<engine::GameObject>> probes_;
};

} // namespace game
