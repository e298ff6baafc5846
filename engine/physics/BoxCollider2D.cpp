/*
 * Describes a box as a four-point polygon around `offset` and registers its editable fields by
 * name.
 */
#include "engine/physics/BoxCollider2D.hpp"

#include "engine/content/ComponentRegistry.hpp"

namespace engine {

void BoxCollider2D::GetShape(ColliderShape& out) const {
    out.Clear();
    out.kind = ColliderShape::Kind::Polygon;
    // Corners run counter-clockwise: size (2, 1) at offset (1, 0) gives (0, -0.5), (2, -0.5), (2,
    // 0.5), (0, 0.5).
    Vec2 h = size * 0.5f;
    out.points.push_back(offset + Vec2{-h.x, -h.y});
    out.points.push_back(offset + Vec2{h.x, -h.y});
    out.points.push_back(offset + Vec2{h.x, h.y});
    out.points.push_back(offset + Vec2{-h.x, h.y});
}

} // namespace engine

DAYLILY_COMPONENT(engine::BoxCollider2D) {
    d.Field("isTrigger", &engine::BoxCollider2D::isTrigger);
    d.Field("offset", &engine::BoxCollider2D::offset);
    d.Field("size", &engine::BoxCollider2D::size);
}
