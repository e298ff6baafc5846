/*
 * Describes a closed outline by copying its points, each shifted by `offset`, without checking
 * them here, and registers the fields by name for component data.
 */
#include "engine/physics/PolygonCollider2D.hpp"

#include "engine/content/ComponentRegistry.hpp"

namespace engine {

void PolygonCollider2D::GetShape(ColliderShape& out) const {
    out.Clear();
    out.kind = ColliderShape::Kind::Polygon;
    for (Vec2 p : points) out.points.push_back(p + offset);
}

} // namespace engine

DAYLILY_COMPONENT(engine::PolygonCollider2D) {
    d.Field("isTrigger", &engine::PolygonCollider2D::isTrigger);
    d.Field("offset", &engine::PolygonCollider2D::offset);
    d.Field("points", &engine::PolygonCollider2D::points);
}
