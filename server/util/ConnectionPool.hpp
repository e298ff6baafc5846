#pragma once
// Connections to one server (a database, Redis), each used by one thread at a
// time: a call leases one for as long as it runs and gives it back. A
// connection is opened when a lease finds none idle, at most `max` at once;
// past them a lease waits for one to come back, for `wait` at most. A
// connection found broken is dropped instead of given back, and the next
// lease opens a new one. Thread-safe.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace server {

template <typename Connection>
class ConnectionPool {
public:
    /// Opens a new connection, or throws.
    using Opener = std::function<std::unique_ptr<Connection>()>;

    /// Thrown by Acquire when every connection stayed in use for the whole wait.
    class Exhausted : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    ConnectionPool(Opener open, std::size_t max, std::chrono::milliseconds wait)
        : opener_(std::move(open)), max_(max == 0 ? 1 : max), wait_(wait) {}
    ConnectionPool(const ConnectionPool&) = delete;
    ConnectionPool& operator=(const ConnectionPool&) = delete;

    class Lease {
    public:
        Lease(ConnectionPool& pool, std::unique_ptr<Connection> connection)
            : pool_(&pool), connection_(std::move(connection)) {}
        Lease(Lease&& other) noexcept
            : pool_(other.pool_), connection_(std::move(other.connection_)), broken_(other.broken_) {}
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Lease& operator=(Lease&&) = delete;
        ~Lease() {
            if (connection_) pool_->GiveBack(std::move(connection_), broken_);
        }
        Connection& operator*() const { return *connection_; }
        Connection* operator->() const { return connection_.get(); }
        /// The connection is broken: it is closed rather than given back.
        void Discard() { broken_ = true; }

    private:
        ConnectionPool* pool_;
        std::unique_ptr<Connection> connection_;
        bool broken_ = false;
    };

    /// An idle connection, or a new one (what Opener throws passes on).
    Lease Acquire() {
        {
            std::unique_lock lock(mutex_);
            if (!returned_.wait_for(lock, wait_, [&] { return !idle_.empty() || open_ < max_; })) {
                throw Exhausted("all " + std::to_string(max_) + " connections stayed in use for " +
                                std::to_string(wait_.count()) + " ms");
            }
            if (!idle_.empty()) {
                std::unique_ptr<Connection> connection = std::move(idle_.back());
                idle_.pop_back();
                return Lease(*this, std::move(connection));
            }
            ++open_;
        }
        try {
            return Lease(*this, opener_());
        } catch (...) {
            {
                std::lock_guard lock(mutex_);
                --open_;
            }
            returned_.notify_one();
            throw;
        }
    }

private:
    void GiveBack(std::unique_ptr<Connection> connection, bool broken) {
        {
            std::lock_guard lock(mutex_);
            if (broken) {
                --open_;
            } else {
                idle_.push_back(std::move(connection));
            }
        }
        returned_.notify_one();
        // A broken connection closes here, outside the lock.
    }

    const Opener opener_;
    const std::size_t max_;
    const std::chrono::milliseconds wait_;
    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<std::unique_ptr<Connection>> idle_;
    std::size_t open_ = 0;
};

} // namespace server
