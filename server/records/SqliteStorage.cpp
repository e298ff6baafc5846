#include "server/records/SqliteStorage.hpp"

#include "server/db/Checkpointer.hpp"
#include "server/db/Database.hpp"
#include "server/db/FileLock.hpp"
#include "server/db/OnlineBackup.hpp"
#include "server/db/Schema.hpp"
#include "server/records/SqliteRecords.hpp"

#include <stdexcept>

namespace server {
namespace {

std::string DatabasePath(const std::string& dataDir) {
    if (dataDir == SqliteStorage::InMemory) return SqliteStorage::InMemory;
    std::filesystem::create_directories(dataDir);
    return (std::filesystem::path(dataDir) / "backend.sqlite3").string();
}

} // namespace

SqliteStorage::SqliteStorage(const SqliteStorageSettings& settings) : settings_(settings) {
    const std::string path = DatabasePath(settings_.dataDir);
    const bool background = settings_.backgroundCheckpointInterval.count() > 0 && path != InMemory;
    // A second connection checkpoints (and a third loads a period), so the
    // connection's own exclusive mode is out: the file layer holds the file
    // for this process instead, and the lock file says so to a backup or a
    // second server at once.
    const char* vfs = background && settings_.exclusive ? Database::ProcessExclusiveVfs : nullptr;
    if (background && settings_.exclusive) fileLock_ = std::make_unique<FileLock>(path + ".lock");
    db_ = std::make_unique<Database>(path, settings_.busyTimeout, settings_.exclusive && !background, !background,
                                     vfs);
    Schema::Migrate(*db_);
    if (background) checkpointer_ = std::make_unique<Checkpointer>(path, settings_.backgroundCheckpointInterval, vfs);
    records_ = std::make_unique<SqliteRecords>(*db_);
}

SqliteStorage::~SqliteStorage() {
    records_.reset();
    checkpointer_.reset();
    db_.reset();
}

void SqliteStorage::RunWrite(const std::function<void(Records&)>& work) {
    // Inside another write this is a savepoint of it.
    Transaction tx(*db_);
    work(*records_);
    tx.Commit();
}

void SqliteStorage::RunRead(const std::function<void(Records&)>& work) { work(*records_); }

std::string SqliteStorage::Description() const {
    return db_->Path() == InMemory ? "memory" : "the SQLite file " + db_->Path();
}

bool SqliteStorage::CanReadAside() const { return checkpointer_ != nullptr; }

void SqliteStorage::ReadAside(const std::function<void(Records&)>& work) {
    if (!CanReadAside()) throw std::logic_error("This storage has no connection to read aside on.");
    Database reader(db_->Path(), settings_.busyTimeout, false, true, db_->Vfs());
    // A whole period is read once, from one end of its index to the other:
    // through the map, every page of it would count as the server's memory
    // until the read ends (more than the board's own ranks at a million
    // entries). Copied through a cache that holds little more than the path
    // from the index's root to the page being read, it never does, and what
    // the cache took from the heap stays small once it is given back.
    reader.Execute("PRAGMA mmap_size = 0");
    reader.Execute("PRAGMA cache_size = -1024");
    SqliteRecords records(reader);
    work(records);
}

std::uintmax_t SqliteStorage::BackupTo(const std::filesystem::path& file, const std::function<void()>& betweenSteps) {
    if (db_->Path() == InMemory) throw std::runtime_error("An in-memory backend has no database to back up.");
    // About 2 MB a step: each holds the calls back for a millisecond or two.
    constexpr int PagesPerStep = 512;
    OnlineBackup copy(*db_, file);
    while (!copy.Step(PagesPerStep)) betweenSteps();
    return copy.Finish();
}

} // namespace server
