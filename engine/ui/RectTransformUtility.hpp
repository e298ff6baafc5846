#pragma once
// Screen points and UI rectangles. `camera` is the camera a canvas is seen
// through: null for an overlay canvas (its world points are screen points),
// the canvas' camera otherwise (PointerEventData::pressEventCamera() gives
// the right one for a pointer event).

#include "engine/core/Vector.hpp"

namespace engine {

class Camera;
class RectTransform;

class RectTransformUtility {
public:
    /// The screen point in the rectangle's own coordinates (origin at its pivot).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint, const Camera* camera,
                                                   Vec2& localPoint);
    /// The screen point on the rectangle's plane, in world coordinates.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 screenPoint, const Camera* camera,
                                                   Vec3& worldPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint, const Camera* camera);
    /// A world point on the screen (itself for an overlay, camera null).
    static Vec2 WorldToScreenPoint(const Camera* camera, Vec3 worldPoint);
};

} // namespace engine
