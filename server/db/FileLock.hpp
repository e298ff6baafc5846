#pragma once
// An exclusive lock on a file beside the database, held while the object
// lives: a second server on the same data folder fails at once instead of
// writing beside the first. The lock goes with the process, so a killed
// server leaves nothing to clean up.

#include <string>

namespace server {

class FileLock {
public:
    /// Creates the file when missing. Throws DatabaseError (SQLITE_BUSY,
    /// "database is locked") when another holder has it, or when it cannot be opened.
    explicit FileLock(const std::string& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int fd_ = -1;
};

} // namespace server
