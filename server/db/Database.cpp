#include "server/db/Database.hpp"

#include "server/db/DatabaseError.hpp"

#include <sqlite3.h>

namespace server {

Database::Database(const std::string& path, std::chrono::milliseconds busyTimeout, bool exclusive,
                   bool autoCheckpoint, const char* vfs)
    : path_(path), vfs_(vfs ? vfs : ""), busyWait_(busyTimeout) {
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(path.c_str(), &db_, flags, vfs);
    if (rc != SQLITE_OK) {
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw DatabaseError(rc, "Opening the database failed: " + message);
    }
    sqlite3_extended_result_codes(db_, 1);
    busyWait_.Install(db_);
    Execute("PRAGMA foreign_keys = ON");
    if (path != ":memory:") {
        // WAL lets readers (a backup, an inspection tool) go on while we write;
        // NORMAL keeps every commit across a crash of this process.
        Execute("PRAGMA journal_mode = WAL");
        Execute("PRAGMA synchronous = NORMAL");
        // Boards of a million entries touch pages all over their index: the
        // file is mapped, so those reads need no copy in a cache of its own
        // (16 MB hold the pages being written), and the log is folded into
        // the file (which syncs it) less often.
        Execute("PRAGMA cache_size = -16384");
        Execute("PRAGMA mmap_size = 268435456");
        Execute(autoCheckpoint ? "PRAGMA wal_autocheckpoint = 10000" : "PRAGMA wal_autocheckpoint = 0");
        if (exclusive) {
            // Held from the first statement to the close: no lock calls per
            // transaction, and a second process cannot open the file by mistake.
            Execute("PRAGMA locking_mode = EXCLUSIVE");
        }
    }
}

Database::~Database() {
    statements_.clear();
    sqlite3_close(db_);
}

Query Database::Prepare(std::string_view sql) {
    auto it = statements_.find(sql);
    if (it == statements_.end()) {
        it = statements_.emplace(std::string(sql), std::make_unique<Statement>(db_, sql)).first;
    }
    return Query(*it->second);
}

void Database::Execute(std::string_view sql) {
    char* error = nullptr;
    int rc = sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        std::string message = error ? error : sqlite3_errmsg(db_);
        sqlite3_free(error);
        throw DatabaseError(rc, message);
    }
}

std::int64_t Database::LastInsertRowId() const { return sqlite3_last_insert_rowid(db_); }

int Database::Changes() const { return sqlite3_changes(db_); }

bool Database::InTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

// The outermost transaction's statements are prepared once, like any other:
// a transaction per write costs no parsing.
Transaction::Transaction(Database& db) : db_(db) {
    if (!db_.InTransaction()) {
        db_.Prepare("BEGIN IMMEDIATE")->Run();
        return;
    }
    savepoint_ = "nested_" + std::to_string(++db_.savepoints_);
    db_.Execute("SAVEPOINT " + savepoint_);
}

Transaction::~Transaction() {
    if (done_) return;
    try {
        if (savepoint_.empty()) {
            db_.Prepare("ROLLBACK")->Run();
        } else {
            db_.Execute("ROLLBACK TO " + savepoint_);
            db_.Execute("RELEASE " + savepoint_);
            --db_.savepoints_;
        }
    } catch (...) {
        // A failed rollback leaves SQLite to roll back itself; nothing to add.
    }
}

void Transaction::Commit() {
    if (savepoint_.empty()) {
        db_.Prepare("COMMIT")->Run();
    } else {
        db_.Execute("RELEASE " + savepoint_);
        --db_.savepoints_;
    }
    done_ = true;
}

} // namespace server
