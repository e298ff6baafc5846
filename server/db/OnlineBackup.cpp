/*
 * Drives SQLite's backup API through two handles: a connection to a temporary copy, and the backup
 * object that feeds it from the source connection. Step is called until it returns true, then
 * Finish gives up the backup object, the connection and the temporary name, in that order. A
 * handle is set to null once released, so the destructor can tell what is left to undo at any
 * stage.
 */
#include "server/db/OnlineBackup.hpp"

#include "server/db/Database.hpp"
#include "server/db/DatabaseError.hpp"

#include <sqlite3.h>
#include <unistd.h>

#include <system_error>

namespace server {

OnlineBackup::OnlineBackup(Database& source, std::filesystem::path destination)
    : destination_(std::move(destination)) {
    temporary_ = destination_;
    // Staying in the destination's directory keeps the final rename within one file system, and
    // the process id keeps two processes off the same temporary file.
    temporary_ += ".partial-" + std::to_string(::getpid());
    std::error_code ignored;
    std::filesystem::remove(temporary_, ignored);
    int rc = sqlite3_open_v2(temporary_.c_str(), &copy_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        backup_ = sqlite3_backup_init(copy_, "main", source.Handle(), "main");
        if (!backup_) rc = sqlite3_errcode(copy_);
    }
    // A constructor that throws gets no destructor call, so the connection and the file are
    // cleaned up here.
    if (rc != SQLITE_OK || !backup_) {
        std::string message = copy_ ? sqlite3_errmsg(copy_) : "out of memory";
        sqlite3_close(copy_);
        copy_ = nullptr;
        std::filesystem::remove(temporary_, ignored);
        throw DatabaseError(rc, "Starting the backup to " + destination_.string() + " failed: " + message);
    }
}

OnlineBackup::~OnlineBackup() {
    // The backup object uses the copy's connection, so it has to be finished before that is
    // closed.
    if (backup_) sqlite3_backup_finish(backup_);
    if (copy_) sqlite3_close(copy_);
    if (!finished_) {
        std::error_code ignored;
        std::filesystem::remove(temporary_, ignored);
    }
}

bool OnlineBackup::Step(int pages) {
    int rc = sqlite3_backup_step(backup_, pages);
    if (rc == SQLITE_DONE) return true;
    // Busy or locked: another connection holds the file for a moment; the next step goes on.
    if (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED) return false;
    throw DatabaseError(rc, "Copying the database failed: " + std::string(sqlite3_errstr(rc)));
}

std::uintmax_t OnlineBackup::Finish() {
    int rc = sqlite3_backup_finish(backup_);
    backup_ = nullptr;
    if (rc != SQLITE_OK) throw DatabaseError(rc, "Finishing the backup failed: " + std::string(sqlite3_errstr(rc)));
    // The copy is a whole database by itself: no log beside it to lose.
    char* error = nullptr;
    rc = sqlite3_exec(copy_, "PRAGMA journal_mode = DELETE", nullptr, nullptr, &error);
    std::string message = error ? error : "";
    sqlite3_free(error);
    if (rc != SQLITE_OK) throw DatabaseError(rc, "Finishing the backup failed: " + message);
    rc = sqlite3_close(copy_);
    copy_ = nullptr;
    if (rc != SQLITE_OK) throw DatabaseError(rc, "Closing the backup failed.");
    std::error_code ec;
    std::filesystem::rename(temporary_, destination_, ec);
    if (ec) throw DatabaseError(SQLITE_CANTOPEN, "Putting the backup in place failed: " + ec.message());
    finished_ = true;
    // The backup is already in place here, so a failure to read its size does not throw; the
    // result is then the largest uintmax_t.
    return std::filesystem::file_size(destination_, ec);
}

} // namespace server
