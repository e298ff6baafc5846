#include "server/http/WorkerPool.hpp"

#include <chrono>

namespace server {

WorkerPool::WorkerPool(int threads) {
    if (threads < 1) threads = 1;
    threads_.reserve(std::size_t(threads));
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Run(); });
}

WorkerPool::~WorkerPool() { Shutdown(); }

void WorkerPool::Submit(Job job) {
    bool lookedOutFor = false;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        jobs_.push_back(std::move(job));
        ++queued_;
        // A worker looking out takes the job within microseconds, and checks
        // the queue under this lock before it sleeps: waking a sleeping one
        // for it would only cost this thread a wake-up and that one a trip
        // back to sleep. Only as many jobs as there are workers looking out
        // are left to them.
        lookedOutFor = jobs_.size() <= lookingOut_;
    }
    if (!lookedOutFor) wake_.notify_one();
}

void WorkerPool::Shutdown() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) {
        if (t.joinable()) t.join();
    }
}

void WorkerPool::Run() {
    constexpr auto LookOut = std::chrono::microseconds(50);
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return; // stopping, and nothing left to do
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        --queued_;
        lock.unlock();
        job();
        job = nullptr; // what the job held goes before the next wait
        lock.lock();
        ++lookingOut_;
        lock.unlock();
        const auto until = std::chrono::steady_clock::now() + LookOut;
        while (queued_.load(std::memory_order_relaxed) == 0 && std::chrono::steady_clock::now() < until) {
            std::this_thread::yield();
        }
        lock.lock();
        --lookingOut_; // before the queue is looked at: a job given meanwhile is taken next
    }
}

} // namespace server
