#pragma once
// A scroll view: `content` (a RectTransform, usually taller than the view)
// moves inside `viewport` (the view's visible area; this object's own
// rectangle when unset) when the pointer drags anywhere over it. Put a
// RectMask2D on the viewport so only the visible part is drawn and hit.
//
// verticalNormalizedPosition: 1 shows the top of the content, 0 the bottom;
// horizontalNormalizedPosition: 0 the left edge, 1 the right. With content
// no larger than the view the position reads 1 (vertical) / 0 (horizontal).
// Clamped movement keeps the content covering the view (content shorter than
// the view stays at its top / left). With inertia, content released while
// moving glides on, its speed falling by decelerationRate each second.
//
// A press on a button in the content that is released without dragging
// clicks the button; once the pointer drags, the scroll view takes the drag
// and the press is no longer a click.

#include "engine/content/ContentAccess.hpp"
#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/PointerHandlers.hpp"
#include "engine/ui/Rect.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIEvent.hpp"

namespace engine {

enum class MovementType { Unrestricted = 0, Clamped = 2 };

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    bool inertia = true;
    float decelerationRate = 0.135f;
    /// The normalised position, whenever it changes.
    UIEvent<Vec2> onValueChanged;

    float verticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value);
    float horizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value);
    Vec2 normalizedPosition() { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }

    Vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    void LateUpdate() override;
    void OnDisable() override;

private:
    RectTransform* View() const;
    /// Lays out the view and the content so the bounds below are current.
    void PrepareLayout();
    /// Rectangles in the view's own coordinates.
    Rect ViewBounds() const;
    Rect ContentBounds() const;
    float NormalizedPosition(int axis);
    void SetNormalizedPosition(float value, int axis);
    /// How far the content must move (view coordinates) to be back in bounds.
    Vec2 ClampOffset() const;
    /// The content's pivot in view coordinates.
    Vec2 ContentOrigin() const;
    /// Moves the content by an offset in view coordinates.
    void MoveContent(Vec2 viewDelta);
    /// Only the enabled axes of a movement.
    Vec2 Masked(Vec2 delta) const { return {horizontal ? delta.x : 0.0f, vertical ? delta.y : 0.0f}; }
    bool LocalPointer(Vec2 screen, const PointerEventData& eventData, Vec2& out) const;
    void NotifyIfMoved();

    bool dragging_ = false;
    Vec2 pointerStart_;
    Vec2 contentStart_; // content position in view coordinates at the drag's start
    Vec2 velocity_;
    Vec2 previousContent_;
    bool havePrevious_ = false;
    Vec2 lastNotified_;
    bool notifiedOnce_ = false;
};

} // namespace engine
