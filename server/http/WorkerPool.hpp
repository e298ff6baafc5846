#pragma once
// The threads that do the backend's work for daylilyd's HTTP front. The
// connections themselves live on the event loop and hold no thread: only a
// request that has fully arrived takes a worker, for as long as the backend
// needs. Jobs run in the order they were given. A worker that has just
// finished looks out for the next job for a few tens of microseconds before
// it sleeps: one client's next request usually comes within that time, and a
// sleeping thread takes longer than that to wake. It yields its core while it
// looks out, so on a busy machine the threads with work (the event loop's
// among them) run first. A job given while workers look out is left to them
// (as many jobs as there are of them) rather than waking a sleeping one: the
// wake-up cost the giver, the event loop, more than the job's hand-off.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace server {

class WorkerPool {
public:
    using Job = std::function<void()>;

    explicit WorkerPool(int threads);
    /// Runs the jobs already given, then joins the threads.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void Submit(Job job);
    /// Runs what is queued and ends the threads; later jobs are dropped.
    void Shutdown();

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    /// Jobs waiting, read without the lock by a worker that looks out for the next.
    std::atomic<std::size_t> queued_{0};
    /// Workers looking out for the next job, not asleep (under mutex_).
    std::size_t lookingOut_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

} // namespace server
