#pragma once
// Base of every behaviour attached to a scene object. The engine calls, in
// this order over a component's life: Awake and OnEnable when it is created
// (or first activated), Start before its first frame, then each frame
// FixedUpdate (per physics step), Update and LateUpdate, OnDisable when it or
// its object is switched off, and OnDestroy when it is destroyed.

#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"

#include <cstdint>
#include <string>

namespace engine {

class GameObject;
class Transform;
struct Collision;
class Collider;
class ComponentClass;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// Starts a routine owned by this component; it runs to its first wait now.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Life cycle.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Physics, dispatched after the physics step (never from inside it).
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    /// The type's name without its namespace ("PlayerMovement"), as content
    /// files and log lines name it.
    virtual std::string TypeName() const;

    /// What lookups by type know of this component's class (null until it is attached).
    ComponentClass* componentClass() const { return class_; }

private:
    friend class GameObject;
    friend class Engine;

    GameObject* gameObject_ = nullptr;
    ComponentClass* class_ = nullptr;
    bool enabled_ = true;
    bool awakened_ = false;
    bool started_ = false;
    bool enableNotified_ = false; // OnEnable was the last of OnEnable/OnDisable called
    bool destroyQueued_ = false;
    int64_t startFrame_ = 0;
    size_t registryIndex_ = static_cast<size_t>(-1);
    // Index in each of the engine's callback lists it is on (FixedUpdate, Update, LateUpdate).
    uint32_t callbackSlots_[3] = {kNoSlot, kNoSlot, kNoSlot};
    static constexpr uint32_t kNoSlot = static_cast<uint32_t>(-1);
};

} // namespace engine
