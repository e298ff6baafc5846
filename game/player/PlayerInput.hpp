#pragma once
// The one pointer the frog listens to in a frame: finger 0 when the screen is
// touched, otherwise mouse button 0.

#include "engine/core/Vector.hpp"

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
};

} // namespace game
