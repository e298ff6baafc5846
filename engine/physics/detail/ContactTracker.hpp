#pragma once
// Contact bookkeeping (engine-internal). Box2D's callbacks only record what
// began and ended; after the step the records are folded into one pair per two
// colliders (a collider may be several fixtures), the pair's touching state is
// compared with what was last reported, and the callbacks are dispatched.

#include "engine/core/Object.hpp"
#include "engine/core/Vector.hpp"
#include "engine/physics/ContactPoint2D.hpp"

#include <box2d/box2d.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {
class Collider;
class Component;
class GameObject;
struct Collision;
} // namespace engine

namespace engine::physics_detail {

class PhysicsWorld;

class ContactTracker : public b2ContactListener {
public:
    explicit ContactTracker(PhysicsWorld& world) : world_(world) {}

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    /// After a step: updates every pair and dispatches Exit, Enter, then Stay.
    void AfterStep();

private:
    enum class Phase { Enter, Stay, Exit };

    struct Event {
        uint32_t a = 0, b = 0; // fixture A's and B's collider ids
        bool begin = false;
        bool sensor = false;
        Vec2 relativeVelocity; // a's body minus b's, when it began
        int pointCount = 0;
        ContactPoint2D points[b2_maxManifoldPoints]; // normals from a towards b
    };

    struct Pair {
        uint32_t idA = 0, idB = 0; // idA < idB
        Ref<Collider> a, b;
        bool trigger = false;
        int fixtureContacts = 0;
        bool scanTouching = false; // found by the kinematic trigger scan this step
        bool reported = false;     // touching, as last told to the components
        bool began = false;        // started touching during this step
        Vec2 beginVelocity;        // a's body minus b's, when it began
        std::vector<ContactPoint2D> beginPoints; // normals from a towards b
        std::vector<ContactPoint2D> points;      // current, normals from a towards b
    };

    static uint64_t Key(uint32_t a, uint32_t b, bool trigger);
    Pair* Find(uint32_t a, uint32_t b, bool trigger);
    Pair* FindOrCreate(uint32_t a, uint32_t b, bool trigger);
    void ApplyEvents();
    void ScanKinematicTriggers();
    void GatherPoints();
    void Dispatch(Pair& pair, Phase phase);
    void DispatchCollision(Pair& pair, Phase phase, bool toA);
    Vec2 BodyVelocity(uint32_t id, Collider& c) const;
    void Compact();

    /// Calls `call` on every enabled component of the receiver's object and, when
    /// its body is on another object, of that one. Stops when either collider is freed.
    template <typename F>
    void Deliver(Collider& receiver, uint32_t receiverId, const Pair& pair, const char* what, F&& call);

    PhysicsWorld& world_;
    std::vector<Event> events_;
    std::vector<Pair> pairs_;
    std::unordered_map<uint64_t, size_t> pairIndex_;
    std::vector<Ref<Component>> scratch_;
};

} // namespace engine::physics_detail
