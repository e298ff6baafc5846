#pragma once
// A copy of a live database made with SQLite's online backup: page by page
// from the connection that owns the file (so it sees every committed row,
// those still in the write-ahead log included), in steps short enough to run
// between other work on that connection. Writes the connection makes between
// steps are carried into the copy. The copy goes to a temporary file beside
// the destination and is renamed over it only once complete: a failed or
// interrupted backup never leaves a half-written file under the name asked for.
//
//   OnlineBackup copy(db, "/backups/daylily.sqlite3");
//   while (!copy.Step(512)) { /* let other work on db run */ }
//   copy.Finish();

#include <cstdint>
#include <filesystem>
#include <string>

struct sqlite3;
struct sqlite3_backup;

namespace server {

class Database;

class OnlineBackup {
public:
    /// Throws DatabaseError when the destination cannot be made.
    OnlineBackup(Database& source, std::filesystem::path destination);
    /// Removes the temporary file unless Finish succeeded.
    ~OnlineBackup();
    OnlineBackup(const OnlineBackup&) = delete;
    OnlineBackup& operator=(const OnlineBackup&) = delete;

    /// Copies up to `pages` more pages; true once every page is copied.
    /// Throws DatabaseError on a failure.
    bool Step(int pages);
    /// Closes the copy and renames it into place; returns its size in bytes.
    std::uintmax_t Finish();

private:
    std::filesystem::path destination_;
    std::filesystem::path temporary_;
    sqlite3* copy_ = nullptr;
    sqlite3_backup* backup_ = nullptr;
    bool finished_ = false;
};

} // namespace server
