/*
 * Builds and upgrades the tables by running a list of SQL scripts, where a script's position is
 * the version it starts from. The version reached is kept in a one-row table in the same file, so
 * the tables and their number are committed or rolled back together. Migrate reads that number,
 * refuses one above the length of the list, and runs the remaining scripts in order.
 */
#include "server/db/Schema.hpp"

#include "server/db/DatabaseError.hpp"

#include <sqlite3.h>

#include <string>
#include <vector>

namespace server {
namespace {

// Migration i brings the file from version i to version i + 1. Append only:
// a released migration is never edited.
const std::vector<const char*>& Migrations() {
    // A script may hold several statements, so it has to go through Execute; a prepared Statement
    // compiles just the first one. The REFERENCES clauses are enforced because Database turns
    // foreign keys on for its connection. AUTOINCREMENT on inventory.seq means a deleted row's
    // number is not used again, so a newly added item sorts after the older ones.
    static const std::vector<const char*> migrations = {
        R"sql(
CREATE TABLE players (
    id INTEGER PRIMARY KEY,
    public_id TEXT NOT NULL UNIQUE,
    display_name TEXT,
    created_at INTEGER NOT NULL
);
CREATE TABLE device_credentials (
    secret_hash TEXT PRIMARY KEY,
    player INTEGER NOT NULL REFERENCES players(id),
    created_at INTEGER NOT NULL
) WITHOUT ROWID;
CREATE TABLE sessions (
    id TEXT PRIMARY KEY,
    player INTEGER NOT NULL REFERENCES players(id),
    issued_at INTEGER NOT NULL,
    expires_at INTEGER NOT NULL,
    revoked INTEGER NOT NULL DEFAULT 0
) WITHOUT ROWID;
CREATE TABLE identities (
    provider TEXT NOT NULL,
    external_id TEXT NOT NULL,
    player INTEGER NOT NULL REFERENCES players(id),
    linked_at INTEGER NOT NULL,
    PRIMARY KEY (provider, external_id),
    UNIQUE (player, provider)
) WITHOUT ROWID;
CREATE TABLE spent_credentials (
    digest TEXT PRIMARY KEY,
    expires_at INTEGER NOT NULL
) WITHOUT ROWID;
CREATE TABLE storage (
    player INTEGER NOT NULL REFERENCES players(id),
    access INTEGER NOT NULL,
    key TEXT NOT NULL,
    value TEXT NOT NULL,
    updated_at INTEGER NOT NULL,
    PRIMARY KEY (player, access, key)
) WITHOUT ROWID;
CREATE TABLE leaderboard_records (
    board TEXT NOT NULL,
    period INTEGER NOT NULL,
    player INTEGER NOT NULL REFERENCES players(id),
    score REAL NOT NULL,
    seq INTEGER NOT NULL,
    posted_at INTEGER NOT NULL,
    PRIMARY KEY (board, period, player)
) WITHOUT ROWID;
CREATE INDEX leaderboard_rank ON leaderboard_records (board, period, score DESC, seq ASC);
CREATE TABLE wallets (
    player INTEGER NOT NULL REFERENCES players(id),
    currency TEXT NOT NULL,
    balance INTEGER NOT NULL CHECK (balance >= 0),
    PRIMARY KEY (player, currency)
) WITHOUT ROWID;
CREATE TABLE inventory (
    seq INTEGER PRIMARY KEY AUTOINCREMENT,
    player INTEGER NOT NULL REFERENCES players(id),
    instance_id TEXT NOT NULL,
    item_id TEXT NOT NULL,
    created_at INTEGER NOT NULL,
    UNIQUE (player, instance_id)
);
CREATE INDEX inventory_by_player ON inventory (player, seq);
)sql",
        // The rank order lives in memory and is built when a period loads: an
        // index by score only slowed every post down.
        R"sql(
DROP INDEX leaderboard_rank;
)sql",
        // Analytics consent is the player's, kept across sessions and restarts.
        R"sql(
ALTER TABLE players ADD COLUMN analytics_consent INTEGER NOT NULL DEFAULT 0;
)sql",
        // A mutating request's id and its first answer, per player: a repeat of
        // the request is answered from here instead of acting again.
        R"sql(
CREATE TABLE remembered_requests (
    player INTEGER NOT NULL REFERENCES players(id),
    request_id TEXT NOT NULL,
    operation TEXT NOT NULL,
    result TEXT NOT NULL,
    created_at INTEGER NOT NULL,
    PRIMARY KEY (player, request_id)
) WITHOUT ROWID;
CREATE INDEX remembered_requests_by_age ON remembered_requests (created_at);
)sql",
    };
    return migrations;
}

} // namespace

int Schema::CurrentVersion() { return int(Migrations().size()); }

int Schema::StoredVersion(Database& db) {
    // This makes even a version check a write on a new file. The table starts without a row, which
    // is read below as version 0.
    db.Execute("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    auto q = db.Prepare("SELECT version FROM schema_version LIMIT 1");
    return q->Step() ? int(q->Int(0)) : 0;
}

void Schema::Migrate(Database& db) {
    int version = StoredVersion(db);
    if (version > CurrentVersion()) {
        throw DatabaseError(SQLITE_ERROR, "The backend database has schema version " + std::to_string(version) +
                                              ", newer than this program's " + std::to_string(CurrentVersion()) +
                                              ".");
    }
    // A file at version 1 with four scripts runs those at positions 1, 2 and 3 and ends at version
    // 4. If one fails, the versions committed before it stay, and the next start goes on from
    // there.
    while (version < CurrentVersion()) {
        // SQLite's table changes are transactional, so an exception before the commit undoes a
        // half-run script as well as the version row. Inside a caller's transaction this becomes a
        // savepoint.
        Transaction tx(db);
        db.Execute(Migrations()[std::size_t(version)]);
        // Clearing first keeps the table at one row, which the LIMIT 1 in StoredVersion relies on.
        db.Execute("DELETE FROM schema_version");
        {
            auto q = db.Prepare("INSERT INTO schema_version (version) VALUES (?)");
            q->Bind(1, version + 1).Run();
        }
        tx.Commit();
        ++version;
    }
}

} // namespace server
