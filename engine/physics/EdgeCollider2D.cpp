/*
 * Describes an open chain by copying its points, each shifted by `offset`, in order, and registers
 * the fields; three points describe two segments.
 */
#include "engine/physics/EdgeCollider2D.hpp"

#include "engine/content/ComponentRegistry.hpp"

namespace engine {

void EdgeCollider2D::GetShape(ColliderShape& out) const {
    out.Clear();
    out.kind = ColliderShape::Kind::Edges;
    for (Vec2 p : points) out.points.push_back(p + offset);
}

} // namespace engine

DAYLILY_COMPONENT(engine::EdgeCollider2D) {
    d.Field("isTrigger", &engine::EdgeCollider2D::isTrigger);
    d.Field("offset", &engine::EdgeCollider2D::offset);
    d.Field("points", &engine::EdgeCollider2D::points);
}
