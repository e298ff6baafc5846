#pragma once
// A circle of `radius` centred on `offset`. With a non-uniform scale the
// larger axis scales the radius.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/physics/Collider.hpp"

namespace engine {

class CircleCollider2D : public Collider {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    float radius = 0.5f;

    void GetShape(ColliderShape& out) const override;
};

} // namespace engine
