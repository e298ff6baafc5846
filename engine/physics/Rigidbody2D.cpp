/*
 * Gives scripts access to a body's motion whether or not the physics world tracks it yet. While
 * record_ is null, velocities and forces collect in the pending fields; once it is set, calls go
 * straight to the Box2D body. Enabling, disabling and destroying the component are passed on to
 * the world.
 */
#include "engine/physics/Rigidbody2D.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/physics/detail/PhysicsWorld.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Rejects infinities as well as NaN, since either would spread through the simulation.
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
} // namespace

Vec2 Rigidbody2D::velocity() const {
    if (!record_) return pendingVelocity_;
    b2Vec2 v = record_->body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    if (!Finite(v)) {
        Log::Error("Rigidbody2D on '{0}': velocity {1} is not a number; ignored.", gameObject()->name(), ToString(v));
        return;
    }
    if (!record_) {
        pendingVelocity_ = v;
        return;
    }
    record_->body->SetLinearVelocity(b2Vec2(v.x, v.y));
    // Setting a zero velocity does not wake a sleeping body.
    if (v != Vec2{}) record_->body->SetAwake(true);
}

Vec2 Rigidbody2D::position() const {
    if (!record_) return transform().position().XY();
    b2Vec2 p = record_->body->GetPosition();
    return {p.x, p.y};
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (!Finite(force)) {
        Log::Error("Rigidbody2D on '{0}': force {1} is not a number; ignored.", gameObject()->name(), ToString(force));
        return;
    }
    if (bodyType != RigidbodyType2D::Dynamic) return;
    if (record_) {
        b2Body& body = *record_->body;
        // The body's type follows the field at the next step; until then the field decides.
        if (body.GetType() != b2_dynamicBody) return;
        // The `true` wakes a sleeping body, which would otherwise ignore the push.
        if (mode == ForceMode2D::Impulse)
            body.ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
        else
            body.ApplyForceToCenter(b2Vec2(force.x, force.y), true);
        return;
    }
    // An impulse becomes a velocity change at once: impulse (3, 0) on mass 2 adds (1.5, 0). The
    // lower bound on mass keeps the division finite for a zero mass. A force has no step length to
    // act over yet, so it is summed instead.
    if (mode == ForceMode2D::Impulse)
        pendingVelocity_ += force / std::max(mass, 0.0001f);
    else
        pendingForce_ += force;
}

// With no physics system yet, the system finds the enabled bodies when it starts.
void Rigidbody2D::OnEnable() {
    if (PhysicsSystem* s = PhysicsSystem::Find()) s->world_->RigidbodyEnabled(*this);
}

void Rigidbody2D::OnDisable() {
    if (PhysicsSystem* s = PhysicsSystem::Find()) s->world_->RigidbodyDisabled(*this);
}

void Rigidbody2D::OnDestroy() {
    if (PhysicsSystem* s = PhysicsSystem::Find()) s->world_->RemoveRigidbody(*this);
}

} // namespace engine

DAYLILY_ENUM_NAMES(engine::RigidbodyType2D, {"Dynamic", engine::RigidbodyType2D::Dynamic},
                   {"Kinematic", engine::RigidbodyType2D::Kinematic}, {"Static", engine::RigidbodyType2D::Static})

DAYLILY_COMPONENT(engine::Rigidbody2D) {
    // Only the settings are registered; velocity and the pending values are runtime state.
    d.Field("bodyType", &engine::Rigidbody2D::bodyType);
    d.Field("mass", &engine::Rigidbody2D::mass);
    d.Field("linearDamping", &engine::Rigidbody2D::linearDamping);
    d.Field("gravityScale", &engine::Rigidbody2D::gravityScale);
    d.Field("freezeRotation", &engine::Rigidbody2D::freezeRotation);
    d.Field("simulated", &engine::Rigidbody2D::simulated);
}
