/*
 * Fits the logical screen into the window once, in the constructor; the conversions then only
 * shift, scale and flip y.
 */
#include "engine/window/ScreenMapping.hpp"

#include "engine/render/Screen.hpp"

#include <algorithm>

namespace engine {

ScreenMapping::ScreenMapping(int width, int height) : width_(std::max(1, width)), height_(std::max(1, height)) {
    // The tighter axis decides: a 1920 x 1080 window gives 0.5625 and a viewport 607.5 wide
    // starting at x 656.25. Sizes of at least 1 keep the scale above zero for later divisions.
    scale_ = std::min(static_cast<float>(width_) / Screen::width, static_cast<float>(height_) / Screen::height);
    float w = Screen::width * scale_;
    float h = Screen::height * scale_;
    viewport_ = {(static_cast<float>(width_) - w) * 0.5f, (static_cast<float>(height_) - h) * 0.5f, w, h};
}

Vec2 ScreenMapping::WindowToLogical(Vec2 p) const {
    // Not clamped: a point on the bars gives coordinates outside the logical screen.
    float x = (p.x - viewport_.x) / scale_;
    float yDown = (p.y - viewport_.y) / scale_;
    return {x, static_cast<float>(Screen::height) - yDown};
}

Vec2 ScreenMapping::LogicalToWindow(Vec2 logical) const {
    return {viewport_.x + logical.x * scale_, viewport_.y + (static_cast<float>(Screen::height) - logical.y) * scale_};
}

Vec2 ScreenMapping::NormalizedToLogical(Vec2 n) const {
    return WindowToLogical({n.x * static_cast<float>(width_), n.y * static_cast<float>(height_)});
}

} // namespace engine
