#pragma once
// A 2D rigid body on a scene object. The colliders on the object and on its
// children (down to the next Rigidbody2D) move with it.
//
// Transform and body follow each other: moving the object (its own position,
// or a parent's: a body parented to a moving platform is carried along) moves
// the body before the next physics step, keeping its velocity; after the step
// a dynamic body's motion is written back into the object's transform (world
// position, the parent relation kept). While the object is inactive, the
// component disabled or `simulated` false, the body takes no part in physics
// and keeps its velocity for when it comes back.
//
// The fields take effect at the next physics step. velocity, SetVelocity and
// AddForce act at once.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Vector.hpp"
#include "engine/physics/RigidbodyType2D.hpp"

namespace engine {

namespace physics_detail {
struct BodyRecord;
class PhysicsWorld;
} // namespace physics_detail

class Rigidbody2D : public Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    /// Mass of a dynamic body (kg), whatever the size of its colliders. Values
    /// below 0.0001 are raised to 0.0001.
    float mass = 1.0f;
    /// Slows the body down in proportion to its velocity (per second); 0: none.
    float linearDamping = 0.0f;
    /// Multiplies the world's gravity for this body; 0 floats.
    float gravityScale = 1.0f;
    /// No rotation from contacts (the object stays upright). The rotation of
    /// the transform is still copied into the body when it is set.
    bool freezeRotation = true;
    /// False takes the body and its colliders out of the simulation.
    bool simulated = true;

    /// Linear velocity in world units per second.
    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    /// The body's world position (the object's, before the body exists).
    Vec2 position() const;
    /// Pushes a dynamic body at its centre of mass; ignored by other types.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class physics_detail::PhysicsWorld;

    physics_detail::BodyRecord* record_ = nullptr; // set while the physics system tracks this body
    // Held until the body is created.
    Vec2 pendingVelocity_;
    Vec2 pendingForce_;
};

} // namespace engine
