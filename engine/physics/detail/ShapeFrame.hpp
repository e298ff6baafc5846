#pragma once
// The affine map from a collider's object space into its body's space: the
// local transforms between the collider's object and the body's object, then
// the body object's world scale (a body has a pose but no scale, so scale is
// baked into the shapes). Kept in local terms so it does not drift as the body
// moves far from the origin.

#include "engine/core/Vector.hpp"

#include <algorithm>

namespace engine::physics_detail {

struct ShapeFrame {
    Vec2 scale{1.0f, 1.0f};
    Vec2 origin;
    Vec2 axisX{1.0f, 0.0f};
    Vec2 axisY{0.0f, 1.0f};

    Vec2 Map(Vec2 p) const {
        Vec2 q = origin + (axisX - origin) * p.x + (axisY - origin) * p.y;
        return {q.x * scale.x, q.y * scale.y};
    }
    /// How much a radius grows: the longer of the two mapped unit axes.
    float RadiusScale() const {
        Vec2 x = axisX - origin, y = axisY - origin;
        Vec2 sx{x.x * scale.x, x.y * scale.y}, sy{y.x * scale.x, y.y * scale.y};
        return std::max(sx.Length(), sy.Length());
    }
    bool operator==(const ShapeFrame&) const = default;
};

} // namespace engine::physics_detail
