#pragma once
// One point of a contact between two solid colliders, in world space.

#include "engine/core/Vector.hpp"

namespace engine {

struct ContactPoint2D {
    /// Where the two surfaces touch (midway between them while they overlap).
    Vec2 point;
    /// Unit surface normal pointing from the other collider towards the object
    /// that receives the callback: a box resting on the ground sees (0, 1).
    Vec2 normal;
};

} // namespace engine
