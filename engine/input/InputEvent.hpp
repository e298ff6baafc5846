#pragma once
// One raw pointer event, from a script or the window front-end.

#include "engine/core/Vector.hpp"

#include <cstdint>

namespace engine {

struct InputEvent {
    enum class Device { Touch, Mouse };
    enum class Action { Press, Move, Release, Cancel };

    /// The frame (Time::frameCount) from which a scripted event applies;
    /// unused for live events, which apply at the start of the next frame.
    int64_t frame = 0;
    Action action = Action::Press;
    /// Logical screen pixels (1080 x 1920), origin bottom-left, y up.
    Vec2 position;
    Device device = Device::Touch;

    bool operator==(const InputEvent&) const = default;
};

} // namespace engine
