/*
 * Forwards the engine's step, object-freed and gravity calls to the PhysicsWorld it owns, and lets
 * components find the running system.
 */
#include "engine/physics/PhysicsSystem.hpp"

#include "engine/core/Engine.hpp"
#include "engine/physics/detail/PhysicsWorld.hpp"

namespace engine {

PhysicsSystem::PhysicsSystem() : world_(std::make_unique<physics_detail::PhysicsWorld>()) {}

// Defined here because destroying world_ needs the complete PhysicsWorld type, which the header
// only declares.
PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem* PhysicsSystem::Find() {
    Engine* e = Engine::TryInstance();
    return e ? e->GetSystem<PhysicsSystem>() : nullptr;
}

Vec2 PhysicsSystem::gravity() const { return world_->gravity(); }

void PhysicsSystem::SetGravity(Vec2 gravity) { world_->SetGravity(gravity); }

void PhysicsSystem::OnPhysicsStep(float dt) { world_->Step(dt); }

void PhysicsSystem::OnObjectFreed(GameObject& object) { world_->ObjectFreed(object); }

} // namespace engine
