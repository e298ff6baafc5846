#pragma once
// An axis-aligned box (in its object's space) of `size`, centred on `offset`.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/physics/Collider.hpp"

namespace engine {

class BoxCollider2D : public Collider {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    /// Width and height; both must be above 0.005 world units to take part.
    Vec2 size{1.0f, 1.0f};

    void GetShape(ColliderShape& out) const override;
};

} // namespace engine
