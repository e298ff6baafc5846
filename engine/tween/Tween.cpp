#include "engine/tween/Tween.hpp"

#include <cmath>

namespace engine {

namespace {
// Frame times are sums of float steps: without slack a 0.25 s tween at 60 frames
// a second could take 16 frames instead of 15.
constexpr double kTimeSlack = 1e-5;
} // namespace

Tween::Tween(Starter starter, float duration, GameObject* target)
    : starter_(std::move(starter)),
      duration_(std::isfinite(duration) && duration > 0.0f ? duration : 0.0),
      target_(target),
      hasTarget_(target != nullptr) {}

bool Tween::Stopped() {
    if (TargetLost()) done_ = true;
    return done_;
}

void Tween::Begin() {
    started_ = true;
    apply_ = starter_ ? starter_() : nullptr;
}

void Tween::Step(double dt) {
    if (Stopped()) return;
    elapsed_ += dt;
    if (!started_) {
        if (elapsed_ + kTimeSlack < delay_) return;
        Begin();
    }
    const double run = elapsed_ - delay_;
    Apply(run + kTimeSlack >= duration_ ? 1.0 : run / duration_);
}

void Tween::Apply(double progress) {
    const bool last = progress >= 1.0;
    const float eased = EaseValue(ease_, static_cast<float>(progress));
    if (Stopped()) return;
    if (apply_) apply_(eased);
    if (Stopped()) return;
    if (onUpdate_) onUpdate_(eased);
    if (!last || Stopped()) return;
    done_ = true;
    RunComplete();
}

void Tween::RunComplete() {
    // Moved out so a completion that kills or re-creates tweens sees this one finished.
    auto callback = std::move(onComplete_);
    onComplete_ = nullptr;
    if (callback) callback();
}

void Tween::Kill(bool complete) {
    if (Stopped()) return;
    done_ = true;
    if (!complete) return;
    if (!started_) Begin();
    if (apply_) apply_(1.0f);
    if (TargetLost()) return;
    RunComplete();
}

} // namespace engine
