#pragma once
// A part of the engine that plugs into the frame loop: physics, input,
// tweens, rendering, audio. Each hook runs at a fixed point of the frame
// (see Engine::RunFrame).

#include "engine/core/ObjectChange.hpp"

namespace engine {

class GameObject;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// First thing in a frame (input is read here).
    virtual void OnFrameBegin() {}
    /// One physics step of `dt` seconds, after every FixedUpdate of that step.
    virtual void OnPhysicsStep(float /*dt*/) {}
    /// After Update and the frame's routines (tweens advance here).
    virtual void OnAfterUpdate() {}
    /// After LateUpdate: draw or record what the frame shows.
    virtual void OnRender() {}
    /// Last thing in a frame, after destroyed objects are freed.
    virtual void OnFrameEnd() {}
    /// An object is about to be freed (called for each object of a freed tree).
    virtual void OnObjectFreed(GameObject& /*object*/) {}
    /// The active scene was unloaded and the next one is about to be built.
    virtual void OnSceneUnloaded() {}

    /// True for a system that wants OnObjectChanged (asked once, when it is added).
    virtual bool WantsObjectChanges() const { return false; }
    /// Something about an object changed (ObjectChange.hpp). Called as the
    /// change happens, in the middle of game code: only note it here.
    virtual void OnObjectChanged(GameObject& /*object*/, ObjectChange /*change*/) {}
};

} // namespace engine
