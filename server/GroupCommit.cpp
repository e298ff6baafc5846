#include "server/GroupCommit.hpp"

#include <algorithm>
#include <chrono>
#include <thread>

namespace server {

GroupCommit::GroupCommit(Storage& storage, Staging& staging, std::shared_mutex& storageLock, std::size_t maxBatch)
    : storage_(storage), staging_(staging), storageLock_(storageLock), maxBatch_(std::max<std::size_t>(1, maxBatch)) {}

namespace {

/// How long a waiter looks out for its turn before it sleeps.
constexpr std::chrono::microseconds LookOut{200};
/// Batches a leader runs for others once its own is done, before it hands the lead on.
constexpr int MaxRounds = 4;

} // namespace

void GroupCommit::Join(Waiter& waiter) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(&waiter);
        if (!leading_) {
            leading_ = true;
            waiter.turn.store(Leading, std::memory_order_relaxed);
        }
    }
    if (Await(waiter) == Leading) Lead(waiter);
    if (waiter.failure) std::rethrow_exception(waiter.failure);
}

int GroupCommit::Await(Waiter& waiter) {
    const auto until = std::chrono::steady_clock::now() + LookOut;
    for (;;) {
        const int turn = waiter.turn.load(std::memory_order_acquire);
        if (turn != Waiting) return turn;
        if (std::chrono::steady_clock::now() >= until) break;
        std::this_thread::yield();
    }
    std::unique_lock lock(mutex_);
    waiter.sleeping = true;
    waiter.wake.wait(lock, [&] { return waiter.turn.load(std::memory_order_relaxed) != Waiting; });
    return waiter.turn.load(std::memory_order_relaxed);
}

void GroupCommit::Give(Waiter& waiter, Turn turn) {
    if (waiter.sleeping) {
        // It cannot wake and go before this lock is released.
        waiter.turn.store(turn, std::memory_order_relaxed);
        waiter.wake.notify_one();
    } else {
        waiter.turn.store(turn, std::memory_order_release); // the last touch: it may go at once
    }
}

void GroupCommit::Lead(Waiter& waiter) {
    bool mineDone = false;
    std::unique_lock lock(mutex_);
    for (int round = 0;; ++round) {
        if (queue_.empty()) {
            leading_ = false;
            return;
        }
        // Enough batches for others: the caller first in the queue leads on
        // (leading_ stays set), and this one answers its own caller.
        if (mineDone && round >= MaxRounds) {
            Give(*queue_.front(), Leading);
            return;
        }
        const std::size_t count = std::min(queue_.size(), maxBatch_);
        batch_.assign(queue_.begin(), queue_.begin() + std::ptrdiff_t(count));
        queue_.erase(queue_.begin(), queue_.begin() + std::ptrdiff_t(count));
        lock.unlock();
        Execute();
        lock.lock();
        for (Waiter* done : batch_) {
            if (done == &waiter) {
                mineDone = true;
            } else {
                Give(*done, Done);
            }
        }
    }
}

void GroupCommit::Execute() {
    std::unique_lock storage(storageLock_);
    // A job alone in its batch needs no write of its own: its failure undoes
    // the batch's, which holds nothing else.
    const bool alone = batch_.size() == 1;
    try {
        storage_.Write([&](Records& records) {
            // The storage may run this again from its start: each run afresh.
            staging_.Drop();
            for (Waiter* w : batch_) w->failure = nullptr;
            for (Waiter* w : batch_) {
                if (alone) {
                    w->invoke(w->job, records);
                    break;
                }
                const std::size_t mark = staging_.Mark();
                try {
                    storage_.Write([&](Records& own) { w->invoke(w->job, own); });
                } catch (...) {
                    w->failure = std::current_exception();
                    staging_.UndoTo(mark);
                }
            }
        });
    } catch (...) {
        // Nothing of the batch was kept: a job alone failed, or the commit did.
        staging_.Drop();
        const std::exception_ptr failure = std::current_exception();
        for (Waiter* w : batch_) {
            if (!w->failure) w->failure = failure;
        }
        return;
    }
    storage.unlock();
    staging_.Apply();
}

} // namespace server
