#pragma once
// The Box2D world behind PhysicsSystem (engine-internal): keeps one record per
// Rigidbody2D and per collider, brings bodies and fixtures up to date with
// their components and transforms before each step, and writes dynamic
// bodies back after it. Records are kept in registration order so the
// simulation, and so every run, is repeatable.

#include "engine/core/Vector.hpp"
#include "engine/physics/ColliderShape.hpp"
#include "engine/physics/detail/BodyRecord.hpp"
#include "engine/physics/detail/ColliderRecord.hpp"
#include "engine/physics/detail/ContactTracker.hpp"

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {
class Collider;
class Component;
class GameObject;
class Rigidbody2D;
} // namespace engine

namespace engine::physics_detail {

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec2 gravity() const;
    void SetGravity(Vec2 g);

    /// Sync, step, write back, dispatch contacts.
    void Step(float dt);

    // From the components' life cycle.
    void RigidbodyEnabled(Rigidbody2D& rb);
    void RigidbodyDisabled(Rigidbody2D& rb);
    void RemoveRigidbody(Rigidbody2D& rb);
    void ColliderEnabled(Collider& c);
    void ColliderDisabled(Collider& c);
    void RemoveCollider(Collider& c);
    void ObjectFreed(GameObject& object);

    ColliderRecord* FindCollider(uint32_t id) const;
    b2World& world() { return world_; }

private:
    BodyRecord& GetOrAddBody(Rigidbody2D& rb);
    ColliderRecord& GetOrAddCollider(Collider& c);
    void ScanExisting();
    void SyncBodies();
    void SyncColliders();
    void ApplyBodyFields(BodyRecord& rec);
    void ApplyMass(BodyRecord& rec);
    void SyncBodyPose(BodyRecord& rec);
    void Bind(ColliderRecord& rec);
    void Unbind(ColliderRecord& rec);
    void DestroyFixtures(ColliderRecord& rec);
    ShapeFrame FrameOf(const ColliderRecord& rec) const;
    void Disturb(b2Body& body);
    void Disturb(const ColliderRecord& rec);
    void NoteWakeArea(b2Fixture& fixture);
    void WakeOverlaps();
    void WriteBack();

    b2World world_;
    ContactTracker contacts_;
    bool scanned_ = false;
    uint32_t nextColliderId_ = 1;
    uint64_t bodyGeneration_ = 1; // bumped when a body comes or goes: colliders re-check their body

    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    std::unordered_map<const Component*, BodyRecord*> bodyIndex_;
    std::vector<std::unique_ptr<ColliderRecord>> colliders_;
    std::unordered_map<const Component*, ColliderRecord*> colliderIndex_;
    std::unordered_map<uint32_t, ColliderRecord*> colliderById_;

    ColliderShape scratchShape_;
    std::vector<BodyRecord*> moved_;
    std::vector<b2AABB> wakeAreas_; // places static fixtures left or entered during this sync
};

} // namespace engine::physics_detail
