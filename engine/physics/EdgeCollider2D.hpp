#pragma once
// An open chain of line segments through `points` (shifted by `offset`),
// solid from both sides: ground lines, slopes, thin walls.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/physics/Collider.hpp"

#include <vector>

namespace engine {

class EdgeCollider2D : public Collider {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    std::vector<Vec2> points{{-0.5f, 0.0f}, {0.5f, 0.0f}};

    void GetShape(ColliderShape& out) const override;
};

} // namespace engine
