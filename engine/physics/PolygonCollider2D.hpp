#pragma once
// A closed polygon through `points` (shifted by `offset`), in order, either
// winding. Concave outlines are split into triangles; the outline must not
// cross itself. Fewer than three distinct points make no shape (logged).

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/physics/Collider.hpp"

#include <vector>

namespace engine {

class PolygonCollider2D : public Collider {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

    void GetShape(ColliderShape& out) const override;
};

} // namespace engine
