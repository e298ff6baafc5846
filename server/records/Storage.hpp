#pragma once
// Where the backend keeps its records: an embedded SQLite file
// (SqliteStorage) or a database server. Every read and write goes through
// Write or Read, which hand the work a Records view for one transaction:
//
//   std::int64_t coins = storage.Read([&](Records& r) { return r.Balance(player, "COIN").value_or(0); });
//   storage.Write([&](Records& r) { r.PutBalance(player, "COIN", coins + 10); });
//
// A Write or Read begun inside another one on the same thread is part of it:
// an operation that writes several rows in one transaction can run inside a
// caller's (which then decides, by returning or throwing, whether the whole is
// kept). A Write inside another is a savepoint of it, on every storage: when
// it fails, what it wrote is undone, and a caller that catches the failure
// keeps the rest (GroupCommit's batches do). Failures are thrown as
// StorageError (DatabaseError for SQLite's).

#include "server/records/Records.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace server {

class Storage {
public:
    virtual ~Storage() = default;

    /// Runs work in one transaction: kept when it returns, undone when it
    /// throws. The work may be run again from its start when the transaction
    /// met another one's at once, so it changes nothing but the records.
    template <typename Work>
    auto Write(Work&& work) -> std::invoke_result_t<Work&, Records&> {
        return Run(&Storage::RunWrite, std::forward<Work>(work));
    }
    /// A Write whose work makes one statement, atomic by itself: a database
    /// server runs it without a transaction around it (one round trip, not
    /// three). The work may run again after a connection lost while it ran,
    /// even when its first run was kept: only for work whose second run
    /// changes nothing more (keeping the higher of two scores).
    template <typename Work>
    auto WriteStatement(Work&& work) -> std::invoke_result_t<Work&, Records&> {
        return Run(&Storage::RunWriteStatement, std::forward<Work>(work));
    }
    /// A WriteStatement whose loss, when the database server itself stops at
    /// once after it, is mended by the next repeat of the request that made
    /// it: its commit does not wait for the disk. Inside another Write it is
    /// part of that one, kept as that one is.
    template <typename Work>
    auto WriteStatementLazily(Work&& work) -> std::invoke_result_t<Work&, Records&> {
        return Run(&Storage::RunLazyWriteStatement, std::forward<Work>(work));
    }
    /// Runs work that only reads (outside a Write, without the cost of one).
    template <typename Work>
    auto Read(Work&& work) -> std::invoke_result_t<Work&, Records&> {
        return Run(&Storage::RunRead, std::forward<Work>(work));
    }
    /// Where the records are, for an operator ("the SQLite file PATH"); never
    /// what signs in to them.
    virtual std::string Description() const = 0;
    /// Whether ReadAside can run: false when the storage has no connection to
    /// spare (the caller then reads through Read).
    virtual bool CanReadAside() const = 0;
    /// Runs a long read (a whole board period) on a connection of its own,
    /// so that other calls may use the storage meanwhile.
    virtual void ReadAside(const std::function<void(Records&)>& work) = 0;

    /// A consistent copy of every record at `file`, made in short steps, with
    /// `betweenSteps` called between them (the caller lets other work in
    /// there). Returns the copy's size in bytes. Throws std::runtime_error
    /// when this storage is backed up by other means.
    virtual std::uintmax_t BackupTo(const std::filesystem::path& file, const std::function<void()>& betweenSteps) = 0;

protected:
    virtual void RunWrite(const std::function<void(Records&)>& work) = 0;
    virtual void RunRead(const std::function<void(Records&)>& work) = 0;
    /// An embedded file has no round trips to save: a Write.
    virtual void RunWriteStatement(const std::function<void(Records&)>& work) { RunWrite(work); }
    /// A storage that keeps every commit alike: a WriteStatement.
    virtual void RunLazyWriteStatement(const std::function<void(Records&)>& work) { RunWriteStatement(work); }

private:
    template <typename Work>
    auto Run(void (Storage::*run)(const std::function<void(Records&)>&), Work&& work)
        -> std::invoke_result_t<Work&, Records&> {
        using Result = std::invoke_result_t<Work&, Records&>;
        if constexpr (std::is_void_v<Result>) {
            (this->*run)([&](Records& r) { work(r); });
        } else {
            std::optional<Result> result;
            (this->*run)([&](Records& r) { result.emplace(work(r)); });
            return std::move(*result);
        }
    }
};

} // namespace server
