#include "server/db/DatabaseError.hpp"

#include <sqlite3.h>

namespace server {

bool DatabaseError::FileIsDamaged() const {
    // The primary code: extended codes (SQLITE_CORRUPT_INDEX...) keep it in the low byte.
    const int primary = sqliteCode_ & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

} // namespace server
