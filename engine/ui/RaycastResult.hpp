#pragma once
// One UI element under a screen point, as the pointer raycast reports it.

#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Vector.hpp"
#include "engine/render/Camera.hpp"

#include <string>

namespace engine {

class Canvas;
class Graphic;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Ref<Canvas> canvas; // the root canvas
    /// The hit object's tag and layer at the time of the cast.
    std::string tag;
    int layer = 0;
    Vec2 screenPosition;
    Vec3 worldPosition;
    /// Drawing order within the canvas (higher is in front).
    int depth = 0;
    int sortingOrder = 0;
    /// The camera the point was read through (null for an overlay canvas).
    Ref<Camera> eventCamera;

    bool isValid() const { return static_cast<bool>(gameObject); }
};

} // namespace engine
