#pragma once
// Folds the write-ahead log into the database file on a thread of its own,
// through a connection of its own, so no request ever runs a checkpoint. The
// checkpoints are passive: they copy what no writer is using and never make a
// write wait, except for a short hold to start the log over once it is long.
// The database's own connection must have automatic checkpoints off and must
// not hold the file exclusively through its own locking mode (the process may,
// through Database::ProcessExclusiveVfs).

#include "server/db/BusyWait.hpp"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace server {

class Checkpointer {
public:
    /// Opens its connection to the file at path and starts checkpointing every
    /// interval. A failure is said once on standard error (again only when it
    /// changes). Throws DatabaseError when the file cannot be opened.
    /// vfs: the file layer the owner opened the file with.
    Checkpointer(const std::string& path, std::chrono::milliseconds interval, const char* vfs = nullptr);
    /// Stops the thread and closes the connection (the owner's last close folds in the rest).
    ~Checkpointer();
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

private:
    void Run();

    sqlite3* db_ = nullptr;
    /// How long a restarting checkpoint waits for a write in progress to end.
    BusyWait busyWait_{std::chrono::seconds(2)};
    std::chrono::milliseconds interval_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};

} // namespace server
