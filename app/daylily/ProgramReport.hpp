#pragma once
// The run report's fields of the program itself: `version`, `frames` and
// `seconds` (simulated time: whole frames of the fixed frame time), and
// `sceneLoads`, the scenes the engine has loaded.

#include "RunReport.hpp"

namespace engine {
class Engine;
}

namespace daylily {

RunReport::Section FramesReport(const engine::Engine& engine);
RunReport::Section SceneLoadsReport(const engine::Engine& engine);

} // namespace daylily
