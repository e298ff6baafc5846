#pragma once
// The rectangle of a UI element, placed inside its parent's rectangle:
//   - anchorMin / anchorMax: fractions of the parent's rectangle that the
//     element's corners follow (equal anchors: a fixed-size element pinned to
//     one point; 0 and 1: stretched with the parent);
//   - sizeDelta: the size beyond the distance between the anchors (the whole
//     size when the anchors meet);
//   - pivot: the point of the element (fractions of its size) that is placed
//     at anchoredPosition from the anchor point, and that it turns and scales about;
//   - anchoredPosition: the pivot's offset from the anchor reference point.
// The element's own coordinates have their origin at the pivot (rect() starts
// at -pivot * size), and its object's Transform carries the pivot's position
// in the parent's coordinates, so world position, rotation and scale, tweens
// and reparenting work through the Transform as for any object.
//
// anchoredPosition and the Transform stay in step: moving the Transform (a
// tween, SetLocalPosition) moves anchoredPosition with it, while a change of
// the parent's size or of the anchors keeps anchoredPosition and moves the
// Transform at the next layout pass (UISystem runs one before input and one
// before drawing; Sync() does it at once). An element whose parent has no
// RectTransform (a canvas, a world-space panel) is sized by sizeDelta alone.
// An element with no anchoredPosition whose Transform was placed before its
// first layout (a content "position", Instantiate at a point) keeps that place.
//
// Every change of the rectangle is told to the engine's systems as the
// object's placement (ObjectChange::Placement): the interface lays out again
// only the canvases where something changed. Setting a value it already has
// is no change.

#include "engine/content/ContentAccess.hpp"
#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Vector.hpp"
#include "engine/ui/Rect.hpp"

#include <array>

namespace engine {

class RectTransform : public Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    Vec2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vec2 anchor) { Change(anchorMin_, anchor); }
    Vec2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vec2 anchor) { Change(anchorMax_, anchor); }
    /// Both anchors at one point.
    void SetAnchors(Vec2 anchor) {
        SetAnchorMin(anchor);
        SetAnchorMax(anchor);
    }
    Vec2 pivot() const { return pivot_; }
    void SetPivot(Vec2 pivot) { Change(pivot_, pivot); }
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 size) { Change(sizeDelta_, size); }

    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);

    /// The rectangle in the element's own coordinates (origin at the pivot).
    Rect rect() const;
    /// The parent's RectTransform; null at the top of a UI tree.
    RectTransform* parentRect() const;
    /// Sets the size along one axis (0 = x, 1 = y) whatever the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    /// Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> GetWorldCorners() const;

    /// Puts the Transform where anchoredPosition says (or takes up a move of the Transform).
    void Sync();

    void Awake() override { Sync(); }

private:
    DAYLILY_CONTENT_ACCESS // content fills the fields
    Vec2 AnchorReference() const;
    template <typename V>
    void Change(V& field, V value);
    void Changed();

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100.0f, 100.0f};
    Vec2 anchoredPosition_{};
    // The local position written by the last sync: a different one means the
    // Transform was moved since, and the move wins.
    Vec2 lastLocal_{};
    bool synced_ = false;
};

} // namespace engine
