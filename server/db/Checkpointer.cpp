#include "server/db/Checkpointer.hpp"

#include "server/db/DatabaseError.hpp"

#include <sqlite3.h>

#include <cstdio>
#include <string>

namespace server {
namespace {

/// About 128 MB of 4 KB pages. Starting the log over holds writers back for a
/// moment (a sync of the file), so it is done seldom: at a few thousand posts
/// a second, about every second or two rather than several times a second.
/// The passive rounds between keep the file nearly current all the same.
constexpr int RestartAtFrames = 32768;

} // namespace

Checkpointer::Checkpointer(const std::string& path, std::chrono::milliseconds interval, const char* vfs)
    : interval_(interval) {
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, vfs);
    if (rc != SQLITE_OK) {
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw DatabaseError(rc, "Opening the database for checkpoints failed: " + message);
    }
    // Never fold the log in on this connection's own close: the owner's does that last.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // A connection learns that the file is in WAL mode on its first read;
    // until then a checkpoint does nothing.
    if (sqlite3_exec(db_, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::string message = sqlite3_errmsg(db_);
        sqlite3_close(db_);
        db_ = nullptr;
        throw DatabaseError(SQLITE_ERROR, "Opening the database for checkpoints failed: " + message);
    }
    busyWait_.Install(db_);
    thread_ = std::thread([this] { Run(); });
}

Checkpointer::~Checkpointer() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
    sqlite3_close(db_);
}

void Checkpointer::Run() {
    std::string lastFailure;
    std::unique_lock lock(mutex_);
    while (!wake_.wait_for(lock, interval_, [this] { return stop_; })) {
        lock.unlock();
        int logFrames = 0;
        int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, nullptr);
        // Under a steady stream of writes a passive checkpoint never catches
        // the log's end, and the log only starts over once it has: past a
        // bound, fold in the little written meanwhile with writers held back
        // (a millisecond or so, not the whole log's worth) and start it over.
        if (rc == SQLITE_OK && logFrames >= RestartAtFrames) {
            rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
        }
        // Busy only means another checkpoint or a recovery is running; the next round catches up.
        std::string failure = rc == SQLITE_OK || rc == SQLITE_BUSY ? "" : sqlite3_errmsg(db_);
        if (failure != lastFailure && !failure.empty()) {
            std::fprintf(stderr, "backend: folding the write-ahead log into the database failed: %s\n",
                         failure.c_str());
        }
        lastFailure = failure;
        lock.lock();
    }
}

} // namespace server
