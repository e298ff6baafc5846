#include "Daemon.hpp"

#include "AdminSocket.hpp"

#include "engine/util/Paths.hpp"
#include "server/Backend.hpp"
#include "server/auth/ProviderKeysFile.hpp"
#include "server/auth/SecretsFile.hpp"
#include "server/db/Database.hpp"
#include "server/db/FileLock.hpp"
#include "server/db/OnlineBackup.hpp"
#include "server/http/BackendHttpServer.hpp"
#include "server/time/IsoTime.hpp"
#include "server/time/ServerClock.hpp"

#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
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

/// Connections the open-file limit leaves room for: each takes a descriptor,
/// and the database, the logs and the listening socket need some besides.
std::size_t ConnectionRoom(std::size_t wanted) {
    constexpr rlim_t Reserve = 64;
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return wanted;
    if (limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max; // as many as this user may open
        setrlimit(RLIMIT_NOFILE, &limit);
        getrlimit(RLIMIT_NOFILE, &limit);
    }
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > Reserve + wanted) return wanted;
    return limit.rlim_cur > Reserve ? std::size_t(limit.rlim_cur - Reserve) : 1;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "daylilyd: %s\n", message.c_str());
    return 2;
}

/// The server's own folder, beside the game's rather than in it
/// ($XDG_DATA_HOME/daylilyd, else ~/.local/share/daylilyd): a player who
/// deletes the game's folder to start again deletes no server. A folder left
/// at the old place inside the game's is moved here once. Empty, with `error`
/// set, when that move fails.
std::filesystem::path OwnDataDir() { return engine::Paths::DefaultDataDir().parent_path() / "daylilyd"; }
std::filesystem::path OldDataDir() { return engine::Paths::DefaultDataDir() / "daylilyd"; }

std::filesystem::path DefaultDataDir(std::string& error) {
    const std::filesystem::path own = OwnDataDir();
    const std::filesystem::path old = OldDataDir();
    std::error_code ec;
    if (!std::filesystem::exists(own, ec) && std::filesystem::exists(old / "backend.sqlite3", ec)) {
        std::filesystem::create_directories(own.parent_path(), ec);
        std::filesystem::rename(old, own, ec);
        if (ec) {
            error = "cannot move the data folder from '" + old.string() + "' to '" + own.string() + "': " +
                    ec.message() + " (move it by hand, or give --data-dir)";
            return {};
        }
        std::printf("daylilyd: moved the data folder from %s to %s\n", old.c_str(), own.c_str());
    }
    return own;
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

    std::string error;
    const std::filesystem::path dataDir =
        options.dataDir ? std::filesystem::absolute(*options.dataDir) : DefaultDataDir(error);
    if (dataDir.empty()) return Fail(error);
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
    // Often, so each fold syncs little: a log write waits while a sync of the
    // file runs, and at 200 ms apart (a few thousand pages a fold) those waits
    // reached 6 to 15 ms on a busy disk, at 50 ms 3 to 4 ms.
    settings.backgroundCheckpointInterval = std::chrono::milliseconds(50);
    if (options.databaseUri) {
        settings.databaseUri = *options.databaseUri;
        settings.ranksUri = *options.ranksUri;
        // A worker holds one connection to each while it serves a call.
        settings.databaseConnections = std::size_t(options.threads) + 2;
    }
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
        // As the game's option: the clock starts at the time given and runs on.
        settings.clock = clock->StartingAt(server::ServerClock().BaseNow());
    }
    try {
        server::BackendSecrets secrets = options.secretsFile
                                             ? server::SecretsFile::Read(*options.secretsFile)
                                             : server::SecretsFile::ReadOrCreate(dataDir / "secrets.json");
        secrets.ApplyTo(settings);
        // The identity providers' keys live apart from the session key, so the
        // file a game is given holds nothing that signs a session. A secrets
        // file of the older layout hands its provider keys over once.
        server::ProviderKeysFile::ReadOrCreate(dataDir / "provider-keys.json",
                                               secrets.providerKeys.value_or(server::ProviderKeysFile::Generate()))
            .ApplyTo(settings);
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
    // The operator's backups while the server runs (see AdminSocket); a
    // PostgreSQL database is backed up by PostgreSQL's own tools.
    std::unique_ptr<AdminSocket> admin;
    if (!options.databaseUri) {
        try {
            admin = std::make_unique<AdminSocket>(dataDir / "admin.sock", *backend,
                                                  [&log](const std::string& line) { log.Line(line); });
        } catch (const std::exception& e) {
            log.Line(std::string("no backups while running: ") + e.what());
        }
    }

    server::HttpServerSettings http;
    http.host = options.host;
    http.port = options.port;
    http.threads = options.threads;
    http.maxBodyBytes = options.maxBodyBytes;
    http.maxConnections = ConnectionRoom(std::size_t(options.maxConnections));
    http.log = [&log](const std::string& line) { log.Line(line); };
    if (http.maxConnections < std::size_t(options.maxConnections)) {
        log.Line("the open-file limit allows " + std::to_string(http.maxConnections) + " connections, not " +
                 std::to_string(options.maxConnections));
    }
    server::BackendHttpServer front(*backend, http);
    int port = 0;
    try {
        port = front.Bind();
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    const bool v6 = options.host.find(':') != std::string::npos;
    std::printf("daylilyd: data folder %s\n", dataDir.c_str());
    std::printf("daylilyd: records in %s\n", backend->StorageDescription().c_str());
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
    admin.reset();
    backend.reset(); // writes the waiting analytics events and closes the database
    log.Line("stopped");
    return 0;
}

int RunBackup(const DaemonOptions& options) {
    umask(077); // the copy holds players' private data
    std::filesystem::path dataDir;
    if (options.dataDir) {
        dataDir = std::filesystem::absolute(*options.dataDir);
    } else {
        std::error_code ec;
        dataDir = std::filesystem::exists(OwnDataDir(), ec) || !std::filesystem::exists(OldDataDir(), ec)
                      ? OwnDataDir()
                      : OldDataDir();
    }
    const std::filesystem::path file = std::filesystem::absolute(*options.backupFile);
    const std::filesystem::path database = dataDir / "backend.sqlite3";
    try {
        bool ok = false;
        const std::string answer = AdminSocket::RequestBackup(dataDir / "admin.sock", file, ok);
        if (!ok) return Fail("the server could not back up its database: " + answer);
        std::printf("daylilyd: backed up the running server's database to %s (%s bytes)\n", file.c_str(),
                    answer.c_str());
        return 0;
    } catch (const std::exception&) {
        // No server answers: copy the file ourselves, holding its lock so that
        // no server starts on it meanwhile.
    }
    std::error_code ec;
    if (!std::filesystem::exists(database, ec)) return Fail("no database in '" + dataDir.string() + "'");
    try {
        server::FileLock lock(database.string() + ".lock");
        server::Database db(database.string());
        server::OnlineBackup copy(db, file);
        while (!copy.Step(4096)) {
        }
        const std::uintmax_t bytes = copy.Finish();
        std::printf("daylilyd: backed up %s to %s (%ju bytes)\n", database.c_str(), file.c_str(), bytes);
        return 0;
    } catch (const std::exception& e) {
        const std::string why = e.what();
        if (why == "database is locked") {
            return Fail("a server holds '" + database.string() + "' but does not answer on its admin socket");
        }
        return Fail("cannot back up '" + database.string() + "': " + why);
    }
}

} // namespace daylilyd
