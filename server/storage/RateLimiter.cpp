#include "server/storage/RateLimiter.hpp"

#include <algorithm>

namespace server {
namespace {
constexpr std::size_t PruneAbove = 4096;
}

RateLimiter::RateLimiter(const ServerClock& clock, int burst, double perSecond)
    : clock_(clock), burst_(std::max(1, burst)), perSecond_(std::max(0.0, perSecond)) {}

bool RateLimiter::TryTake(std::int64_t playerKey) {
    TimePoint now = clock_.BaseNow();
    auto refill = [&](Bucket& b) {
        double elapsed = std::chrono::duration<double>(now - b.last).count();
        if (elapsed > 0) {
            b.tokens = std::min(burst_, b.tokens + elapsed * perSecond_);
        }
        b.last = now;
    };
    if (buckets_.size() > PruneAbove) {
        // Full buckets hold nothing worth keeping: a new bucket starts full.
        for (auto it = buckets_.begin(); it != buckets_.end();) {
            refill(it->second);
            it = it->second.tokens >= burst_ ? buckets_.erase(it) : std::next(it);
        }
    }
    auto [it, inserted] = buckets_.try_emplace(playerKey, Bucket{burst_, now});
    Bucket& bucket = it->second;
    if (!inserted) {
        refill(bucket);
    }
    if (bucket.tokens < 1.0) {
        return false;
    }
    bucket.tokens -= 1.0;
    return true;
}

} // namespace server
