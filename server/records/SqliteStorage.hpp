#pragma once
// The backend's records in one SQLite file, "backend.sqlite3" in the data
// folder (or in memory): WAL journal, the schema migrated at open, and the
// file held for this process alone while it is open, so that a second server
// on the same folder fails at once instead of writing beside the first. Not
// thread-safe: its caller lets one call at a time use it (ReadAside excepted).

#include "server/records/Storage.hpp"

#include <chrono>
#include <memory>
#include <string>

namespace server {

class Checkpointer;
class Database;
class FileLock;
class SqliteRecords;

struct SqliteStorageSettings {
    /// Folder for "backend.sqlite3" (created if missing), or ":memory:".
    std::string dataDir = ":memory:";
    /// How long a write waits for another connection's lock before it fails.
    std::chrono::milliseconds busyTimeout{5000};
    /// Hold the file for the whole run (see BackendSettings::exclusiveDatabase).
    bool exclusive = true;
    /// When positive, the write-ahead log is folded into the file this often
    /// by a thread of its own, never inside a write, and long reads may run
    /// aside on connections of their own (see BackendSettings).
    std::chrono::milliseconds backgroundCheckpointInterval{0};
};

class SqliteStorage final : public Storage {
public:
    static constexpr const char* InMemory = ":memory:";

    /// Opens or creates the file and migrates it. Throws DatabaseError when
    /// it cannot (another server holds it, a newer program wrote it).
    explicit SqliteStorage(const SqliteStorageSettings& settings);
    ~SqliteStorage() override;

    std::string Description() const override;
    /// Only with background checkpoints: a file held by one connection alone has no second one.
    bool CanReadAside() const override;
    void ReadAside(const std::function<void(Records&)>& work) override;
    /// SQLite's online backup from the storage's own connection; throws
    /// std::runtime_error for an in-memory storage.
    std::uintmax_t BackupTo(const std::filesystem::path& file, const std::function<void()>& betweenSteps) override;

protected:
    void RunWrite(const std::function<void(Records&)>& work) override;
    void RunRead(const std::function<void(Records&)>& work) override;

private:
    SqliteStorageSettings settings_;
    std::unique_ptr<FileLock> fileLock_;
    std::unique_ptr<Database> db_;
    std::unique_ptr<Checkpointer> checkpointer_;
    std::unique_ptr<SqliteRecords> records_;
};

} // namespace server
