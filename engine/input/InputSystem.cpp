/*
 * Applies queued input once per frame and holds the result that components read. Enqueue sorts
 * events into touch, mouse, keyboard and tap queues, and OnFrameBegin works them into touch_,
 * mouse_ and typing_; what a pointer cannot take this frame stays queued in order. Script events
 * join the same queues once their frame is due, and taps turn into ordinary touch events.
 */
#include "engine/input/InputSystem.hpp"

#include "engine/core/Engine.hpp"

namespace engine {

InputSystem* InputSystem::Find() {
    Engine* e = Engine::TryInstance();
    return e ? e->GetSystem<InputSystem>() : nullptr;
}

void InputSystem::Enqueue(const InputEvent& event) {
    // Tested before the device, because a tap carries Device::Touch and UpdateTouch would discard
    // it.
    if (event.action == InputEvent::Action::Tap)
        tapQueue_.push_back(event);
    else if (event.device == InputEvent::Device::Keyboard)
        keyboardQueue_.push_back(event);
    else
        (event.device == InputEvent::Device::Touch ? touchQueue_ : mouseQueue_).push_back(event);
}

bool InputSystem::keyDown(KeyCode key) const {
    for (const InputEvent& e : typing_)
        if (e.action == InputEvent::Action::Key && e.key == key && !e.repeat) return true;
    return false;
}

void InputSystem::ApplyTaps() {
    if (!tapLocator_) return;
    while (!tapQueue_.empty()) {
        InputEvent tap = std::move(tapQueue_.front());
        tapQueue_.pop_front();
        std::optional<Vec2> at = tapLocator_(tap.text);
        // A tap whose object has no position is dropped, not tried again.
        if (!at) continue;
        for (InputEvent::Action action : {InputEvent::Action::Press, InputEvent::Action::Release})
            touchQueue_.push_back(InputEvent{tap.frame, action, *at, InputEvent::Device::Touch});
    }
}

void InputSystem::Play(const InputScript& script) {
    // Events of a script played earlier and not yet due are replaced.
    script_ = script.events();
    scriptNext_ = 0;
}

Touch InputSystem::touch() const {
    Touch t;
    t.fingerId = 0;
    t.position = touch_.position;
    t.deltaPosition = touch_.delta;
    t.phase = touch_.phase;
    return t;
}

void InputSystem::OnFrameBegin() {
    // Events from frames already past are taken too, so a script played late catches up.
    int64_t frame = Engine::Instance().time().frameCount;
    while (scriptNext_ < script_.size() && script_[scriptNext_].frame <= frame) Enqueue(script_[scriptNext_++]);
    // Runs before UpdateTouch so that a tap due now can press on this frame.
    ApplyTaps();
    UpdateTouch();
    UpdateMouse();
    // Assigned even when nothing was typed, which is what clears the previous frame's keys.
    typing_ = std::move(keyboardQueue_);
    keyboardQueue_.clear();
}

void InputSystem::UpdateTouch() {
    TouchState& t = touch_;
    // A lift stays visible for one frame; the touch becomes inactive here, before new events are
    // read.
    if (t.active && (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled)) t.active = false;
    Vec2 start = t.position;
    bool changed = false; // began, ended or was cancelled this frame
    bool stop = false;
    while (!touchQueue_.empty() && !stop) {
        const InputEvent& e = touchQueue_.front();
        bool lifted = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        switch (e.action) {
        case InputEvent::Action::Press:
            if (changed) {
                stop = true; // one press or release per frame
            } else if (t.active) {
                t.position = e.position; // pressed again while down: a move
            } else {
                t.active = true;
                t.phase = TouchPhase::Began;
                t.position = start = e.position;
                changed = true;
            }
            break;
        // A move queued behind a press shifts the position on the same frame, but the phase stays
        // Began.
        case InputEvent::Action::Move:
            if (t.active && changed && lifted)
                stop = true; // belongs after the lift: dropped next frame
            else if (t.active)
                t.position = e.position;
            break;
        case InputEvent::Action::Release:
        case InputEvent::Action::Cancel:
            // A press and release queued together show as Began on this frame and Ended on the
            // next. With no touch active the event is simply removed.
            if (t.active && changed) {
                stop = true;
            } else if (t.active) {
                bool release = e.action == InputEvent::Action::Release;
                t.phase = release ? TouchPhase::Ended : TouchPhase::Canceled;
                if (release) t.position = e.position;
                changed = true;
            }
            break;
        case InputEvent::Action::Key:
        case InputEvent::Action::Text:
        case InputEvent::Action::Tap:
            break; // never queued for the touch
        }
        if (!stop) touchQueue_.pop_front();
    }
    // Compares net positions, so moving away and back within one frame is Stationary.
    if (t.active && !changed) t.phase = t.position != start ? TouchPhase::Moved : TouchPhase::Stationary;
    t.delta = t.active && t.phase != TouchPhase::Began ? t.position - start : Vec2{};
}

void InputSystem::UpdateMouse() {
    MouseState& m = mouse_;
    m.down = false;
    m.up = false;
    while (!mouseQueue_.empty()) {
        const InputEvent& e = mouseQueue_.front();
        if (e.action == InputEvent::Action::Press) {
            // Leaves the loop with the event still at the front of the queue, to be taken next
            // frame.
            if (m.down || m.up) break; // one press or release per frame
            // A press while already held is no new click; it only updates the position.
            if (!m.held) m.down = true;
            m.held = true;
        } else if (e.action != InputEvent::Action::Move) {
            if (m.held) {
                if (m.down || m.up) break;
                m.held = false;
                m.up = true;
            }
        }
        // Reached only by events that are taken, so the position never runs ahead of a waiting
        // press or release.
        m.position = e.position;
        mouseQueue_.pop_front();
    }
}

} // namespace engine
