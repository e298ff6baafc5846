#pragma once
// One running tween, owned by the TweenSystem. Callers hold a TweenHandle,
// never a Tween: the system drops a tween once it has completed or been killed.
//
// Life of a tween: it waits out its delay, then starts (reads its start value),
// then each step applies the eased value, calls the update callback, and on the
// last step (the exact end value) calls the completion callback. A tween with a
// target object stops silently, without further callbacks, once that object is
// freed.

#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/tween/Ease.hpp"

#include <functional>

namespace engine {

class Tween {
public:
    /// Sets the tweened value for an eased progress (0 at the start, 1 at the end).
    using Applier = std::function<void(float eased)>;
    /// Called once when the tween starts: reads the start value and returns the applier.
    using Starter = std::function<Applier()>;

    /// A duration that is zero, negative or not a number makes the tween jump
    /// to its end value on its first step. `target` (may be null) bounds its life.
    Tween(Starter starter, float duration, GameObject* target);
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    void SetEase(Ease ease) { ease_ = ease; }
    /// Seconds to wait before starting; the start value is read after them.
    void SetDelay(float seconds) { delay_ = seconds > 0.0f ? seconds : 0.0f; }
    void SetUnscaledTime(bool unscaled) { unscaled_ = unscaled; }
    void SetOnUpdate(std::function<void(float eased)> callback) { onUpdate_ = std::move(callback); }
    void SetOnComplete(std::function<void()> callback) { onComplete_ = std::move(callback); }

    /// Stops the tween. With `complete`, first sets the end value and runs the
    /// completion callback (not the update callback). Safe inside its own callbacks.
    void Kill(bool complete = false);

    /// Not yet completed, killed or orphaned by its target's freeing.
    bool IsActive() const { return !done_ && !TargetLost(); }
    bool unscaledTime() const { return unscaled_; }
    /// The target object, null when it has none or it was freed.
    GameObject* target() const { return target_.Get(); }

    /// Advances the tween by `dt` seconds (called by the TweenSystem).
    void Step(double dt);

private:
    bool TargetLost() const { return hasTarget_ && !target_; }
    /// Marks an orphaned tween done; true when the tween must do nothing more.
    bool Stopped();
    void Begin();
    void Apply(double progress);
    void RunComplete();

    Starter starter_;
    Applier apply_;
    std::function<void(float)> onUpdate_;
    std::function<void()> onComplete_;
    double duration_;
    double delay_ = 0.0;
    double elapsed_ = 0.0; // since creation, delay included
    Ease ease_ = Ease::Linear;
    Ref<GameObject> target_;
    bool hasTarget_;
    bool unscaled_ = false;
    bool started_ = false;
    bool done_ = false;
};

} // namespace engine
