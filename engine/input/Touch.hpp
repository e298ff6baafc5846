#pragma once
// One finger on the screen, as seen this frame.

#include "engine/core/Vector.hpp"
#include "engine/input/TouchPhase.hpp"

namespace engine {

struct Touch {
    int fingerId = 0;
    /// Logical screen pixels (1080 x 1920), origin bottom-left, y up.
    Vec2 position;
    /// Change of position since the previous frame (zero on Began).
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

} // namespace engine
