#pragma once
// What a component's OnCollisionEnter / Stay / Exit receives: the other side
// of a contact between two solid colliders. The pointers are valid for the
// duration of the callback only; keep a Ref to hold on to an object.

#include "engine/core/Vector.hpp"
#include "engine/physics/ContactPoint2D.hpp"

#include <vector>

namespace engine {

class Collider;
class GameObject;
class Rigidbody2D;

struct Collision {
    /// The other collider.
    Collider* collider = nullptr;
    /// The other collider's object (its tag and layer are read from here).
    GameObject* gameObject = nullptr;
    /// The body the other collider is attached to; null for a static collider.
    Rigidbody2D* rigidbody = nullptr;
    /// The touching points, each normal pointing from the other collider
    /// towards the receiving object. Both sides of a contact use this rule, so
    /// their normals are opposite. Empty on exit.
    std::vector<ContactPoint2D> contacts;
    /// Velocity of the receiving object's body minus the other's. On enter it
    /// is taken when the contact began, before the impact was resolved; on stay
    /// and exit it is the current one.
    Vec2 relativeVelocity;
};

} // namespace engine
