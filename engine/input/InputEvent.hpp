#pragma once
// One raw input event, from a script or the window front-end: a pointer
// (finger 0 or the mouse), a key, typed text, or a scripted tap on an
// interface object.

#include "engine/core/Vector.hpp"
#include "engine/input/KeyCode.hpp"

#include <cstdint>
#include <string>

namespace engine {

struct InputEvent {
    enum class Device { Touch, Mouse, Keyboard };
    /// Press, Move, Release, Cancel: a pointer (Touch or Mouse). Key: `key`
    /// went down (Keyboard). Text: `text` was typed (Keyboard). Tap: a press
    /// and release of finger 0 at the centre of the interface object at the
    /// scene path `text`, wherever it is when the tap applies (Touch).
    enum class Action { Press, Move, Release, Cancel, Key, Text, Tap };

    InputEvent() = default;
    /// A pointer event.
    InputEvent(int64_t frame_, Action action_, Vec2 position_, Device device_)
        : frame(frame_), action(action_), position(position_), device(device_) {}

    /// The frame (Time::frameCount) from which a scripted event applies;
    /// unused for live events, which apply at the start of the next frame.
    int64_t frame = 0;
    Action action = Action::Press;
    /// Logical screen pixels (1080 x 1920), origin bottom-left, y up.
    Vec2 position;
    Device device = Device::Touch;
    std::string text;
    KeyCode key = KeyCode::Space;
    /// A key held down and repeated by the system: it types again but does not go down again.
    bool repeat = false;

    bool operator==(const InputEvent&) const = default;

    static InputEvent KeyDown(KeyCode key, int64_t frame = 0) {
        InputEvent e{frame, Action::Key, {}, Device::Keyboard};
        e.key = key;
        return e;
    }
    static InputEvent Typed(std::string text, int64_t frame = 0) {
        InputEvent e{frame, Action::Text, {}, Device::Keyboard};
        e.text = std::move(text);
        return e;
    }
    static InputEvent TapAt(std::string path, int64_t frame = 0) {
        InputEvent e{frame, Action::Tap, {}, Device::Touch};
        e.text = std::move(path);
        return e;
    }
};

} // namespace engine
