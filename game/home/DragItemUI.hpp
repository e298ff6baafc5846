#pragma once
// A decoration button of the home's decoration bar: dragging it carries a copy
// of the decoration over the room with the placement preview under it, and the
// drop places the decoration at the cell under the pointer, taking one copy
// from the stock when it is placed.
//
// The drop finds its cell the way the preview does (the grid's home camera), so
// what the preview shows green is where the drop succeeds; the copy taken from
// the stock and the one returned on removal carry the same id, the template's.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Template.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/PointerHandlers.hpp"
#include "engine/ui/RectTransform.hpp"

namespace game {

class GridManager;
class DecorationStock;
class MetaManager;

class DragItemUI : public engine::Component,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    engine::TemplateRef itemPrefab;
    /// The decoration's id in the stock (the template's own id is the one used).
    int decorationItemId = 0;
    /// The decoration stock on the profile hub's object.
    engine::Ref<DecorationStock> decorationStock;
    /// Turns the drop point into a world point when the grid has no home camera.
    engine::Ref<engine::Camera> staticCamera;
    float scaleMultiplier = 1.0f;

    void Start() override;

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    engine::GameObject* draggedCopy() const { return dragged_.Get(); }

private:
    void FindScene();

    engine::Ref<engine::RectTransform> rect_;
    engine::Ref<engine::Canvas> canvas_;
    engine::Ref<GridManager> grid_;
    engine::Ref<MetaManager> meta_;
    engine::Ref<engine::GameObject> dragged_;
    engine::Vec3 draggedScale_ = engine::Vec3::One();
    bool found_ = false;
};

} // namespace game
