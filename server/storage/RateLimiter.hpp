#pragma once
// A token bucket per player: a burst of requests is allowed, then a steady
// rate. Time comes from the server clock's base source, so tests can advance it
// and a shifted game clock does not change the limit. The buckets held are
// bounded: past the bound the full ones go (a new bucket starts full anyway),
// and if that is not enough, the half least recently used (such a player gets
// a fresh burst, as a player newly signed in does).

#include "server/time/ServerClock.hpp"

#include <cstdint>
#include <mutex>
#include <unordered_map>

namespace server {

class RateLimiter {
public:
    /// burst: requests allowed at once; perSecond: requests regained per second.
    RateLimiter(const ServerClock& clock, int burst, double perSecond, std::size_t maxBuckets = 65536);

    /// Takes one request from the player's bucket; false when it is empty.
    bool TryTake(std::int64_t playerKey);
    std::size_t Buckets() const {
        std::lock_guard lock(mutex_);
        return buckets_.size();
    }

private:
    void Prune(TimePoint now);

    struct Bucket {
        double tokens = 0;
        TimePoint last{};
    };

    const ServerClock& clock_;
    double burst_;
    double perSecond_;
    std::size_t maxBuckets_;
    /// Calls may come from several threads at once (on a storage that
    /// several servers share, nothing else serialises them).
    mutable std::mutex mutex_;
    std::unordered_map<std::int64_t, Bucket> buckets_;
};

} // namespace server
