#pragma once
// A backend on a fresh temporary data folder with a hand-driven base clock, and
// helpers to sign players in. Each test gets its own folder, removed at the end.
// The same tests run on both storages: on the data folder's SQLite file, and,
// when the run has a PostgreSQL and a Redis (tests/support/with_postgres_and_redis.sh),
// on a database of the test's own there, with the boards' ranks in that Redis.

#include "server/Backend.hpp"
#include "server/auth/LocalIdentityProvider.hpp"
#include "server/time/IsoTime.hpp"
#include "TestDatabase.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace servertest {

/// Runs f and checks that it throws a BackendError of this area and kind.
inline void ExpectError(const std::function<void()>& f, server::ServiceArea area, server::ErrorKind kind) {
    try {
        f();
        ADD_FAILURE() << "expected " << server::ToString(area) << "/" << server::ToString(kind) << ", nothing thrown";
    } catch (const server::BackendError& e) {
        EXPECT_EQ(e.Area(), area) << e.what();
        EXPECT_EQ(e.Kind(), kind) << server::ToString(e.Kind()) << ": " << e.what();
    }
}

inline server::TimePoint At(const char* iso) { return *server::IsoTime::Parse(iso); }

/// True when this run keeps the records in PostgreSQL.
inline bool OnPostgres() { return TestDatabase::Server().has_value(); }

/// Skips a test of what only the SQLite file has.
#define SKIP_UNLESS_SQLITE() \
    if (::servertest::OnPostgres()) GTEST_SKIP() << "a test of the SQLite file"

class BackendFixture : public ::testing::Test {
protected:
    BackendFixture() {
        now_ = std::make_shared<server::TimePoint>(At("2025-01-29T12:00:00Z"));
    }
    ~BackendFixture() override { backend_.reset(); }

    /// Settings on this test's folder and clock; tests change them before Open.
    server::BackendSettings& Settings() {
        if (!settingsReady_) {
            settings_.dataDir = dataDir_.string();
            settings_.leaderboardsFile = std::filesystem::path(DAYLILY_SOURCE_DIR) / "content/backend/leaderboards.json";
            settings_.economyFile = std::filesystem::path(DAYLILY_SOURCE_DIR) / "content/backend/economy-test.json";
            auto now = now_;
            settings_.clockSource = [now] { return *now; };
            if (OnPostgres()) {
                database_.emplace();
                settings_.databaseUri = database_->Uri();
                // The run's one Redis: each test's database is a game of its own there.
                settings_.ranksUri = TestDatabase::Redis().value_or("");
            }
            settingsReady_ = true;
        }
        return settings_;
    }

    server::Backend& Open() {
        backend_.reset();
        backend_ = std::make_unique<server::Backend>(Settings());
        return *backend_;
    }
    /// Closes the backend (it holds the database file while open).
    void Close() { backend_.reset(); }
    /// Closes the backend and opens it again on the same folder: a restart.
    server::Backend& Restart() { return Open(); }
    server::Backend& Api() {
        if (!backend_) {
            Open();
        }
        return *backend_;
    }

    /// Moves the base clock (which also moves the server clock unless it is fixed).
    void Advance(std::chrono::milliseconds by) { *now_ += by; }
    void SetBaseTime(server::TimePoint t) { *now_ = t; }

    /// A new anonymous player's session token.
    std::string NewPlayer() { return Api().SignInAnonymously(std::nullopt).sessionToken; }
    std::string PlayerId(const std::string& token) { return Api().GetPlayerInfo(token).playerId; }

    server::LocalIdentityProvider Provider(server::IdentityProvider which) {
        auto now = now_;
        return server::LocalIdentityProvider(
            which, which == server::IdentityProvider::Apple ? Settings().appleKey : Settings().googlePlayGamesKey,
            [now] { return *now; });
    }

    TempFolder folder_{"server-test"};
    /// The backend's data folder: not there until the backend makes it.
    const std::filesystem::path dataDir_ = folder_ / "data";
    std::shared_ptr<server::TimePoint> now_;
    /// The test's PostgreSQL database, on a run that has one (made by Settings).
    std::optional<TestDatabase> database_;

private:
    server::BackendSettings settings_;
    bool settingsReady_ = false;
    std::unique_ptr<server::Backend> backend_;
};

} // namespace servertest
