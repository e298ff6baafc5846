#pragma once
// What components read each frame: finger 0 and mouse button 0, in logical
// screen pixels (1080 x 1920, origin bottom-left, y up). The state is fixed at
// the start of the frame by the engine's InputSystem; without one there is no
// touch and no button is pressed.
//
// The window front-end feeds real events with the Feed functions, converted to
// logical screen pixels first; they apply at the start of the next frame.

#include "engine/core/Vector.hpp"
#include "engine/input/KeyCode.hpp"
#include "engine/input/Touch.hpp"

#include <string_view>

namespace engine {

class Input {
public:
    /// 1 while finger 0 is down (including the frame it lifts), else 0.
    static int touchCount();
    /// The touch at `index` (only 0 exists). Throws std::out_of_range when
    /// index is not below touchCount().
    static Touch GetTouch(int index);

    /// Button 0 went down this frame. Other buttons are never pressed.
    static bool GetMouseButtonDown(int button);
    /// Button 0 is down (from the frame it went down to the frame before it goes up).
    static bool GetMouseButton(int button);
    /// Button 0 went up this frame.
    static bool GetMouseButtonUp(int button);
    /// Last known mouse position.
    static Vec2 mousePosition();
    /// The key went down this frame.
    static bool GetKeyDown(KeyCode key);

    // For the window front-end: plain values, no window-system types.
    static void FeedTouchDown(Vec2 position);
    static void FeedTouchMove(Vec2 position);
    static void FeedTouchUp(Vec2 position);
    static void FeedTouchCancel();
    static void FeedMouseDown(Vec2 position);
    static void FeedMouseMove(Vec2 position);
    static void FeedMouseUp(Vec2 position);
    /// A key went down; `repeat` when the system repeats a held key (it types again, goes down once).
    static void FeedKeyDown(KeyCode key, bool repeat = false);
    /// Text typed (UTF-8), for the focused input field.
    static void FeedText(std::string_view utf8);
};

} // namespace engine
