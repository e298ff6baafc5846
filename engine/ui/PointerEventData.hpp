#pragma once
// What a pointer handler is told: where the pointer is and what it pressed
// and drags. Pointer ids: -1 is the mouse (button 0), 0 is finger 0.

#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Vector.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/RaycastResult.hpp"

namespace engine {

struct PointerEventData {
    static constexpr int kMouse = -1;
    static constexpr int kFinger0 = 0;

    int pointerId = kMouse;
    /// Screen position (logical pixels, origin bottom-left) now.
    Vec2 position;
    /// Movement since the previous frame.
    Vec2 delta;
    /// Where the press began.
    Vec2 pressPosition;

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    /// The object that took the press (the pointer-down or click handler), if any.
    Ref<GameObject> pointerPress;
    /// The element first hit by the press, handler or not.
    Ref<GameObject> rawPointerPress;
    /// The object that takes the drag, if any.
    Ref<GameObject> pointerDrag;

    /// The camera of the press (null for an overlay canvas): turn screen points
    /// into canvas points with it.
    Camera* pressEventCamera() const { return pointerPressRaycast.eventCamera.Get(); }
    Camera* enterEventCamera() const { return pointerCurrentRaycast.eventCamera.Get(); }

    bool dragging = false;
    /// Still a click if released now (no drag took the press over).
    bool eligibleForClick = false;
    /// A handler of the potential drag may clear this to start dragging at once (sliders).
    bool useDragThreshold = true;
    /// Set by a handler that consumed the event (informative).
    bool used = false;
};

} // namespace engine
