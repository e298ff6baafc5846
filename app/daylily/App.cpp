#include "App.hpp"

#include "EngineSetup.hpp"
#include "HeadlessRunner.hpp"
#include "RunReport.hpp"

#include "engine/content/ContentLoader.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/util/Paths.hpp"
#include "engine/util/PlayerPrefs.hpp"

#include <cstdio>
#include <filesystem>
#include <iostream>

namespace daylily {

namespace {

engine::LogLevel ToLevel(const std::string& s) {
    if (s == "warning") return engine::LogLevel::Warning;
    if (s == "error") return engine::LogLevel::Error;
    return engine::LogLevel::Info;
}

bool PrepareDataDir(const Options& options, std::string& error) {
    std::string dir = options.dataDir ? *options.dataDir : engine::Paths::DefaultDataDir().string();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
        error = "cannot use data folder '" + dir + "': " + (ec ? ec.message() : "not a folder");
        return false;
    }
    engine::Paths::SetDataDir(dir);
    engine::PlayerPrefs::Open((std::filesystem::path(dir) / "prefs.json").string());
    return true;
}

// The scenes are the files in content/scenes.
void RegisterScenes() { engine::RegisterContentScenes(engine::Paths::ContentDir()); }

} // namespace

int RunApp(const Options& options) {
    engine::Log::SetConsoleLevel(ToLevel(options.logLevel));
    std::string error;
    if (!PrepareDataDir(options, error)) {
        std::fprintf(stderr, "daylily: %s\n", error.c_str());
        return 2;
    }

    engine::Engine engine;
    AddEngineSystems(engine);
    RegisterScenes();
    std::string sceneName = options.scene.value_or("Main");
    if (!engine.HasScene(sceneName)) {
        std::fprintf(stderr, "daylily: no scene named '%s'\n", sceneName.c_str());
        return 2;
    }

    RunReport report;
    report.Add([&](nlohmann::ordered_json& j) {
        j["frames"] = engine.time().frameCount;
        // Simulated time: whole frames of the fixed frame time.
        j["seconds"] = static_cast<double>(engine.time().frameCount) * engine.config().frameTime;
    });

    int status = 0;
    if (options.headless) {
        HeadlessRunner runner(engine);
        if (options.inputFile && !runner.LoadInput(*options.inputFile, error)) {
            std::fprintf(stderr, "daylily: %s\n", error.c_str());
            return 2;
        }
        engine.LoadScene(sceneName);
        runner.Run(*options.frames);
        if (options.report) std::cout << report.Build().dump(2) << std::endl;
    } else {
        std::fprintf(stderr,
                     "daylily: this build has no window yet; run with --headless --frames N\n");
        status = 2;
    }
    engine::PlayerPrefs::Close(); // flushes the device preferences
    return status;
}

} // namespace daylily
