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

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100.0f, 100.0f};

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
    DAYLILY_CONTENT_ACCESS // content fills anchoredPosition_
    Vec2 AnchorReference() const;

    Vec2 anchoredPosition_{};
    // The local position written by the last sync: a different one means the
    // Transform was moved since, and the move wins.
    Vec2 lastLocal_{};
    bool synced_ = false;
};

} // namespace engine
