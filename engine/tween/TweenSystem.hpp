#pragma once
// Owns and advances every tween. The app (and each test that tweens) adds one:
//     engine.AddSystem(std::make_unique<TweenSystem>());
// Tweens advance in the engine's OnAfterUpdate, after Update and the frame's
// routines, by the frame's scaled delta time (or the unscaled one, per tween),
// in creation order. So when several tweens drive the same value, none replaces
// another: all run, and the newest sets the value last each frame. A tween
// created while tweens are advancing (in a callback) takes its first step in
// the next frame; one created earlier in a frame takes it in that frame.
//
// A tween with a target object ends silently when the object is freed. A tween
// without one ends silently when the active scene is unloaded, since its
// callbacks almost always reach into that scene; give a long-lived owner as the
// target to keep such a tween across a load. A callback that throws is logged
// and its tween killed.

#include "engine/core/EngineSystem.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/tween/TweenHandle.hpp"

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class TweenSystem : public EngineSystem {
public:
    /// The running engine's tween system; throws std::logic_error when none was added.
    static TweenSystem& Current();

    /// Starts a tween (see Tween). `target` may be null.
    TweenHandle Add(Tween::Starter starter, float duration, GameObject* target);
    /// Kills every tween whose target is `target` (see TweenHandle::Kill).
    void KillAll(GameObject& target, bool complete = false);
    /// Tweens not yet completed or killed.
    size_t ActiveCount() const;

    void OnAfterUpdate() override;
    void OnSceneUnloaded() override;

private:
    void Sweep();

    std::vector<std::shared_ptr<Tween>> tweens_;
    bool advancing_ = false;
};

} // namespace engine
