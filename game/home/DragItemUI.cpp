/*
 * Follows one drag from its start to the drop. OnBeginDrag makes a copy to carry and picks the
 * preview's sprite, OnDrag moves both and tells the grid which template to colour the preview for,
 * and OnEndDrag turns the pointer into a cell, asks the grid to place the item and removes the
 * copy. The carried copy in `dragged_` links the three steps and is only a picture: the placed
 * item is a new object that the grid makes from the template.
 */
#include "game/home/DragItemUI.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Find.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/RectTransformUtility.hpp"
#include "game/profile/DecorationStock.hpp"
#include "game/home/GridManager.hpp"
#include "game/home/Iteminfo.hpp"
#include "game/home/MetaManager.hpp"

namespace game {

namespace {

/// Unity-like near clip distance, used when the drop is read through the static camera.
constexpr float kNearClip = 0.3f;

} // namespace

void DragItemUI::Start() { FindScene(); }

// Looks the scene up once. OnBeginDrag calls it too, so a drag does not depend on Start having
// run. The flag is set before the search, so a missing grid is reported once and not searched for
// again.
void DragItemUI::FindScene() {
    if (found_) return;
    found_ = true;
    rect_ = gameObject()->GetComponent<engine::RectTransform>();
    if (engine::Canvas* canvas = gameObject()->GetComponentInParent<engine::Canvas>()) canvas_ = canvas->rootCanvas();
    grid_ = engine::FindObjectOfType<GridManager>(true);
    if (!grid_) engine::Log::Error("DragItemUI: GridManager not found in scene!");
    meta_ = engine::FindObjectOfType<MetaManager>(true);
}

void DragItemUI::OnBeginDrag(engine::PointerEventData&) {
    FindScene();
    if (!itemPrefab) return;
    engine::GameObject* copy = engine::Instantiate(*itemPrefab, canvas_ ? canvas_->gameObject() : nullptr);
    const Iteminfo* info = copy->GetComponent<Iteminfo>();
    if (info && meta_) meta_->ChangeItemDescription(*info);
    draggedScale_ = copy->transform().localScale();
    // Dividing by the canvas scale keeps the copy's size independent of it: scale 1, canvas factor
    // 2 and multiplier 1.5 give 0.75. A missing canvas or a zero factor counts as 1, which avoids
    // dividing by zero.
    const float factor = canvas_ && canvas_->scaleFactor != 0.0f ? canvas_->scaleFactor : 1.0f;
    copy->transform().SetLocalScale(draggedScale_ / factor * scaleMultiplier);
    dragged_ = copy;
    GridManager* grid = grid_.Get();
    engine::SpriteRenderer* preview = grid ? grid->previewHighlight.Get() : nullptr;
    if (!preview) return;
    preview->gameObject()->SetActive(true);
    if (!info) return;
    // Sizes are width by height; any other size keeps the sprite the preview already has.
    if (info->width == 2 && info->height == 1) preview->SetSprite(grid->size2x1);
    else if (info->width == 1 && info->height == 2) preview->SetSprite(grid->size1x2);
    else if (info->width == 1 && info->height == 1) preview->SetSprite(grid->size1x1);
}

void DragItemUI::OnDrag(engine::PointerEventData& eventData) {
    engine::GameObject* copy = dragged_.Get();
    if (!copy) return;
    // Starts from the current position, so without a canvas the copy stays where it is and the
    // preview joins it.
    engine::Vec3 point = copy->transform().position();
    if (const engine::RectTransform* canvasRect = canvas_ ? canvas_->rectTransform() : nullptr) {
        engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(*canvasRect, eventData.position,
                                                                         eventData.pressEventCamera(), point);
    }
    copy->transform().SetPosition(point);
    if (GridManager* grid = grid_.Get()) {
        if (engine::SpriteRenderer* preview = grid->previewHighlight.Get()) preview->transform().SetPosition(point);
        // GridManager::Update reads this to judge and colour the preview.
        grid->decorativeItemPrefab = itemPrefab;
    }
}

void DragItemUI::OnEndDrag(engine::PointerEventData& eventData) {
    engine::GameObject* copy = dragged_.Get();
    GridManager* grid = grid_.Get();
    if (!copy || !grid) return;
    if (engine::SpriteRenderer* preview = grid->previewHighlight.Get()) preview->gameObject()->SetActive(false);

    // The depth must match the one in GridManager::UpdatePreviewHighlightColor, so that the drop
    // and the colour refer to the same cell. None means the grid has no manager or camera to ask.
    std::optional<GridCell> cell = grid->CellUnderScreenPoint(eventData.position, 10.0f);
    if (!cell) {
        const engine::Camera* camera = staticCamera.Get();
        const engine::Vec3 world =
            camera ? camera->ScreenToWorldPoint({eventData.position.x, eventData.position.y, kNearClip}) : engine::Vec3{};
        cell = grid->GetGridPositionFromWorld(world);
    }
    // Tested before PlaceItem, so a drop outside the grid gets its own warning and no placement is
    // tried.
    if (cell->x < 0 || cell->y < 0 || cell->x >= grid->gridWidth || cell->y >= grid->gridHeight) {
        engine::Log::Warning("Invalid placement at grid position {0}, out of bounds.", cell->ToString());
    } else if (grid->PlaceItem(cell->x, cell->y, itemPrefab)) {
        const Iteminfo* info = grid->InfoOf(itemPrefab);
        const int id = info ? info->itemId : decorationItemId;
        if (DecorationStock* decorations = decorationStock.Get()) decorations->UseDecoration(id);
    }
    // The copy goes whether or not the item was placed.
    engine::Destroy(copy);
    dragged_.Reset();
}

} // namespace game

// The canvas, grid and manager references are not bound here, because FindScene looks them up at
// run time.
DAYLILY_COMPONENT(game::DragItemUI) {
    using D = game::DragItemUI;
    d.Field("itemPrefab", &D::itemPrefab);
    d.Field("decorationItemId", &D::decorationItemId);
    d.Field("decorationStock", &D::decorationStock);
    d.Field("staticCamera", &D::staticCamera);
    d.Field("scaleMultiplier", &D::scaleMultiplier);
}
