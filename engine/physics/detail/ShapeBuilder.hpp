#pragma once
// Turns a collider's outline into Box2D fixtures on a body, checking the
// shape first: Box2D accepts degenerate input silently and then produces a
// nonsense mass or a unit box, so unusable shapes are refused with a warning.

#include "engine/physics/ColliderShape.hpp"
#include "engine/physics/detail/ShapeFrame.hpp"

#include <box2d/box2d.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine::physics_detail {

class ShapeBuilder {
public:
    /// Friction of every collider (no physics materials yet).
    static constexpr float kFriction = 0.4f;

    /// Creates the fixtures of one collider. `id` goes into each fixture's user
    /// data; `owner` names the collider's object in warnings.
    static std::vector<b2Fixture*> Build(b2Body& body, const ColliderShape& shape, const ShapeFrame& frame,
                                         bool trigger, uint32_t id, const std::string& owner);
};

} // namespace engine::physics_detail
