#include "App.hpp"

#include "BackendRecovery.hpp"
#include "ClockOptions.hpp"
#include "EngineSetup.hpp"
#include "HeadlessRunner.hpp"
#include "RunReport.hpp"
#include "RunReportSections.hpp"
#include "SeedOption.hpp"
#include "WindowRunner.hpp"

#include "engine/content/ContentLoader.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/util/AtomicFile.hpp"
#include "engine/util/ClockRandom.hpp"
#include "engine/util/DeviceClock.hpp"
#include "engine/util/Paths.hpp"
#include "engine/util/PlayerPrefs.hpp"
#include "game/profile/BookingQueue.hpp"
#include "server/BackendSettings.hpp"
#include "server/auth/ProviderKeysFile.hpp"
#include "services/Services.hpp"
#include "services/core/FaultPlan.hpp"
#include "services/http/HttpServiceSuite.hpp"
#include "services/inprocess/InProcessServiceSuite.hpp"
#include "services/inprocess/LocalAppleSignInClient.hpp"
#include "services/inprocess/LocalGooglePlayGamesClient.hpp"
#include "services/push/NotificationPermissions.hpp"
#include "services/push/PushMessaging.hpp"
#include "services/review/StoreReviewFlow.hpp"
#include "services/purchasing/SimulatedStore.hpp"
#include "services/ads/TestAdsNetwork.hpp"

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
    // What the player has earned and the server has not confirmed waits here.
    game::BookingQueue::KeepIn(std::filesystem::path(dir) / "bookings.json");
    return true;
}

// The embedded backend in the data folder, with the clock and faults asked for.
std::unique_ptr<services::ServiceSuite> OpenServices(const Options& options,
                                                     std::shared_ptr<engine::RunningClock> serverClock,
                                                     std::string& error) {
    services::InProcessServiceSuite::EmbeddedOptions o;
    o.dataDir = engine::Paths::DataDir();
    o.contentDir = engine::Paths::ContentDir();
    // The full catalogue when the content has one, else the test configuration.
    if (!std::filesystem::exists(o.contentDir / "backend" / o.economyFile)) o.economyFile = "economy-test.json";
    o.gameClock = [serverClock] { return serverClock->Now(); };
    try {
        if (options.faults) o.faults = services::FaultPlan::Parse(*options.faults);
    } catch (const std::invalid_argument& e) {
        error = std::string("--faults: ") + e.what();
        return nullptr;
    }
    try {
        return services::InProcessServiceSuite::Embedded(o);
    } catch (const std::exception& e) {
        if (!IsDamagedBackendError(e)) {
            error = std::string("cannot open the embedded backend: ") + e.what();
            return nullptr;
        }
        std::optional<std::filesystem::path> kept = MoveDamagedBackendAside(o.dataDir / "backend", error);
        if (!kept) return nullptr;
        std::fprintf(stderr, "daylily: the embedded backend was damaged (%s); it is kept as '%s' and a fresh one is started\n",
                     e.what(), kept->string().c_str());
    }
    try {
        return services::InProcessServiceSuite::Embedded(o);
    } catch (const std::exception& e) {
        error = std::string("cannot open the embedded backend: ") + e.what();
        return nullptr;
    }
}

// A running daylilyd through the HTTP transport. Headless runs wait for each
// answer at the frame after the call, so a scripted run takes the same frames
// every time; a window never waits on the network.
std::unique_ptr<services::ServiceSuite> ConnectServices(const Options& options, std::string& error) {
    services::HttpServiceSuite::ConnectOptions o;
    o.url = *options.serverUrl;
    o.dataDir = engine::Paths::DataDir();
    o.waitForReplies = options.headless;
    try {
        if (options.faults) o.faults = services::FaultPlan::Parse(*options.faults);
        return services::HttpServiceSuite::Connect(o);
    } catch (const std::invalid_argument& e) {
        error = std::string(options.faults ? "--faults or --server: " : "--server: ") + e.what();
        return nullptr;
    }
}

// A file the run writes goes into a folder that exists: a mistyped path is an
// error before the run, not a folder made on the way.
bool CheckOutputFile(const char* option, const std::optional<std::string>& file, std::string& error) {
    if (!file) return true;
    const std::filesystem::path path(*file);
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        error = std::string(option) + ": the folder " + folder.string() + " does not exist";
        return false;
    }
    if (std::filesystem::is_directory(path, ec)) {
        error = std::string(option) + ": " + *file + " is a folder";
        return false;
    }
    return true;
}

// The report on standard output, or into its file whole (a reader never sees half of it).
bool WriteReport(const RunReport& report, const std::optional<std::string>& file) {
    const std::string text = report.Build().dump(2) + "\n";
    if (!file) {
        std::cout << text << std::flush;
        return true;
    }
    const std::string failure = engine::WriteFileAtomically(*file, text, /*durable=*/false);
    if (!failure.empty()) std::fprintf(stderr, "daylily: --report: %s\n", failure.c_str());
    return failure.empty();
}

// The scenes are the files in content/scenes.
void RegisterScenes() { engine::RegisterContentScenes(engine::Paths::ContentDir()); }

} // namespace

int RunApp(const Options& options) {
    engine::Log::SetConsoleLevel(ToLevel(options.logLevel));
    std::string error;
    if (options.assetsDir) engine::Paths::SetAssetsDir(*options.assetsDir);
    if (options.contentDir) engine::Paths::SetContentDir(*options.contentDir);
    if (!engine::Paths::CheckDataFolders(error) || !CheckOutputFile("--screenshot", options.screenshot, error) ||
        !CheckOutputFile("--report", options.reportFile, error)) {
        std::fprintf(stderr, "daylily: %s\n", error.c_str());
        return 2;
    }
    // A window run that cannot open its window (no display) stops before the data folder is touched.
    const WindowRun windowRun{options.frames, options.screenshot};
    engine::Window window;
    if (!options.headless && !OpenGameWindow(window, windowRun)) return 2;
    if (!PrepareDataDir(options, error)) {
        std::fprintf(stderr, "daylily: %s\n", error.c_str());
        return 2;
    }

    // The device's identity providers, with the keys the backend verifies: the
    // embedded one's built-in keys, or a daylilyd's from its provider keys file.
    server::BackendSettings backendSettings;
    if (options.providerKeysFile) {
        try {
            server::ProviderKeysFile::Read(*options.providerKeysFile).ApplyTo(backendSettings);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "daylily: --provider-keys: %s\n", e.what());
            return 2;
        }
    }
    const RunClocks clocks = MakeRunClocks(options);
    engine::DeviceClock::SetSource([device = clocks.device] { return device->Now(); });
    // A headless run is repeatable, the draws that need not repeat included.
    if (options.headless) engine::ClockRandom::SetRepeatableSeed(0x5eed);
    std::unique_ptr<services::ServiceSuite> suite =
        options.serverUrl ? ConnectServices(options, error) : OpenServices(options, clocks.server, error);
    if (!suite) {
        std::fprintf(stderr, "daylily: %s\n", error.c_str());
        return 2;
    }
    services::LocalGooglePlayGamesClient googlePlayGames(backendSettings.googlePlayGamesKey);
    services::LocalAppleSignInClient appleSignIn(backendSettings.appleKey);
    // One provider account per device, as a phone keeps its signed-in accounts.
    googlePlayGames.KeepAccountIn(engine::Paths::DataDir() / "signin" / "google-play-games-account");
    appleSignIn.KeepAccountIn(engine::Paths::DataDir() / "signin" / "apple-account");
    // The device's review flow, notification permission and push messaging,
    // answering as the command line asks.
    services::StoreReviewFlow reviewFlow;
    if (options.reviewFlow == "request-fails") reviewFlow.SetRequestError(services::ReviewErrorCode::ErrorRequestingFlow);
    if (options.reviewFlow == "launch-fails") reviewFlow.SetLaunchError(services::ReviewErrorCode::ErrorLaunchingFlow);
    services::NotificationPermissions permissions;
    permissions.SetAnswer(services::NotificationPermissions::PostNotifications,
                          options.notificationPermission == "grant"         ? services::PermissionAnswer::Granted
                          : options.notificationPermission == "deny-always" ? services::PermissionAnswer::DeniedAndDontAskAgain
                                                                            : services::PermissionAnswer::Denied);
    services::PushMessaging pushMessaging;
    if (options.pushMessaging == "unavailable") pushMessaging.SetDependencyStatus(services::DependencyStatus::UnavailableOther);
    // The purchase library's simulated store, priced from content, its pending
    // purchases kept in the data folder as a phone's store keeps them; it and
    // the ads service fail as --faults says.
    services::FaultPlan deviceFaults;
    services::SimulatedStore purchasing;
    services::TestAdsNetwork ads;
    try {
        if (options.faults) deviceFaults = services::FaultPlan::Parse(*options.faults);
        purchasing.LoadPrices(engine::Paths::ContentDir() / "store" / "prices.json");
        purchasing.KeepPurchasesIn(engine::Paths::DataDir() / "store-purchases.json");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "daylily: %s\n", e.what());
        return 2;
    }
    purchasing.UseFaults(&deviceFaults);
    ads.UseFaults(&deviceFaults);

    // The engine holds what the game finds of the platform, and forgets it when it goes.
    engine::Engine engine;
    engine::PlatformContext& platform = engine.Platform();
    platform.Install<services::ServiceSuite>(suite.get());
    platform.SetNetworkReachable(!options.offline);
    platform.Install<services::GooglePlayGamesClient>(&googlePlayGames);
    platform.Install<services::AppleSignInClient>(&appleSignIn);
    platform.Install<services::StoreReviewFlow>(&reviewFlow);
    platform.Install<services::PushMessaging>(&pushMessaging);
    platform.Install<services::NotificationPermissions>(&permissions);
    platform.Install<services::InAppPurchasing>(&purchasing);
    platform.Install<services::RewardedAds>(&ads);
    AddEngineSystems(engine);
    RegisterScenes();
    if (options.seed) ApplySeedOnEveryLoad(engine, *options.seed);
    std::string sceneName = options.scene.value_or("Main");
    if (!engine.HasScene(sceneName)) {
        std::fprintf(stderr, "daylily: no scene named '%s'\n", sceneName.c_str());
        return 2;
    }

    RunReport report;
    AddRunReportSections(report, engine, *suite);

    int status = 0;
    // The same script plays in a headless run and in a window run of a fixed
    // length, frame for frame: both advance 1/60 s a frame.
    if (options.inputFile && !PlayScriptedInput(engine, *options.inputFile, error)) {
        std::fprintf(stderr, "daylily: %s\n", error.c_str());
        return 2;
    }
    if (options.headless) {
        HeadlessRunner runner(engine);
        engine.LoadScene(sceneName);
        runner.Run(*options.frames);
        if (options.report && !WriteReport(report, options.reportFile)) status = 2;
    } else {
        engine.LoadScene(sceneName);
        status = RunInWindow(engine, window, windowRun);
    }
    engine::PlayerPrefs::Close(); // flushes the device preferences
    engine::DeviceClock::SetSource({});
    engine::ClockRandom::SetRepeatableSeed(std::nullopt);
    return status;
}

} // namespace daylily
