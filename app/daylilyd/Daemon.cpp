#include "Daemon.hpp"

#include "engine/util/Paths.hpp"
#include "server/Backend.hpp"
#include "server/auth/SecretsFile.hpp"
#include "server/http/BackendHttpServer.hpp"
#include "server/time/IsoTime.hpp"
#include "server/time/ServerClock.hpp"

#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

namespace daylilyd {
namespace {

/// Log lines on standard error, one at a time from any thread.
class ErrorLog {
public:
    void Line(const std::string& text) {
        std::lock_guard lock(mutex_);
        auto now = std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
        std::fprintf(stderr, "%s daylilyd: %s\n", server::IsoTime::Format(now).c_str(), text.c_str());
        std::fflush(stderr);
    }

private:
    std::mutex mutex_;
};

int Fail(const std::string& message) {
    std::fprintf(stderr, "daylilyd: %s\n", message.c_str());
    return 2;
}

} // namespace

int RunDaemon(const DaemonOptions& options) {
    // Every thread made from here on leaves SIGINT and SIGTERM to the watcher below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // A client that goes away mid-answer must not end the server.
    signal(SIGPIPE, SIG_IGN);
    // The database holds players' private data: files made here are the owner's alone.
    umask(077);

    const std::filesystem::path dataDir =
        options.dataDir ? std::filesystem::path(*options.dataDir) : engine::Paths::DefaultDataDir() / "daylilyd";
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec || !std::filesystem::is_directory(dataDir)) {
        return Fail("cannot use data folder '" + dataDir.string() + "': " + (ec ? ec.message() : "not a folder"));
    }
    if (options.contentDir) engine::Paths::SetContentDir(*options.contentDir);
    const std::filesystem::path contentDir = engine::Paths::ContentDir();

    server::BackendSettings settings;
    settings.dataDir = dataDir.string();
    // Requests never wait on the write-ahead log being folded into the file.
    settings.backgroundCheckpointInterval = std::chrono::milliseconds(200);
    settings.leaderboardsFile = contentDir / "backend" / "leaderboards.json";
    settings.economyFile = contentDir / "backend" / "economy.json";
    // The full catalogue when the content has one, else the test configuration.
    if (!std::filesystem::exists(settings.economyFile)) settings.economyFile = contentDir / "backend" / "economy-test.json";
    if (options.serverTime) {
        auto clock = server::ClockSetting::Parse(*options.serverTime);
        if (!clock) {
            return Fail("--server-time must be an ISO 8601 UTC time or a signed offset such as +90m, got '" +
                        *options.serverTime + "'");
        }
        settings.clock = *clock;
    }
    try {
        server::BackendSecrets secrets = options.secretsFile
                                             ? server::SecretsFile::Read(*options.secretsFile)
                                             : server::SecretsFile::ReadOrCreate(dataDir / "secrets.json");
        secrets.ApplyTo(settings);
    } catch (const std::exception& e) {
        return Fail(e.what());
    }

    ErrorLog log;
    std::unique_ptr<server::Backend> backend;
    try {
        backend = std::make_unique<server::Backend>(settings);
    } catch (const std::exception& e) {
        return Fail(std::string("cannot open the backend: ") + e.what());
    }

    server::HttpServerSettings http;
    http.host = options.host;
    http.port = options.port;
    http.threads = options.threads;
    http.maxBodyBytes = options.maxBodyBytes;
    http.log = [&log](const std::string& line) { log.Line(line); };
    server::BackendHttpServer front(*backend, http);
    int port = 0;
    try {
        port = front.Bind();
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    const bool v6 = options.host.find(':') != std::string::npos;
    std::printf("daylilyd: listening on http://%s%s%s:%d\n", v6 ? "[" : "", options.host.c_str(), v6 ? "]" : "",
                port);
    std::fflush(stdout);

    std::thread watcher([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        log.Line(signal == SIGINT ? "SIGINT: stopping" : "SIGTERM: stopping");
        front.Stop();
    });
    front.Serve(); // returns once the requests in flight have finished
    watcher.join();
    backend.reset(); // closes the database
    log.Line("stopped");
    return 0;
}

} // namespace daylilyd
