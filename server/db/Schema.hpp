#pragma once
// The backend's tables and their versions. Open brings any older file up to the
// current version, one migration per version, each in its own transaction; a
// file written by a newer program is refused rather than guessed at.

#include "server/db/Database.hpp"

namespace server {

class Schema {
public:
    static int CurrentVersion();
    /// Creates or migrates the schema; throws DatabaseError for a newer file.
    static void Migrate(Database& db);
    /// The version stored in the file (0 for a new one).
    static int StoredVersion(Database& db);
};

} // namespace server
