#pragma once
// The backend's records in a PostgreSQL database that several servers share:
// a pool of connections (a call holds one while it runs), the schema migrated
// at open. A write is one transaction at read committed: rows are locked where
// a read decides a write (Records::LockPlayer), and a transaction that met
// another one's at once (a row inserted by both, a deadlock, a connection lost
// before the commit) is run again from its start, a few times at most.
// Thread-safe. Backups are PostgreSQL's own (pg_dump).

#include "server/records/Storage.hpp"

#include <chrono>
#include <memory>
#include <string>

namespace server {

struct PostgresStorageSettings {
    /// A connection string as libpq takes it, such as
    /// "postgresql://daylily@/daylily?host=/run/postgresql".
    std::string uri;
    /// Connections open at most at once, and as many again for the commits
    /// that don't wait for the disk (each opened when first needed).
    std::size_t connections = 16;
    /// How long a statement waits for another transaction's lock before it fails.
    std::chrono::milliseconds lockTimeout{5000};
};

class PostgresStorage final : public Storage {
public:
    /// Connects and migrates the schema. Throws StorageError when it cannot
    /// (no server there, a newer program wrote the database).
    explicit PostgresStorage(const PostgresStorageSettings& settings);
    ~PostgresStorage() override;

    /// "the PostgreSQL database NAME on HOST": which database, without what signs in to it.
    std::string Description() const override { return description_; }

    /// The game's own id, kept in the database (see PostgresSchema).
    const std::string& GameId() const { return gameId_; }

    bool CanReadAside() const override { return true; }
    void ReadAside(const std::function<void(Records&)>& work) override { RunRead(work); }
    /// Throws std::runtime_error: PostgreSQL's own tools back it up.
    std::uintmax_t BackupTo(const std::filesystem::path& file, const std::function<void()>& betweenSteps) override;

protected:
    void RunWrite(const std::function<void(Records&)>& work) override;
    void RunRead(const std::function<void(Records&)>& work) override;
    void RunWriteStatement(const std::function<void(Records&)>& work) override;
    void RunLazyWriteStatement(const std::function<void(Records&)>& work) override;

private:
    struct Connections; // pools of libpqxx's connections
    /// A write of one statement, on a connection of `lazy`'s kind (commits
    /// that don't wait for the disk) or not.
    void RunStatement(const std::function<void(Records&)>& work, bool lazy);
    /// A write in a transaction of its own, committed durably.
    void RunTransaction(const std::function<void(Records&)>& work);

    std::unique_ptr<Connections> connections_;
    std::string description_;
    std::string gameId_;
};

} // namespace server
