#include "server/storage/RateLimiter.hpp"

#include <algorithm>
#include <vector>

namespace server {

RateLimiter::RateLimiter(const ServerClock& clock, int burst, double perSecond, std::size_t maxBuckets)
    : clock_(clock), burst_(std::max(1, burst)), perSecond_(std::max(0.0, perSecond)),
      maxBuckets_(std::max<std::size_t>(2, maxBuckets)) {}

void RateLimiter::Prune(TimePoint now) {
    // Full buckets hold nothing worth keeping: a new bucket starts full.
    for (auto it = buckets_.begin(); it != buckets_.end();) {
        double elapsed = std::chrono::duration<double>(now - it->second.last).count();
        double tokens = std::min(burst_, it->second.tokens + std::max(0.0, elapsed) * perSecond_);
        it = tokens >= burst_ ? buckets_.erase(it) : std::next(it);
    }
    // Still many busy players: keep the half used last, so the next prune is
    // many new players away.
    if (buckets_.size() < maxBuckets_ * 3 / 4) return;
    std::vector<TimePoint> lasts;
    lasts.reserve(buckets_.size());
    for (const auto& [player, bucket] : buckets_) lasts.push_back(bucket.last);
    auto middle = lasts.begin() + std::ptrdiff_t(lasts.size() / 2);
    std::nth_element(lasts.begin(), middle, lasts.end());
    const TimePoint cut = *middle;
    for (auto it = buckets_.begin(); it != buckets_.end();) {
        it = it->second.last < cut ? buckets_.erase(it) : std::next(it);
    }
    // Equal times can leave more than half: drop from the front until there is room.
    for (auto it = buckets_.begin(); buckets_.size() >= maxBuckets_ && it != buckets_.end();) it = buckets_.erase(it);
}

bool RateLimiter::TryTake(std::int64_t playerKey) {
    TimePoint now = clock_.BaseNow();
    std::lock_guard lock(mutex_);
    auto refill = [&](Bucket& b) {
        double elapsed = std::chrono::duration<double>(now - b.last).count();
        if (elapsed > 0) {
            b.tokens = std::min(burst_, b.tokens + elapsed * perSecond_);
        }
        b.last = now;
    };
    if (buckets_.size() >= maxBuckets_ && !buckets_.contains(playerKey)) Prune(now);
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
