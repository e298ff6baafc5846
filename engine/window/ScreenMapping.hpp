#pragma once
// Where the logical screen (1080 x 1920, Screen.hpp) sits in the window: as
// large as fits, centred, the aspect kept (bars on the sides or above and
// below). Converts window points (as SDL reports the mouse, origin top-left,
// y down) to logical screen pixels (origin bottom-left, y up) and back.

#include "engine/core/Vector.hpp"
#include "engine/render/DrawList.hpp"

namespace engine {

class ScreenMapping {
public:
    ScreenMapping() = default;
    /// A window of `width` x `height` points.
    ScreenMapping(int width, int height);

    /// The logical screen's place in the window, in window points (y down from the top).
    DrawRect Viewport() const { return viewport_; }
    /// Window points per logical pixel.
    float scale() const { return scale_; }

    Vec2 WindowToLogical(Vec2 windowPoint) const;
    Vec2 LogicalToWindow(Vec2 logical) const;
    /// Touch positions come as fractions 0..1 of the window's width and height.
    Vec2 NormalizedToLogical(Vec2 normalized) const;

private:
    int width_ = 0;
    int height_ = 0;
    float scale_ = 1.0f;
    DrawRect viewport_;
};

} // namespace engine
