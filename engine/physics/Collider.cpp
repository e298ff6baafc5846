#include "engine/physics/Collider.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/physics/detail/PhysicsWorld.hpp"

namespace engine {

Rigidbody2D* Collider::attachedRigidbody() const {
    return gameObject() ? gameObject()->GetComponentInParent<Rigidbody2D>() : nullptr;
}

// With no physics system yet, the system finds the enabled colliders when it starts.
void Collider::OnEnable() {
    if (PhysicsSystem* s = PhysicsSystem::Find()) s->world_->ColliderEnabled(*this);
}

void Collider::OnDisable() {
    if (PhysicsSystem* s = PhysicsSystem::Find()) s->world_->ColliderDisabled(*this);
}

void Collider::OnDestroy() {
    if (PhysicsSystem* s = PhysicsSystem::Find()) s->world_->RemoveCollider(*this);
}

} // namespace engine
