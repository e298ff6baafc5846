#include "engine/physics/BoxCollider2D.hpp"

namespace engine {

void BoxCollider2D::GetShape(ColliderShape& out) const {
    out.Clear();
    out.kind = ColliderShape::Kind::Polygon;
    Vec2 h = size * 0.5f;
    out.points.push_back(offset + Vec2{-h.x, -h.y});
    out.points.push_back(offset + Vec2{h.x, -h.y});
    out.points.push_back(offset + Vec2{h.x, h.y});
    out.points.push_back(offset + Vec2{-h.x, h.y});
}

} // namespace engine
