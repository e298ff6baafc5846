#pragma once
// Runs the game in a window: until the window closes, or for a fixed number
// of frames followed by a screenshot.

#include "engine/core/Engine.hpp"

#include <optional>
#include <string>

namespace daylily {

struct WindowRun {
    std::optional<int> frames;             // stop after this many frames
    std::optional<std::string> screenshot; // then write the last frame as a PNG
};

/// Returns the exit status: 0, or 2 with one error line printed.
int RunInWindow(engine::Engine& engine, const WindowRun& run);

} // namespace daylily
