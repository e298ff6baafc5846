#pragma once
// The one pointer the frog listens to in a frame: finger 0 when the screen is
// touched, otherwise mouse button 0; and whether the interface takes it.

#include "engine/core/Vector.hpp"

#include <string>

namespace game {

enum class PointerPhase { None, Began, Held, Ended, Canceled };

struct PointerSample {
    PointerPhase phase = PointerPhase::None;
    /// Screen position in logical pixels.
    engine::Vec2 screen;
    bool isTouch = false;
};

struct PlayerInput {
    /// This frame's pointer.
    static PointerSample Read();
    /// Whether the pointer is over an interface element that takes it: the
    /// first element hit decides, and elements with `ignoreTag` or on a layer
    /// of `ignoreLayer` (bit per layer) let it through. Finger 0 first, then the mouse.
    static bool IsPointerOverUI(const std::string& ignoreTag, int ignoreLayer);
};

} // namespace game
