#include "engine/physics/EdgeCollider2D.hpp"

namespace engine {

void EdgeCollider2D::GetShape(ColliderShape& out) const {
    out.Clear();
    out.kind = ColliderShape::Kind::Edges;
    for (Vec2 p : points) out.points.push_back(p + offset);
}

} // namespace engine
