#pragma once
// Turns SDL's pointer and keyboard events into the engine's input feed
// (Input::Feed...), pointers in logical screen pixels, so the window delivers
// the same events a script does: keys the engine names (KeyCode) as key
// presses, typed text as text. Finger 0 is the first finger down; other fingers
// are ignored until it lifts. The left mouse button is button 0; the mouse
// events SDL makes up from touches are dropped, so a touch is not seen twice.

#include "engine/window/ScreenMapping.hpp"

#include "engine/input/KeyCode.hpp"

#include <SDL2/SDL_events.h>

#include <cstdint>
#include <optional>

namespace engine {

class InputBridge {
public:
    void SetMapping(const ScreenMapping& mapping) { mapping_ = mapping; }
    /// Feeds the event to the engine's input when it is a pointer, key or text event; true if it was.
    bool Handle(const SDL_Event& event);
    /// The window lost the pointer (focus gone): a held finger is cancelled,
    /// a held button released where it was last seen.
    void LoseFocus();

private:
    ScreenMapping mapping_;
    std::optional<SDL_FingerID> finger_;
    bool mouseDown_ = false;
    Vec2 lastMouse_;
};

} // namespace engine
