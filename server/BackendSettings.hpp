#pragma once
// Everything the backend can be configured with. Keys here are defaults for a
// development machine; a deployment sets its own.

#include "server/analytics/AnalyticsSink.hpp"
#include "server/time/ServerClock.hpp"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace server {

struct BackendSettings {
    /// Folder for "backend.sqlite3" and "analytics.jsonl" (created if missing),
    /// or ":memory:" to keep everything in memory.
    std::string dataDir = ":memory:";
    /// When set, the records are kept in this PostgreSQL database instead of
    /// the data folder's file: a connection string as libpq takes it
    /// ("postgresql://daylily@/daylily?host=/run/postgresql"). The data folder
    /// still holds the analytics file.
    std::string databaseUri;
    /// Connections to that database open at most at once, and as many to
    /// Redis; a call holds one of each while it runs.
    std::size_t databaseConnections = 16;
    /// With databaseUri, and only with it: where the boards' ranks are kept,
    /// a Redis that every server on that database shares: "redis://HOST:PORT"
    /// or "unix://PATH".
    std::string ranksUri;
    /// The board list (content/backend/leaderboards.json).
    std::filesystem::path leaderboardsFile;
    /// The economy configuration (content/backend/economy*.json).
    std::filesystem::path economyFile;
    /// Where flushed analytics events go; by default "analytics.jsonl" in the
    /// data folder, nowhere for an in-memory backend.
    std::optional<std::filesystem::path> analyticsFile;

    /// Signs session tokens. Anyone who knows it can forge a session.
    std::string sessionSigningKey = "daylily-dev-session-key-change-me";
    std::chrono::seconds sessionLifetime{std::chrono::hours(24)};
    /// Keys shared with the stand-in identity providers.
    std::string googlePlayGamesKey = "daylily-dev-google-play-games-key";
    std::string appleKey = "daylily-dev-apple-key";

    /// Inventory instances per page when a request names no page size.
    int inventoryPageSize = 20;

    /// Cloud save: largest value and keys per request.
    std::size_t storeMaxValueBytes = 2 * 1024 * 1024;
    std::size_t storeMaxKeysPerCall = 20;
    /// The per-player rate limit of cloud save requests: a burst, then a steady
    /// rate per second. One ranked list reads two public keys for each of up
    /// to 201 rows, all at once, and the menu's and the death screen's lists
    /// may both load within a few seconds: the burst holds both with room for
    /// the other reads of a start. The rate lets a player reload a list on
    /// every death of quick runs; a client stuck in a loop of requests is
    /// still refused almost all of them.
    int storeBurst = 1000;
    double storeRequestsPerSecond = 100;

    /// Memory analytics events may take while they wait to be written.
    AnalyticsLimits analyticsLimits;

    /// How long the backend remembers a mutating request's id and answer. A
    /// device sends what it has earned until it is confirmed, across restarts,
    /// so a request may come again after the device was away for weeks.
    std::chrono::hours rememberedRequestLifetime{24 * 90};

    /// How long a write waits for another process's lock (or, in PostgreSQL,
    /// another transaction's) before it fails.
    std::chrono::milliseconds databaseBusyTimeout{5000};
    /// This process is the database file's only user (the leaderboards' ranks
    /// live in its memory): hold the file's lock for the whole run. Faster, and
    /// a second server on the same file fails at once instead of drifting apart.
    bool exclusiveDatabase = true;
    /// When positive, the write-ahead log is folded into the database file this
    /// often by a thread of its own, never inside a request (a server wants
    /// this: the fold can take tens of milliseconds). The file is then held
    /// through a lock file beside it ("backend.sqlite3.lock"), so a second
    /// server still fails at once.
    std::chrono::milliseconds backgroundCheckpointInterval{0};
    /// With background checkpoints, a leaderboard period loads outside the
    /// backend's lock; tests hold a load here (called with the board's name,
    /// on the loading thread) to see what goes on meanwhile.
    std::function<void(const std::string&)> periodLoadHook;

    /// The server clock at start: real, fixed or shifted.
    ClockSetting clock;
    /// The base time source; the system clock when empty (tests give their own).
    ServerClock::Source clockSource;
    /// The source game time runs on before the setting changes it; the base
    /// source when empty (a scripted run gives its simulated time).
    ServerClock::Source gameClockSource;
};

} // namespace server
