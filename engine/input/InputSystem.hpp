#pragma once
// The input state of the running engine: finger 0, mouse button 0 and the
// keyboard (keys that went down, text typed). Add
// one to the engine (the app does; tests that read input do too):
//
//     engine.AddSystem(std::make_unique<engine::InputSystem>());
//
// Events come from the window front-end (Input::Feed...) and from a script
// (Play). They are applied at the start of a frame (OnFrameBegin), so every
// component sees the same state for the whole frame. Each pointer takes at
// most one press or release per frame; a later one waits for the next frame,
// so a press and release between two frames still show as down, then up. The
// keys and text of all events since the last frame apply together, in order.
// A scripted tap becomes a press of finger 0 where the tap locator (set by the
// UI) places its object, and a release on the next frame; until a locator is
// set, taps wait. Components read the state through the Input functions.

#include "engine/core/EngineSystem.hpp"
#include "engine/core/Vector.hpp"
#include "engine/input/InputEvent.hpp"
#include "engine/input/InputScript.hpp"
#include "engine/input/Touch.hpp"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class InputSystem : public EngineSystem {
public:
    /// The running engine's input system; null when it has none.
    static InputSystem* Find();

    /// A live event, applied at the start of the next frame.
    void Enqueue(const InputEvent& event);
    /// Plays a script: each event applies from the start of its frame.
    void Play(const InputScript& script);

    /// Where a tap on the object at a scene path lands on the screen; nothing
    /// (with one warning) when the path names no interface object.
    using TapLocator = std::function<std::optional<Vec2>(const std::string& path)>;
    void SetTapLocator(TapLocator locator) { tapLocator_ = std::move(locator); }
    bool hasTapLocator() const { return static_cast<bool>(tapLocator_); }

    void OnFrameBegin() override;

    bool touchActive() const { return touch_.active; }
    Touch touch() const;
    bool mouseHeld() const { return mouse_.held; }
    bool mouseDown() const { return mouse_.down; }
    bool mouseUp() const { return mouse_.up; }
    Vec2 mousePosition() const { return mouse_.position; }
    /// The key went down this frame (a system repeat does not count).
    bool keyDown(KeyCode key) const;
    /// This frame's keys and typed text (Key and Text events), in the order they came.
    const std::vector<InputEvent>& typing() const { return typing_; }

private:
    struct TouchState {
        bool active = false;
        TouchPhase phase = TouchPhase::Began;
        Vec2 position;
        Vec2 delta;
    };
    struct MouseState {
        bool held = false;
        bool down = false;
        bool up = false;
        Vec2 position;
    };

    void UpdateTouch();
    void UpdateMouse();
    void ApplyTaps();

    std::deque<InputEvent> touchQueue_;
    std::deque<InputEvent> mouseQueue_;
    std::deque<InputEvent> tapQueue_;
    std::vector<InputEvent> keyboardQueue_;
    std::vector<InputEvent> typing_;
    TapLocator tapLocator_;
    std::vector<InputEvent> script_;
    size_t scriptNext_ = 0;
    TouchState touch_;
    MouseState mouse_;
};

} // namespace engine
