#pragma once
// What a caller keeps of a tween: settings chain on it right after creation
// (Tweens::MoveX(obj, 3, 0.5f).SetEase(Ease::OutSine).OnComplete(...)), and it
// may be stored across frames. Once the tween has completed or been killed the
// handle reads inactive and every call on it does nothing. A default handle
// refers to no tween.

#include "engine/tween/Ease.hpp"

#include <functional>
#include <memory>

namespace engine {

class Tween;

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}

    /// Default Ease::Linear.
    TweenHandle& SetEase(Ease ease);
    /// Seconds before the tween starts; its start value is read when it starts.
    TweenHandle& SetDelay(float seconds);
    /// Run on unscaled time (ignores Time::timeScale); default scaled.
    TweenHandle& SetUnscaledTime(bool unscaled = true);
    /// Called after each step's value is set, with the eased progress (0..1; 1 on the last step).
    TweenHandle& OnUpdate(std::function<void(float eased)> callback);
    /// Called once, after the end value is set.
    TweenHandle& OnComplete(std::function<void()> callback);

    /// Stops the tween where it is; with `complete`, sets its end value and runs
    /// its completion callback first. Safe inside any tween callback.
    void Kill(bool complete = false);
    bool IsActive() const;

private:
    std::weak_ptr<Tween> tween_;
};

} // namespace engine
