#pragma once
// The game's real Main scene, set up in-process as the program sets up a
// headless run: a fresh data folder, server and device clocks starting at a
// fixed time and running on with simulated time, the embedded backend, the
// engine's systems, the content scenes and a fixed level seed; then the scene
// is loaded and a scripted input plays from frame 0. As in a headless run,
// the draw list is built only when asked for.
//
// Needs the game, the services and the server linked in, with the game's
// registrations kept, and DAYLILY_SOURCE_DIR defined.

#include "app/daylily/EngineSetup.hpp"
#include "app/daylily/SeedOption.hpp"

#include "engine/content/ContentLoader.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/InputScript.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/util/DeviceClock.hpp"
#include "engine/util/RunningClock.hpp"
#include "engine/util/Paths.hpp"
#include "engine/util/PlayerPrefs.hpp"
#include "server/BackendSettings.hpp"
#include "server/time/ServerClock.hpp"
#include "services/Services.hpp"
#include "services/inprocess/InProcessServiceSuite.hpp"
#include "services/inprocess/LocalAppleSignInClient.hpp"
#include "services/inprocess/LocalGooglePlayGamesClient.hpp"
#include "support/TempFolder.hpp"
#include "support/TestPlatform.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

class MainSceneRun {
public:
    static std::filesystem::path SourceDir() { return DAYLILY_SOURCE_DIR; }
    /// The scripted run the golden test and the benchmark play: out of the
    /// home, the welcome popup closed, then jump after jump.
    static std::filesystem::path ScriptedRunInput() { return SourceDir() / "tests/game/content/scripted_run.input"; }

    /// With `dataDir` the run plays on that folder and leaves it as it is at
    /// the end, so a later run on it is the same player's next launch;
    /// without, on a fresh folder of its own.
    explicit MainSceneRun(const std::filesystem::path& inputFile, int32_t seed = 1,
                          const std::string& startTime = "2027-01-01T12:00:00Z",
                          const std::filesystem::path& dataDir = {}) {
        if (dataDir.empty()) ownFolder_ = std::make_unique<TempFolder>("main-run");
        dataDir_ = ownFolder_ ? ownFolder_->path() : dataDir;
        std::filesystem::create_directories(dataDir_);
        engine::Paths::SetContentDir(SourceDir() / "content");
        engine::Paths::SetAssetsDir(SourceDir() / "assets");
        platform_.SetDataDir(dataDir_);
        engine::PlayerPrefs::Open((dataDir_ / "prefs.json").string());

        services::InProcessServiceSuite::EmbeddedOptions o;
        o.dataDir = dataDir_;
        o.contentDir = engine::Paths::ContentDir();
        if (!std::filesystem::exists(o.contentDir / "backend" / o.economyFile)) o.economyFile = "economy-test.json";
        auto start = server::ClockSetting::Parse(startTime);
        if (!start || start->mode != server::ClockSetting::Mode::Fixed) throw std::invalid_argument("not a start time: " + startTime);
        serverClock_ = std::make_shared<engine::RunningClock>(start->fixed, engine::RunningClock::Pace::Simulated);
        deviceClock_ = std::make_shared<engine::RunningClock>(start->fixed, engine::RunningClock::Pace::Simulated);
        platform_.SetDeviceClock([device = deviceClock_] { return device->Now(); });
        o.gameClock = [server = serverClock_] { return server->Now(); };
        suite_ = services::InProcessServiceSuite::Embedded(o);
        googlePlayGames_ = std::make_unique<services::LocalGooglePlayGamesClient>(settings_.googlePlayGamesKey);
        appleSignIn_ = std::make_unique<services::LocalAppleSignInClient>(settings_.appleKey);

        engine_ = std::make_unique<engine::Engine>();
        platform_.Install<services::ServiceSuite>(suite_.get())
            .Install<services::GooglePlayGamesClient>(googlePlayGames_.get())
            .Install<services::AppleSignInClient>(appleSignIn_.get());
        daylily::AddEngineSystems(*engine_);
        engine::RegisterContentScenes(engine::Paths::ContentDir());
        daylily::ApplySeedOnEveryLoad(*engine_, seed);
        std::string error;
        auto script = engine::InputScript::Load(inputFile.string(), error);
        if (!script) throw std::runtime_error(error);
        engine_->GetSystem<engine::InputSystem>()->Play(*script);
        render().SetBuildEveryFrame(false);
        engine_->LoadScene("Main");
    }

    ~MainSceneRun() {
        engine_.reset();
        engine::PlayerPrefs::Close();
        suite_.reset();
    }
    MainSceneRun(const MainSceneRun&) = delete;
    MainSceneRun& operator=(const MainSceneRun&) = delete;

    engine::Engine& engine() { return *engine_; }
    engine::RenderSystem& render() { return *engine_->GetSystem<engine::RenderSystem>(); }
    /// The embedded backend's services: a test puts other players on the boards through its backend.
    services::InProcessServiceSuite& suite() { return *suite_; }

private:
    std::unique_ptr<TempFolder> ownFolder_;
    std::filesystem::path dataDir_;
    std::shared_ptr<engine::RunningClock> serverClock_;
    std::shared_ptr<engine::RunningClock> deviceClock_;
    std::unique_ptr<services::InProcessServiceSuite> suite_;
    const server::BackendSettings settings_;
    std::unique_ptr<services::LocalGooglePlayGamesClient> googlePlayGames_;
    std::unique_ptr<services::LocalAppleSignInClient> appleSignIn_;
    TestPlatform platform_; // sets the device clock and the data folder back after the engine has gone
    std::unique_ptr<engine::Engine> engine_;
};
