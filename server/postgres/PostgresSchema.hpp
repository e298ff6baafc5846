#pragma once
// The backend's tables in PostgreSQL and their versions, numbered as the
// SQLite file's (server/db/Schema): version N holds the same records in both.
// Migrate brings an older database up to the current version, one migration
// per version, each in its own transaction, under a lock that lets one process
// at a time migrate (several servers may start at once); a database written
// by a newer program is refused rather than guessed at.

namespace pqxx {
class connection_base;
}

namespace server {

class PostgresSchema {
public:
    static int CurrentVersion();
    /// Creates or migrates the schema; throws StorageError for a newer database.
    static void Migrate(pqxx::connection_base& connection);
    /// The version stored in the database (0 for a new one).
    static int StoredVersion(pqxx::connection_base& connection);
};

} // namespace server
