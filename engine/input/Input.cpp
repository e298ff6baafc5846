/*
 * Forwards static calls to the running engine's InputSystem, looked up afresh on each call.
 * Queries read the state that system fixed at the start of the frame, while the Feed functions
 * only queue events, so what is fed shows in no query until a later OnFrameBegin. With no input
 * system, fed events are dropped, GetTouch throws and the other queries report nothing pressed or
 * a zero position.
 */
#include "engine/input/Input.hpp"

#include "engine/input/InputSystem.hpp"

#include <stdexcept>
#include <string>

namespace engine {

namespace {
void Feed(InputEvent::Device device, InputEvent::Action action, Vec2 position) {
    if (InputSystem* s = InputSystem::Find()) {
        // The event's frame stays 0, which is harmless because the queues are drained without
        // looking at it.
        InputEvent e;
        e.device = device;
        e.action = action;
        e.position = position;
        s->Enqueue(e);
    }
}
} // namespace

int Input::touchCount() {
    InputSystem* s = InputSystem::Find();
    return s && s->touchActive() ? 1 : 0;
}

// Check touchCount() first: with no touch active, even index 0 throws.
Touch Input::GetTouch(int index) {
    InputSystem* s = InputSystem::Find();
    if (index != 0 || !s || !s->touchActive())
        throw std::out_of_range("Input::GetTouch: there is no touch " + std::to_string(index) + " this frame");
    return s->touch();
}

bool Input::GetMouseButtonDown(int button) {
    InputSystem* s = InputSystem::Find();
    return button == 0 && s && s->mouseDown();
}

bool Input::GetMouseButton(int button) {
    InputSystem* s = InputSystem::Find();
    return button == 0 && s && s->mouseHeld();
}

bool Input::GetMouseButtonUp(int button) {
    InputSystem* s = InputSystem::Find();
    return button == 0 && s && s->mouseUp();
}

Vec2 Input::mousePosition() {
    InputSystem* s = InputSystem::Find();
    return s ? s->mousePosition() : Vec2{};
}

bool Input::GetKeyDown(KeyCode key) {
    InputSystem* s = InputSystem::Find();
    return s && s->keyDown(key);
}

void Input::FeedKeyDown(KeyCode key, bool repeat) {
    if (InputSystem* s = InputSystem::Find()) {
        InputEvent e = InputEvent::KeyDown(key);
        // Repeats are queued too: keyDown() skips them, but typing() still lists them.
        e.repeat = repeat;
        s->Enqueue(e);
    }
}

void Input::FeedText(std::string_view utf8) {
    InputSystem* s = InputSystem::Find();
    if (s && !utf8.empty()) s->Enqueue(InputEvent::Typed(std::string(utf8)));
}

void Input::FeedTouchDown(Vec2 p) { Feed(InputEvent::Device::Touch, InputEvent::Action::Press, p); }
void Input::FeedTouchMove(Vec2 p) { Feed(InputEvent::Device::Touch, InputEvent::Action::Move, p); }
void Input::FeedTouchUp(Vec2 p) { Feed(InputEvent::Device::Touch, InputEvent::Action::Release, p); }
// The empty position is not used: a cancelled touch stays where it last was.
void Input::FeedTouchCancel() { Feed(InputEvent::Device::Touch, InputEvent::Action::Cancel, {}); }
void Input::FeedMouseDown(Vec2 p) { Feed(InputEvent::Device::Mouse, InputEvent::Action::Press, p); }
void Input::FeedMouseMove(Vec2 p) { Feed(InputEvent::Device::Mouse, InputEvent::Action::Move, p); }
void Input::FeedMouseUp(Vec2 p) { Feed(InputEvent::Device::Mouse, InputEvent::Action::Release, p); }

} // namespace engine
