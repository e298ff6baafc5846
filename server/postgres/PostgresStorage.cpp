#include "server/postgres/PostgresStorage.hpp"

#include "server/postgres/ConnectionPasswords.hpp"
#include "server/postgres/PostgresRecords.hpp"
#include "server/postgres/PostgresSchema.hpp"
#include "server/records/StorageError.hpp"
#include "server/util/ConnectionPool.hpp"

#include <pqxx/pqxx>

#include <stdexcept>

namespace server {
namespace {

/// How often a transaction runs at most when it keeps meeting others.
constexpr int MaxAttempts = 5;
/// How long a call waits for a connection while all are in use.
constexpr std::chrono::seconds LeaseWait{30};

/// A libpq message without the line end it comes with.
std::string MessageOf(const std::exception& e) {
    std::string text = e.what();
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

/// For a write's attempt that failed with `failure` (rethrown here from its
/// catch): returns when the attempt is to run again, as when it collided with
/// another server's transaction, and throws StorageError when it is not or when
/// the attempts are used up.
void RetryOrThrow(int attempt) {
    try {
        throw;
    } catch (const pqxx::serialization_failure& e) {
        if (attempt >= MaxAttempts) throw StorageError(MessageOf(e));
    } catch (const pqxx::deadlock_detected& e) {
        if (attempt >= MaxAttempts) throw StorageError(MessageOf(e));
    } catch (const pqxx::unique_violation& e) {
        // Another transaction inserted the same row since this one looked:
        // run again, it then finds that row.
        if (attempt >= MaxAttempts) throw StorageError(MessageOf(e));
    } catch (const pqxx::failure& e) {
        throw StorageError(MessageOf(e));
    }
}

/// The work under way on this thread, innermost first: a Write or Read begun
/// inside it joins it.
struct Active {
    const PostgresStorage* storage;
    Records* records;
    /// The write's transaction; none for a read.
    pqxx::transaction_base* tx;
    Active* outer;
    /// Savepoints made in the write so far, for their names.
    int savepoints = 0;
};
thread_local Active* active = nullptr;

Active* Joined(const PostgresStorage* storage) {
    for (Active* a = active; a; a = a->outer) {
        if (a->storage == storage) return a;
    }
    return nullptr;
}

/// Makes work the innermost on this thread while it runs.
class Scope {
public:
    Scope(const PostgresStorage* storage, Records& records, pqxx::transaction_base* tx)
        : entry_{storage, &records, tx, active} {
        active = &entry_;
    }
    ~Scope() { active = entry_.outer; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    Active entry_;
};

} // namespace

struct PostgresStorage::Connections {
    using Pool = ConnectionPool<pqxx::connection>;

    explicit Connections(const PostgresStorageSettings& settings)
        : pool([settings] { return Open(settings, false); }, settings.connections, LeaseWait),
          lazy([settings] { return Open(settings, true); }, settings.connections, LeaseWait) {}

    /// A connection that waits for a lock as long as the settings say, with
    /// every statement of PostgresRecords made known to it; a `lazy` one's
    /// commits are kept in memory at once and on disk a moment later, by the
    /// server's WAL writer (what is lost if the server stops before is lost
    /// whole and last, never half of a transaction).
    static std::unique_ptr<pqxx::connection> Open(const PostgresStorageSettings& settings, bool lazy) {
        try {
            auto connection = std::make_unique<pqxx::connection>(settings.uri);
            {
                pqxx::nontransaction setup(*connection);
                setup.exec_params("SELECT set_config('lock_timeout', $1, false)",
                                  std::to_string(settings.lockTimeout.count()) + "ms");
                // The others commit as the database's own settings say.
                if (lazy) setup.exec("SELECT set_config('synchronous_commit', 'off', false)");
            }
            PostgresRecords::Prepare(*connection);
            return connection;
        } catch (const std::exception& e) {
            // libpq may quote the connection string it could not parse.
            throw StorageError(std::string("Cannot connect to PostgreSQL: ") +
                               ConnectionPasswords(settings.uri).Hide(MessageOf(e)));
        }
    }

    Pool::Lease Acquire(bool lazyCommits = false) {
        try {
            return (lazyCommits ? lazy : pool).Acquire();
        } catch (const Pool::Exhausted& e) {
            throw StorageError(std::string("No connection to PostgreSQL is free: ") + MessageOf(e));
        }
    }

    Pool pool;
    Pool lazy;
};

PostgresStorage::PostgresStorage(const PostgresStorageSettings& settings)
    : connections_(std::make_unique<Connections>(settings)) {
    auto lease = connections_->Acquire();
    try {
        PostgresSchema::Migrate(*lease);
        gameId_ = pqxx::nontransaction(*lease).exec("SELECT id FROM game")[0][0].as<std::string>();
        const char* host = (*lease).hostname();
        description_ = std::string("the PostgreSQL database ") + (*lease).dbname() + " on " +
                       (host && *host ? host : "localhost");
    } catch (const pqxx::failure& e) {
        lease.Discard();
        throw StorageError(std::string("Preparing the database failed: ") + MessageOf(e));
    }
}

PostgresStorage::~PostgresStorage() = default;

std::uintmax_t PostgresStorage::BackupTo(const std::filesystem::path&, const std::function<void()>&) {
    throw std::runtime_error("The records are in PostgreSQL: back them up with pg_dump.");
}

void PostgresStorage::RunWrite(const std::function<void(Records&)>& work) {
    if (Active* outer = Joined(this)) {
        if (!outer->tx) throw std::logic_error("A write began inside a read or a single statement of the same storage.");
        // A savepoint of the caller's transaction, as on the SQLite file: a
        // write that fails is undone alone, and a caller that catches its
        // failure goes on with the rest (a batch of posts does). A failure
        // that runs the whole again (a conflict) goes on up to it.
        const std::string savepoint = "write_" + std::to_string(++outer->savepoints);
        outer->tx->exec0("SAVEPOINT " + savepoint);
        try {
            work(*outer->records);
        } catch (...) {
            try {
                outer->tx->exec0("ROLLBACK TO SAVEPOINT " + savepoint);
            } catch (const pqxx::failure&) {
                // The transaction itself is gone; the write's own failure says why.
            }
            throw;
        }
        outer->tx->exec0("RELEASE SAVEPOINT " + savepoint);
        return;
    }
    RunTransaction(work);
}

void PostgresStorage::RunLazyWriteStatement(const std::function<void(Records&)>& work) {
    // Inside another write it is kept as that one is, durably.
    if (Joined(this)) return RunWrite(work);
    RunStatement(work, true);
}

void PostgresStorage::RunWriteStatement(const std::function<void(Records&)>& work) {
    if (Joined(this)) return RunWrite(work);
    RunStatement(work, false);
}

void PostgresStorage::RunTransaction(const std::function<void(Records&)>& work) {
    for (int attempt = 1;; ++attempt) {
        auto lease = connections_->Acquire();
        try {
            pqxx::work tx(*lease);
            PostgresRecords records(tx);
            {
                Scope scope(this, records, &tx);
                work(records);
            }
            tx.commit();
            return;
        } catch (const pqxx::in_doubt_error& e) {
            // Lost during the commit: it may or may not have been kept, so it is not run again.
            lease.Discard();
            throw StorageError(std::string("The connection to PostgreSQL was lost while a write was committed: ") +
                               MessageOf(e));
        } catch (const pqxx::broken_connection& e) {
            // Lost before the commit: the server undid the transaction.
            lease.Discard();
            if (attempt >= MaxAttempts) throw StorageError(std::string("PostgreSQL cannot be reached: ") + MessageOf(e));
        } catch (const pqxx::failure&) {
            RetryOrThrow(attempt);
        }
    }
}

void PostgresStorage::RunStatement(const std::function<void(Records&)>& work, bool lazy) {
    for (int attempt = 1;; ++attempt) {
        auto lease = connections_->Acquire(lazy);
        try {
            // No BEGIN and COMMIT: the statement commits by itself.
            pqxx::nontransaction tx(*lease);
            PostgresRecords records(tx);
            Scope scope(this, records, nullptr); // no write inside it
            work(records);
            return;
        } catch (const pqxx::broken_connection& e) {
            // Perhaps kept, perhaps not: the work's second run changes nothing more.
            lease.Discard();
            if (attempt >= MaxAttempts) throw StorageError(std::string("PostgreSQL cannot be reached: ") + MessageOf(e));
        } catch (const pqxx::failure&) {
            RetryOrThrow(attempt);
        }
    }
}

void PostgresStorage::RunRead(const std::function<void(Records&)>& work) {
    if (Active* outer = Joined(this)) {
        work(*outer->records);
        return;
    }
    for (int attempt = 1;; ++attempt) {
        auto lease = connections_->Acquire();
        try {
            pqxx::nontransaction tx(*lease);
            PostgresRecords records(tx);
            Scope scope(this, records, nullptr);
            work(records);
            return;
        } catch (const pqxx::broken_connection& e) {
            lease.Discard();
            if (attempt >= 2) throw StorageError(std::string("PostgreSQL cannot be reached: ") + MessageOf(e));
        } catch (const pqxx::failure& e) {
            throw StorageError(MessageOf(e));
        }
    }
}

} // namespace server
