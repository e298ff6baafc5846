#pragma once
// The logical screen every screen-space position uses: portrait 1080 x 1920
// logical pixels, origin at the bottom-left corner, x right, y up. The window
// scales it to its real size (keeping the aspect, with bars if needed), and
// pointer positions are reported in the same space.

namespace engine {

struct Screen {
    static constexpr int width = 1080;
    static constexpr int height = 1920;
    static constexpr float aspect = static_cast<float>(width) / static_cast<float>(height);
};

} // namespace engine
