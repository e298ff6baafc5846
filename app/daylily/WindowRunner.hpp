#pragma once
// Runs the game in a window: until the window closes, or for a fixed number
// of frames followed by a screenshot. The window is opened first, before the
// game touches its data folder, so a launch without a display leaves nothing.

#include "engine/core/Engine.hpp"
#include "engine/window/Window.hpp"

#include <optional>
#include <string>

namespace daylily {

struct WindowRun {
    std::optional<int> frames;             // stop after this many frames
    std::optional<std::string> screenshot; // then write the last frame as a PNG
};

/// Opens the window for the run; false with one error line printed.
bool OpenGameWindow(engine::Window& window, const WindowRun& run);

/// Runs in the open window. Returns the exit status: 0, or 2 with one error line printed.
int RunInWindow(engine::Engine& engine, engine::Window& window, const WindowRun& run);

} // namespace daylily
