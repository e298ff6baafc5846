#pragma once
// One SQLite connection: WAL journal, foreign keys on, and a cache of prepared
// statements keyed by their (constant) SQL text. Not thread-safe: the Backend
// serialises every call.

#include "server/db/BusyWait.hpp"
#include "server/db/Statement.hpp"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;

namespace server {

/// A cached statement in use; resets it when it goes out of scope, so no
/// half-read query keeps a read snapshot open.
class Query {
public:
    explicit Query(Statement& statement) : statement_(&statement) {}
    ~Query() { statement_->Reset(); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;
    Statement* operator->() const { return statement_; }
    Statement& operator*() const { return *statement_; }

private:
    Statement* statement_;
};

class Database {
public:
    /// Opens (creating if needed) the file at path, or a private in-memory
    /// database for ":memory:".
    /// busyTimeout: how long a statement waits for another connection's lock.
    /// exclusive: this connection is the file's only user for as long as it is open.
    /// autoCheckpoint: the write that fills the log folds it into the file; when
    /// off, a Checkpointer must do it.
    /// vfs: SQLite's file layer by name; "unix-excl" (ProcessExclusiveVfs) holds
    /// the file for this process alone while its connections share it.
    explicit Database(const std::string& path,
                      std::chrono::milliseconds busyTimeout = std::chrono::milliseconds(5000), bool exclusive = false,
                      bool autoCheckpoint = true, const char* vfs = nullptr);

    /// The file layer that locks the file once for the whole process: no lock
    /// calls per transaction, the log's index in memory rather than a shared
    /// file, and another process refused at once; the connections of this
    /// process (the checkpointer's, a period load's) still share the file.
    static constexpr const char* ProcessExclusiveVfs = "unix-excl";
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    /// The cached statement for this SQL, with no bindings. Only for constant
    /// SQL text: values go through Statement::Bind. Do not nest two uses of the
    /// same SQL text.
    Query Prepare(std::string_view sql);
    /// Runs constant SQL with no parameters (schema, pragmas, transactions).
    void Execute(std::string_view sql);

    std::int64_t LastInsertRowId() const;
    int Changes() const;
    /// A transaction is open on this connection.
    bool InTransaction() const;
    const std::string& Path() const { return path_; }
    /// The connection itself, for what works on a whole connection (an online backup).
    sqlite3* Handle() const { return db_; }
    /// The file layer it was opened with (empty: SQLite's default); other
    /// connections to the file must use the same.
    const char* Vfs() const { return vfs_.empty() ? nullptr : vfs_.c_str(); }

private:
    sqlite3* db_ = nullptr;
    std::string path_;
    std::string vfs_;
    BusyWait busyWait_;
    /// Found by the SQL text as given, without a copy of it.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, std::unique_ptr<Statement>, TextHash, std::equal_to<>> statements_;
    friend class Transaction;
    int savepoints_ = 0;
};

/// BEGIN IMMEDIATE on construction; rolls back unless Commit was called.
/// Inside another transaction it is a savepoint of it: an operation that
/// opens its own transaction can run within a caller's (which then decides
/// whether the whole is kept).
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();

private:
    Database& db_;
    /// The savepoint's name; empty for the outermost transaction.
    std::string savepoint_;
    bool done_ = false;
};

} // namespace server
