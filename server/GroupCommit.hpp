#pragma once
// Writes from many callers in one transaction of the storage: each caller's
// job joins a queue. A caller that finds nobody leading leads: it takes
// everything queued by then (itself included) as a batch, runs the jobs one
// after another in one Storage::Write, each in a write of its own inside it
// (a savepoint), commits once, makes the batch's staged changes visible and
// tells the batch's callers; then it takes the next batch, gathered meanwhile, and so
// on until the queue is empty (or, after a few batches, it hands the lead to
// the caller first in the queue). A job's caller returns only once its batch
// has committed, so what it answers is stored. One caller alone leads a
// batch of one: no thread hands anything to another.
//
// The lead passes on only while its holder is running: a leader that handed
// it to a sleeping caller would leave the storage idle until that caller
// woke, which on a busy machine takes longer than a batch.
//
// A job that throws is rolled back to its savepoint, with what it staged;
// the others of its batch go on. A failed commit fails every job of the
// batch and drops what they staged. Jobs run on the leader's thread with the
// storage's lock held alone. It works on any Storage: a storage that commits
// by syncing to disk (a database server) gains the most from one commit for
// many writes.
//
// A waiting caller looks out for its turn for a while before it sleeps: a
// batch commits in tens of microseconds (about a hundred for eight posts),
// and a thread that slept can take longer than that to run again, and costs
// the leader a wake-up besides. The look-out outlasts the batch before one's
// own, so a caller that came while it ran is rarely asleep when its turn comes.

#include "server/records/Storage.hpp"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <shared_mutex>
#include <type_traits>
#include <vector>

namespace server {

class GroupCommit {
public:
    /// What jobs change beside the storage, held back until their batch commits.
    class Staging {
    public:
        virtual ~Staging() = default;
        virtual std::size_t Mark() const = 0;
        /// A job failed: what it staged after the mark goes.
        virtual void UndoTo(std::size_t mark) = 0;
        /// The batch committed.
        virtual void Apply() = 0;
        /// The batch failed.
        virtual void Drop() = 0;
    };

    /// storageLock: what guards the storage's connection; a leader holds it
    /// alone from the batch's start to its commit.
    GroupCommit(Storage& storage, Staging& staging, std::shared_mutex& storageLock, std::size_t maxBatch = 64);
    GroupCommit(const GroupCommit&) = delete;
    GroupCommit& operator=(const GroupCommit&) = delete;

    /// Runs job(records) in the next batch and returns once that batch has
    /// committed; rethrows the job's failure, or the commit's. The job may be
    /// run again from its start when the storage runs the batch's write again
    /// (Storage::Write), so it changes nothing but the records and what it stages.
    template <typename Job>
    void Run(Job&& job) {
        Waiter waiter;
        waiter.invoke = [](void* j, Records& r) { (*static_cast<std::remove_reference_t<Job>*>(j))(r); };
        waiter.job = &job;
        Join(waiter);
    }

private:
    enum Turn : int { Waiting, Leading, Done };
    struct Waiter {
        void (*invoke)(void*, Records&) = nullptr;
        void* job = nullptr;
        std::exception_ptr failure;
        /// Set last by whoever gives the turn: once it is not Waiting, the
        /// giver touches the waiter no more unless it sleeps.
        std::atomic<int> turn{Waiting};
        /// Under mutex_: the waiter has gone to sleep on `wake`.
        bool sleeping = false;
        std::condition_variable wake;
    };

    void Join(Waiter& waiter);
    /// Returns the turn the waiter was given.
    int Await(Waiter& waiter);
    /// Under mutex_.
    static void Give(Waiter& waiter, Turn turn);
    /// Leads batches until the queue is empty or the lead is handed on.
    void Lead(Waiter& waiter);
    /// The leader's work: the batch's transaction, its commit and its staged changes.
    void Execute();

    Storage& storage_;
    Staging& staging_;
    std::shared_mutex& storageLock_;
    const std::size_t maxBatch_;
    std::mutex mutex_;
    /// The callers whose jobs wait for a batch.
    std::deque<Waiter*> queue_;
    /// Somebody leads (under mutex_).
    bool leading_ = false;
    /// The batch being led (only its leader touches it).
    std::vector<Waiter*> batch_;
};

} // namespace server
