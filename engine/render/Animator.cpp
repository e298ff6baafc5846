/*
 * Runs a clock over the current named state and turns it into a sprite frame and transform values.
 * Each Update passes the frame time to Advance, which moves time_, has Apply show the result, then
 * calls SendEnd for ends that were crossed. Play resets the clock and applies at once. The current
 * state is kept as a name and looked up when needed, so states can be replaced while playing.
 */
#include "engine/render/Animator.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/content/ComponentRegistry.hpp"
#include "engine/render/SpriteDisplay.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

// An explicit length wins over the frames. Six frames at 12 per second with length 0 last 0.5 s; a
// state with neither lasts 0.
float AnimatorState::Duration() const {
    if (length > 0.0f) return length;
    if (frameRate > 0.0f && !frames.empty()) return static_cast<float>(frames.size()) / frameRate;
    return 0.0f;
}

void Animator::AddState(AnimatorState state) {
    for (AnimatorState& s : states_)
        if (s.name == state.name) {
            s = std::move(state);
            return;
        }
    // May reallocate, so pointers from FindState do not survive adding a state.
    states_.push_back(std::move(state));
}

const AnimatorState* Animator::FindState(const std::string& name) const {
    for (const AnimatorState& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

void Animator::Play(const std::string& stateName) {
    if (!FindState(stateName)) {
        Log::Warning("Animator on '{0}' has no state '{1}'.", gameObject() ? gameObject()->name() : std::string(),
                     stateName);
        return;
    }
    current_ = stateName;
    time_ = 0.0f;
    finished_ = false;
    Apply();
}

float Animator::normalizedTime() const {
    const AnimatorState* s = FindState(current_);
    if (!s) return 0.0f;
    float d = s->Duration();
    // No length to divide by: 0 until the state has ended, then 1.
    if (d <= 0.0f) return finished_ ? 1.0f : 0.0f;
    float n = time_ / d;
    return s->loop ? n : std::min(n, 1.0f);
}

void Animator::AddEventHandler(const std::string& eventName, std::function<void()> handler) {
    handlers_[eventName].push_back(std::move(handler));
}

void Animator::Apply() {
    const AnimatorState* s = FindState(current_);
    if (!s || !gameObject()) return;
    float d = s->Duration();
    float t = time_;
    // time_ itself is not wrapped for loops. With d = 0.5, time 1.3 gives t = 0.3, which is frame
    // 3 at 12 per second.
    if (d > 0.0f) t = s->loop ? std::fmod(time_, d) : std::min(time_, d);

    if (!s->frames.empty()) {
        int n = static_cast<int>(s->frames.size());
        int index = s->frameRate > 0.0f ? static_cast<int>(std::floor(t * s->frameRate)) : 0;
        // At the end t equals d, so six frames would give index 6; the clamp holds frame 5. It
        // also keeps a negative time, from a negative speed, on frame 0.
        index = std::clamp(index, 0, n - 1);
        if (auto* display = gameObject()->GetComponent<SpriteDisplay>())
            display->SetDisplayedSprite(s->frames[static_cast<size_t>(index)]);
    }
    for (const AnimationTrack& track : s->tracks) {
        Transform* target = track.target.empty() ? &transform() : transform().Find(track.target);
        if (!target) continue;
        float v = track.curve.Evaluate(t);
        // Read anew for each track, so an X track and a Y track on the same target both keep their
        // value.
        Vec3 p = target->localPosition();
        Vec3 sc = target->localScale();
        switch (track.property) {
            case AnimatedProperty::PositionX: target->SetLocalPosition({v, p.y, p.z}); break;
            case AnimatedProperty::PositionY: target->SetLocalPosition({p.x, v, p.z}); break;
            case AnimatedProperty::ScaleX: target->SetLocalScale({v, sc.y, sc.z}); break;
            case AnimatedProperty::ScaleY: target->SetLocalScale({sc.x, v, sc.z}); break;
            case AnimatedProperty::Rotation: target->SetLocalRotation(v); break;
        }
    }
}

void Animator::SendEnd(const AnimatorState& state) {
    // Copies: a handler may replace states or handlers while we call them.
    std::string stateName = state.name;
    std::string eventName = state.endEvent;
    if (onStateEnd) {
        // Copied so the callback may assign onStateEnd without destroying the function that is
        // running.
        auto callback = onStateEnd;
        callback(stateName);
    }
    if (eventName.empty()) return;
    if (auto it = handlers_.find(eventName); it != handlers_.end()) {
        auto list = it->second;
        for (auto& h : list) h();
    }
    if (gameObject()) ComponentRegistry::Instance().SendAction(*gameObject(), eventName);
}

void Animator::Advance(float dt) {
    const AnimatorState* s = FindState(current_);
    if (!s || finished_) return;
    float d = s->Duration();
    float before = time_;
    time_ += dt * speed_;
    Apply();
    if (d <= 0.0f) {
        // Set before SendEnd, since a handler that calls Play clears finished_ and must not have
        // it set again. A looping state without a length sends no ends.
        finished_ = !s->loop;
        if (!s->loop) SendEnd(*s);
        return;
    }
    if (s->loop) {
        // Counts whole loops before and after the step, so a long frame sends one end per loop
        // crossed: with d = 0.5, going from 0.4 to 1.1 moves the count from 0 to 2, two calls.
        int endsBefore = static_cast<int>(std::floor(before / d));
        int endsNow = static_cast<int>(std::floor(time_ / d));
        std::string playing = current_;
        for (int i = endsBefore; i < endsNow; ++i) {
            SendEnd(*s);
            // A handler played a state (maybe this one again): its own clock rules now.
            if (current_ != playing || time_ < before) return;
            // A handler may have changed states_, leaving s dangling.
            s = FindState(current_);
            if (!s) return;
        }
    } else if (time_ >= d) {
        time_ = d;
        finished_ = true;
        SendEnd(*s);
    }
}

void Animator::Start() {
    // A state played before Start is kept.
    if (current_.empty() && !defaultState_.empty()) Play(defaultState_);
}

void Animator::Update() { Advance(Time::deltaTime()); }

} // namespace engine

DAYLILY_ENUM_NAMES(engine::AnimatedProperty, {"PositionX", engine::AnimatedProperty::PositionX},
                   {"PositionY", engine::AnimatedProperty::PositionY}, {"ScaleX", engine::AnimatedProperty::ScaleX},
                   {"ScaleY", engine::AnimatedProperty::ScaleY}, {"Rotation", engine::AnimatedProperty::Rotation})

DAYLILY_RECORD(engine::AnimationTrack) {
    d.Field("target", &engine::AnimationTrack::target);
    d.Field("property", &engine::AnimationTrack::property);
    d.Field("curve", &engine::AnimationTrack::curve);
}

DAYLILY_RECORD(engine::AnimatorState) {
    d.Field("name", &engine::AnimatorState::name);
    d.Field("frames", &engine::AnimatorState::frames);
    d.Field("frameRate", &engine::AnimatorState::frameRate);
    d.Field("length", &engine::AnimatorState::length);
    d.Field("loop", &engine::AnimatorState::loop);
    d.Field("endEvent", &engine::AnimatorState::endEvent);
    d.Field("tracks", &engine::AnimatorState::tracks);
}

DAYLILY_COMPONENT(engine::Animator) {
    // Only the setup is registered; the current state, clock, finished flag and handlers exist at
    // run time alone.
    d.Field("states", &engine::Animator::states_);
    d.Field("defaultState", &engine::Animator::defaultState_);
    d.Field("speed", &engine::Animator::speed_);
}
