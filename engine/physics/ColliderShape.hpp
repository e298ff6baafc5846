#pragma once
// A collider's outline in its object's local space (offset applied, before
// the object's scale and rotation). Colliders describe themselves with it;
// the physics system turns it into the simulation's shapes.

#include "engine/core/Vector.hpp"

#include <vector>

namespace engine {

struct ColliderShape {
    enum class Kind { None, Circle, Polygon, Edges };

    Kind kind = Kind::None;
    /// Polygon: the outline, in order (either winding; concave outlines are
    /// split into triangles). Edges: the chain of points, one segment per pair.
    std::vector<Vec2> points;
    /// Circle only.
    Vec2 center;
    float radius = 0.0f;

    void Clear() {
        kind = Kind::None;
        points.clear();
        center = {};
        radius = 0.0f;
    }
    bool operator==(const ColliderShape&) const = default;
};

} // namespace engine
