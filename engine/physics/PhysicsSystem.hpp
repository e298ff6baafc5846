#pragma once
// The 2D physics of the running engine, on Box2D. Add one to the engine before
// (or after) building the scene:
//
//     engine.AddSystem(std::make_unique<engine::PhysicsSystem>());
//
// Each physics step (OnPhysicsStep, after every FixedUpdate of the step):
//   1. bodies and colliders are brought up to date with their components and
//      objects: new ones created, changed fields applied, moved objects'
//      bodies placed where the objects now are (teleports, parents' motion);
//   2. the world advances by one step;
//   3. dynamic bodies (and kinematic ones with a velocity) write their new
//      positions back into their transforms, parents before children;
//   4. contact and trigger callbacks are dispatched: every exit first, then
//      every enter, then every stay. A pair reports Enter on the step it
//      begins to touch, Stay on every later step while it touches, Exit on the
//      step it stops. A pair that touched only inside one step (a fast body
//      grazing a corner) reports Enter then Exit on that step.
// The callbacks run after the step, never from inside Box2D, so a handler may
// create, move, deactivate or destroy objects; its changes take effect at the
// next step.
//
// Ends of contact: a collider that is disabled or whose object is deactivated
// ends its contacts, and both sides get Exit on the next step (components of an
// inactive object receive nothing). A collider whose object is destroyed has
// its contacts dropped when the object is freed: no Exit is sent for them,
// since the other side could not be named any more.

#include "engine/core/EngineSystem.hpp"
#include "engine/core/Vector.hpp"

#include <memory>

namespace engine {

class Collider;
class Rigidbody2D;

namespace physics_detail {
class PhysicsWorld;
}

class PhysicsSystem : public EngineSystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    /// The running engine's physics system; null when it has none.
    static PhysicsSystem* Find();

    /// World gravity in world units per second squared; default (0, -9.81).
    Vec2 gravity() const;
    void SetGravity(Vec2 gravity);

    void OnPhysicsStep(float dt) override;
    void OnObjectFreed(GameObject& object) override;

private:
    friend class Collider;
    friend class Rigidbody2D;

    std::unique_ptr<physics_detail::PhysicsWorld> world_;
};

} // namespace engine
