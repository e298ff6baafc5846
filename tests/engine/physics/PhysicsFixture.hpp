/*
 * Callbacks flow from the physics system into a ContactRecorder, which stores each as a Callback
 * stamped with the current frame, then passes it to an optional hook. Tests build an object with
 * Box, add a Body or Recorder to the object it returns, step frames and query the stored list. The
 * pointers handed out are plain ones, so they must not be used once the object behind them is
 * destroyed.
 */
#pragma once
// An engine with a physics system, helpers to build bodies and colliders, and
// a component that records the physics callbacks its object receives.

#include "support/EngineFixture.hpp"

#include "engine/core/Time.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/physics/Rigidbody2D.hpp"

#include <functional>
#include <string>
#include <vector>

namespace physics_test {

// Name and contacts are copied, so an entry stays readable after the other object is gone. Note
// fills the fields by position, so their order matters.
struct Callback {
    std::string kind; // "CollisionEnter", "TriggerStay", ...
    int frame = 0;
    std::string other; // the other object's name
    // Empty for trigger callbacks, which deliver a Collider instead of a Collision.
    std::vector<engine::ContactPoint2D> contacts;
    engine::Vec2 relativeVelocity;
};

class ContactRecorder : public engine::Component {
public:
    void OnCollisionEnter(const engine::Collision& c) override { Note("CollisionEnter", c); }
    void OnCollisionStay(const engine::Collision& c) override { Note("CollisionStay", c); }
    void OnCollisionExit(const engine::Collision& c) override { Note("CollisionExit", c); }
    void OnTriggerEnter(engine::Collider& c) override { Note("TriggerEnter", c); }
    void OnTriggerStay(engine::Collider& c) override { Note("TriggerStay", c); }
    void OnTriggerExit(engine::Collider& c) override { Note("TriggerExit", c); }

    int Count(const std::string& kind) const {
        int n = 0;
        for (auto& c : calls)
            if (c.kind == kind) ++n;
        return n;
    }
    std::vector<std::string> Kinds() const {
        std::vector<std::string> out;
        for (auto& c : calls) out.push_back(c.kind);
        return out;
    }
    // Null when the kind was never recorded. The pointer leads into calls, so a later callback
    // that grows the vector can invalidate it.
    const Callback* First(const std::string& kind) const {
        for (auto& c : calls)
            if (c.kind == kind) return &c;
        return nullptr;
    }

    // In order of arrival. Nothing here clears it, so counts cover the recorder's whole life.
    std::vector<Callback> calls;
    /// Runs after each recorded call (a handler that acts on the world).
    std::function<void(const Callback&)> onCall;

private:
    void Note(const char* kind, const engine::Collision& c) {
        calls.push_back({kind, engine::Time::frameCount(), c.gameObject->name(), c.contacts, c.relativeVelocity});
        // The entry is stored before the hook runs, so a handler already finds it in calls.
        if (onCall) onCall(calls.back());
    }
    void Note(const char* kind, engine::Collider& c) {
        calls.push_back({kind, engine::Time::frameCount(), c.gameObject()->name(), {}, {}});
        if (onCall) onCall(calls.back());
    }
};

class PhysicsFixture : public EngineFixture {
protected:
    // The engine takes over the unique_ptr; physics is only a view of the system it now holds.
    PhysicsFixture() { physics = engine->AddSystem(std::make_unique<engine::PhysicsSystem>()); }

    /// A box collider of `size` on a new object at `pos` (a static one unless a body is added).
    engine::GameObject* Box(const std::string& name, engine::Vec2 pos, engine::Vec2 size, bool trigger = false,
                            engine::GameObject* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::Create(name, parent);
        go->transform().SetPosition({pos.x, pos.y, 0.0f});
        auto* box = go->AddComponent<engine::BoxCollider2D>();
        // Size and trigger flag are set after the collider was added, so the tests rely on the
        // system picking up later field changes.
        box->size = size;
        box->isTrigger = trigger;
        return go;
    }
    engine::Rigidbody2D* Body(engine::GameObject* go,
                              engine::RigidbodyType2D type = engine::RigidbodyType2D::Dynamic) {
        auto* rb = go->AddComponent<engine::Rigidbody2D>();
        rb->bodyType = type;
        return rb;
    }
    ContactRecorder* Recorder(engine::GameObject* go) { return go->AddComponent<ContactRecorder>(); }
    static engine::Vec2 Pos(engine::GameObject* go) { return go->transform().position().XY(); }

    engine::PhysicsSystem* physics = nullptr;
};

} // namespace physics_test
