#pragma once
// Base of the 2D colliders. A collider takes part in physics while it is
// enabled and its object is active in the hierarchy. It is attached to the
// nearest Rigidbody2D on its object or a parent; without one it is static,
// fixed where its object is (moving the object moves it).
//
// Solid colliders collide and report OnCollisionEnter / Stay / Exit; a
// trigger (isTrigger) only detects overlaps and reports OnTriggerEnter / Stay
// / Exit. Either way the callbacks go to every component of the collider's
// object and, when the attached body sits on another object, of that object,
// after the physics step. As in Box2D, at least one side of a contact must be a
// dynamic body, except that triggers also detect kinematic bodies against
// static and kinematic colliders.
//
// Fields may be changed at any time; the change takes effect at the next
// physics step. The object's scale (lossy scale) scales the shape.

#include "engine/core/Component.hpp"
#include "engine/core/Vector.hpp"
#include "engine/physics/ColliderShape.hpp"

namespace engine {

class Rigidbody2D;

class Collider : public Component {
public:
    /// Detects overlaps instead of colliding.
    bool isTrigger = false;
    /// Shift of the shape in the object's local space.
    Vec2 offset;

    /// The body this collider moves with: the nearest Rigidbody2D on its object
    /// or a parent; null for a static collider.
    Rigidbody2D* attachedRigidbody() const;

    /// The outline in the object's local space, offset included.
    virtual void GetShape(ColliderShape& out) const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

} // namespace engine
