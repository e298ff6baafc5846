#pragma once
// A failure reported by SQLite. The services turn it into their own "other
// failure" error kind; it never reaches callers of the backend as itself.

#include <stdexcept>
#include <string>

namespace server {

class DatabaseError : public std::runtime_error {
public:
    DatabaseError(int sqliteCode, const std::string& message)
        : std::runtime_error(message), sqliteCode_(sqliteCode) {}
    int SqliteCode() const { return sqliteCode_; }

    /// True when SQLite found the file damaged, or no database at all: no
    /// retry opens it. False for a file that is busy, locked, unreadable or
    /// of a newer schema, which may open later or with another program.
    bool FileIsDamaged() const;

private:
    int sqliteCode_;
};

} // namespace server
