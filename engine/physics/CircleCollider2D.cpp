/*
 * Describes a circle by centre and radius, in local space and unscaled, and registers its fields
 * by name; the point list stays empty after Clear.
 */
#include "engine/physics/CircleCollider2D.hpp"

#include "engine/content/ComponentRegistry.hpp"

namespace engine {

void CircleCollider2D::GetShape(ColliderShape& out) const {
    out.Clear();
    out.kind = ColliderShape::Kind::Circle;
    out.center = offset;
    out.radius = radius;
}

} // namespace engine

DAYLILY_COMPONENT(engine::CircleCollider2D) {
    d.Field("isTrigger", &engine::CircleCollider2D::isTrigger);
    d.Field("offset", &engine::CircleCollider2D::offset);
    d.Field("radius", &engine::CircleCollider2D::radius);
}
