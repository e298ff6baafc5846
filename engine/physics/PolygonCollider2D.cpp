#include "engine/physics/PolygonCollider2D.hpp"

namespace engine {

void PolygonCollider2D::GetShape(ColliderShape& out) const {
    out.Clear();
    out.kind = ColliderShape::Kind::Polygon;
    for (Vec2 p : points) out.points.push_back(p + offset);
}

} // namespace engine
