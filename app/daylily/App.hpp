#pragma once
// Sets up the engine, the data folder and the scene, then runs the game
// headless or in a window. Returns the process exit status.

#include "CommandLine.hpp"

namespace daylily {

int RunApp(const Options& options);

} // namespace daylily
