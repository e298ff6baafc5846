/*
 * Takes a non-blocking exclusive flock on a file it opens or creates, and keeps the descriptor for
 * the object's lifetime.
 */
#include "server/db/FileLock.hpp"

#include "server/db/DatabaseError.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace server {

FileLock::FileLock(const std::string& path) {
    // O_CLOEXEC keeps a program started with exec from inheriting the descriptor, and the lock
    // with it.
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        throw DatabaseError(SQLITE_CANTOPEN, "Opening the lock file failed: " + std::string(std::strerror(errno)));
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd_);
        fd_ = -1;
        throw DatabaseError(SQLITE_BUSY, "database is locked");
    }
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_); // releases the lock
}

} // namespace server
