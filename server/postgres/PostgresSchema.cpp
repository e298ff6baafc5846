#include "server/postgres/PostgresSchema.hpp"

#include "server/records/StorageError.hpp"

#include <pqxx/pqxx>

#include <string>
#include <vector>

namespace server {
namespace {

// Migration i brings the database from version i to version i + 1, the same
// change as the SQLite file's migration i. Append only: a released migration
// is never edited. Times are milliseconds since the epoch, as in SQLite.
const std::vector<const char*>& Migrations() {
    static const std::vector<const char*> migrations = {
        R"sql(
CREATE TABLE players (
    id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    public_id TEXT NOT NULL UNIQUE,
    display_name TEXT,
    created_at BIGINT NOT NULL
);
CREATE TABLE device_credentials (
    secret_hash TEXT PRIMARY KEY,
    player BIGINT NOT NULL REFERENCES players(id),
    created_at BIGINT NOT NULL
);
CREATE TABLE sessions (
    id TEXT PRIMARY KEY,
    player BIGINT NOT NULL REFERENCES players(id),
    issued_at BIGINT NOT NULL,
    expires_at BIGINT NOT NULL,
    revoked BOOLEAN NOT NULL DEFAULT FALSE
);
CREATE INDEX sessions_by_expiry ON sessions (expires_at);
CREATE TABLE identities (
    provider TEXT NOT NULL,
    external_id TEXT NOT NULL,
    player BIGINT NOT NULL REFERENCES players(id),
    linked_at BIGINT NOT NULL,
    PRIMARY KEY (provider, external_id),
    UNIQUE (player, provider)
);
CREATE TABLE spent_credentials (
    digest TEXT PRIMARY KEY,
    expires_at BIGINT NOT NULL
);
-- Values are kept byte for byte (a text column refuses some of what SQLite keeps).
CREATE TABLE storage (
    player BIGINT NOT NULL REFERENCES players(id),
    access SMALLINT NOT NULL,
    key TEXT NOT NULL,
    value BYTEA NOT NULL,
    updated_at BIGINT NOT NULL,
    PRIMARY KEY (player, access, key)
);
CREATE TABLE leaderboard_records (
    board TEXT NOT NULL,
    period BIGINT NOT NULL,
    player BIGINT NOT NULL REFERENCES players(id),
    score DOUBLE PRECISION NOT NULL,
    seq BIGINT NOT NULL,
    posted_at BIGINT NOT NULL,
    PRIMARY KEY (board, period, player)
);
-- Numbers the posts of every board in order of arrival, whichever server took them.
CREATE SEQUENCE leaderboard_post_seq;
CREATE TABLE wallets (
    player BIGINT NOT NULL REFERENCES players(id),
    currency TEXT NOT NULL,
    balance BIGINT NOT NULL CHECK (balance >= 0),
    PRIMARY KEY (player, currency)
);
CREATE TABLE inventory (
    seq BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    player BIGINT NOT NULL REFERENCES players(id),
    instance_id TEXT NOT NULL,
    item_id TEXT NOT NULL,
    created_at BIGINT NOT NULL,
    UNIQUE (player, instance_id)
);
CREATE INDEX inventory_by_player ON inventory (player, seq);
-- This game's own id, drawn when the database is made: the keys of its ranks
-- in Redis carry it, so two games on one Redis never share a key.
CREATE TABLE game (id TEXT NOT NULL);
INSERT INTO game (id) SELECT substr(md5(random()::text || clock_timestamp()::text), 1, 16);
)sql",
        // The SQLite file dropped its index by score here; the records never had one.
        "",
        // Analytics consent is the player's, kept across sessions and restarts.
        R"sql(
ALTER TABLE players ADD COLUMN analytics_consent BOOLEAN NOT NULL DEFAULT FALSE;
)sql",
        // A mutating request's id and its first answer, per player: a repeat of
        // the request is answered from here instead of acting again.
        R"sql(
CREATE TABLE remembered_requests (
    player BIGINT NOT NULL REFERENCES players(id),
    request_id TEXT NOT NULL,
    operation TEXT NOT NULL,
    result TEXT NOT NULL,
    created_at BIGINT NOT NULL,
    PRIMARY KEY (player, request_id)
);
CREATE INDEX remembered_requests_by_age ON remembered_requests (created_at);
)sql",
    };
    return migrations;
}

/// Any number, the same in every process: the key of the migration lock.
constexpr long long MigrationLock = 0x6461796C696C79; // "daylily"

int Version(pqxx::transaction_base& tx) {
    tx.exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    pqxx::result r = tx.exec("SELECT version FROM schema_version LIMIT 1");
    return r.empty() ? 0 : r[0][0].as<int>();
}

} // namespace

int PostgresSchema::CurrentVersion() { return int(Migrations().size()); }

int PostgresSchema::StoredVersion(pqxx::connection_base& connection) {
    pqxx::work tx(connection);
    int version = Version(tx);
    tx.commit();
    return version;
}

void PostgresSchema::Migrate(pqxx::connection_base& connection) {
    {
        pqxx::nontransaction lock(connection);
        lock.exec_params("SELECT pg_advisory_lock($1)", MigrationLock);
    }
    struct Unlock {
        pqxx::connection_base& connection;
        ~Unlock() {
            try {
                pqxx::nontransaction unlock(connection);
                unlock.exec_params("SELECT pg_advisory_unlock($1)", MigrationLock);
            } catch (...) {
                // The lock goes with the connection anyway.
            }
        }
    } unlock{connection};
    for (;;) {
        pqxx::work tx(connection);
        const int version = Version(tx);
        if (version > CurrentVersion()) {
            throw StorageError("The backend database has schema version " + std::to_string(version) +
                               ", newer than this program's " + std::to_string(CurrentVersion()) + ".");
        }
        if (version == CurrentVersion()) {
            tx.commit();
            return;
        }
        const std::string migration = Migrations()[std::size_t(version)];
        if (!migration.empty()) tx.exec(migration);
        tx.exec("DELETE FROM schema_version");
        tx.exec_params("INSERT INTO schema_version (version) VALUES ($1)", version + 1);
        tx.commit();
    }
}

} // namespace server
