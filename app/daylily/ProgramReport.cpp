/*
 * Makes report sections that read the engine when the report is built, not when they are added, so
 * the engine must outlive them.
 */
#include "ProgramReport.hpp"

#include "app/version/BuildVersion.hpp"

#include "engine/core/Engine.hpp"

namespace daylily {

RunReport::Section FramesReport(const engine::Engine& engine) {
    return [&engine](engine::JsonValue& j) {
        j["version"] = BuildVersion();
        j["frames"] = engine.time().frameCount;
        // At a frame time of 1/60 s, 120 frames give 2 seconds.
        j["seconds"] = static_cast<double>(engine.time().frameCount) * engine.config().frameTime;
    };
}

RunReport::Section SceneLoadsReport(const engine::Engine& engine) {
    return [&engine](engine::JsonValue& j) { j["sceneLoads"] = engine.SceneLoadCount(); };
}

} // namespace daylily
