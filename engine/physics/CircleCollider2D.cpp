#include "engine/physics/CircleCollider2D.hpp"

namespace engine {

void CircleCollider2D::GetShape(ColliderShape& out) const {
    out.Clear();
    out.kind = ColliderShape::Kind::Circle;
    out.center = offset;
    out.radius = radius;
}

} // namespace engine
