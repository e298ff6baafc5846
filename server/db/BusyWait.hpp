#pragma once
// How one of our SQLite connections waits for a lock another connection of
// the same file holds for a moment: the checkpointer starting the log over
// holds writers back for the time of a sync or two, and waits itself for a
// read in progress to end. It looks again every few tens of microseconds, for
// as long as its timeout allows. SQLite's own timed wait sleeps a millisecond,
// then two, then five between looks, which turns a hold of a few tenths of a
// millisecond into a stall of one to eight.
//
//   BusyWait wait(std::chrono::seconds(5));
//   wait.Install(db);   // wait outlives the connection's use of it

#include <chrono>

struct sqlite3;

namespace server {

class BusyWait {
public:
    explicit BusyWait(std::chrono::milliseconds timeout) : timeout_(timeout) {}
    BusyWait(const BusyWait&) = delete;
    BusyWait& operator=(const BusyWait&) = delete;

    /// Makes this the connection's wait for a busy lock (in place of a busy timeout).
    void Install(sqlite3* db);

private:
    /// SQLite's busy handler: 1 to look again, 0 to give up with SQLITE_BUSY.
    static int OnBusy(void* self, int tries);

    std::chrono::steady_clock::duration timeout_;
    /// When the wait for the current lock began.
    std::chrono::steady_clock::time_point since_{};
};

} // namespace server
