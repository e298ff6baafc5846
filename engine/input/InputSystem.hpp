#pragma once
// The pointer state of the running engine: finger 0 and mouse button 0. Add
// one to the engine (the app does; tests that read input do too):
//
//     engine.AddSystem(std::make_unique<engine::InputSystem>());
//
// Events come from the window front-end (Input::Feed...) and from a script
// (Play). They are applied at the start of a frame (OnFrameBegin), so every
// component sees the same state for the whole frame. Each device takes at most
// one press or release per frame; a later one waits for the next frame, so a
// press and release between two frames still show as down, then up.
// Components read the state through the Input functions.

#include "engine/core/EngineSystem.hpp"
#include "engine/core/Vector.hpp"
#include "engine/input/InputEvent.hpp"
#include "engine/input/InputScript.hpp"
#include "engine/input/Touch.hpp"

#include <deque>

namespace engine {

class InputSystem : public EngineSystem {
public:
    /// The running engine's input system; null when it has none.
    static InputSystem* Find();

    /// A live event, applied at the start of the next frame.
    void Enqueue(const InputEvent& event);
    /// Plays a script: each event applies from the start of its frame.
    void Play(const InputScript& script);

    void OnFrameBegin() override;

    bool touchActive() const { return touch_.active; }
    Touch touch() const;
    bool mouseHeld() const { return mouse_.held; }
    bool mouseDown() const { return mouse_.down; }
    bool mouseUp() const { return mouse_.up; }
    Vec2 mousePosition() const { return mouse_.position; }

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

    std::deque<InputEvent> touchQueue_;
    std::deque<InputEvent> mouseQueue_;
    std::vector<InputEvent> script_;
    size_t scriptNext_ = 0;
    TouchState touch_;
    MouseState mouse_;
};

} // namespace engine
