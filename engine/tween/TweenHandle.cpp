/*
 * Forwards each call to the tween if it still exists. The pointer from lock() keeps the tween
 * alive for the length of the call, and the setters return the handle either way, so a chain works
 * on an expired one.
 */
#include "engine/tween/TweenHandle.hpp"

#include "engine/tween/Tween.hpp"

namespace engine {

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto t = tween_.lock()) t->SetEase(ease);
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (auto t = tween_.lock()) t->SetDelay(seconds);
    return *this;
}

TweenHandle& TweenHandle::SetUnscaledTime(bool unscaled) {
    if (auto t = tween_.lock()) t->SetUnscaledTime(unscaled);
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void(float)> callback) {
    // A finished tween can exist until the system sweeps it, so existence alone is not enough to
    // accept a callback.
    if (auto t = tween_.lock(); t && t->IsActive()) t->SetOnUpdate(std::move(callback));
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (auto t = tween_.lock(); t && t->IsActive()) t->SetOnComplete(std::move(callback));
    return *this;
}

void TweenHandle::Kill(bool complete) {
    if (auto t = tween_.lock()) t->Kill(complete);
}

bool TweenHandle::IsActive() const {
    auto t = tween_.lock();
    return t && t->IsActive();
}

} // namespace engine
