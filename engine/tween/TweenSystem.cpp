/*
 * Keeps the tweens in creation order, steps them once per OnAfterUpdate and erases the inactive
 * ones in Sweep. While advancing_ is set, a KillAll or scene unload from a callback only marks
 * tweens as done, because erasing then would shift the indices the pass is using.
 */
#include "engine/tween/TweenSystem.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"

#include <algorithm>
#include <stdexcept>

namespace engine {

TweenSystem& TweenSystem::Current() {
    if (auto* system = Engine::Instance().GetSystem<TweenSystem>()) return *system;
    throw std::logic_error("No TweenSystem: add one with engine.AddSystem(std::make_unique<TweenSystem>()).");
}

TweenHandle TweenSystem::Add(Tween::Starter starter, float duration, GameObject* target) {
    auto tween = std::make_shared<Tween>(std::move(starter), duration, target);
    tweens_.push_back(tween);
    return TweenHandle(tween);
}

void TweenSystem::KillAll(GameObject& target, bool complete) {
    // Collected first: completion callbacks may start new tweens.
    std::vector<std::shared_ptr<Tween>> hit;
    for (auto& t : tweens_)
        if (t->target() == &target && t->IsActive()) hit.push_back(t);
    // A callback run here may kill a later tween in the list; the shared pointers keep that one
    // alive, and its own Kill then does nothing.
    for (auto& t : hit) t->Kill(complete);
    if (!advancing_) Sweep();
}

size_t TweenSystem::ActiveCount() const {
    return static_cast<size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->IsActive(); }));
}

void TweenSystem::OnAfterUpdate() {
    const TimeState& time = Engine::Instance().time();
    advancing_ = true;
    // If the second of three tweens adds a fourth, the pass still ends after three.
    const size_t count = tweens_.size(); // later ones were created during this pass
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<Tween> tween = tweens_[i]; // a copy: callbacks may grow the list
        const double dt = tween->unscaledTime() ? time.unscaledDeltaTime : time.deltaTime;
        try {
            tween->Step(dt);
        } catch (const std::exception& e) {
            Log::Error("Exception in a tween callback: {0}", e.what());
            // Killing without completion runs no callback, so nothing of the caller's can throw
            // again inside the handler.
            tween->Kill();
        } catch (...) {
            Log::Error("Unknown exception in a tween callback.");
            tween->Kill();
        }
    }
    advancing_ = false;
    Sweep();
}

void TweenSystem::OnSceneUnloaded() {
    // target() is null both for a tween that never had a target and for one whose target was
    // freed, so both kinds end here.
    for (auto& t : tweens_)
        if (!t->target()) t->Kill();
    if (!advancing_) Sweep();
}

void TweenSystem::Sweep() {
    std::erase_if(tweens_, [](const auto& t) { return !t->IsActive(); });
}

} // namespace engine
