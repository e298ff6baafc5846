// The cloud store's rate limiter remembers a bounded number of players, and a
// busy one stays limited while players pass through by the thousand.

#include "server/storage/RateLimiter.hpp"

#include <gtest/gtest.h>

namespace {

using namespace server;
using namespace std::chrono_literals;

TEST(RateLimiter, HoldsNoMoreBucketsThanItsBound) {
    TimePoint now{std::chrono::hours(24 * 365 * 55)};
    ServerClock clock([&] { return now; });
    RateLimiter limiter(clock, 3, 0.01, 100); // one request back every 100 s
    // A busy player empties its bucket and keeps asking.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.TryTake(1));
    std::size_t most = 0;
    for (std::int64_t player = 2; player < 10'000; ++player) {
        now += 1ms;
        EXPECT_TRUE(limiter.TryTake(player)) << "a new player starts with a full burst";
        limiter.TryTake(player); // not full any more: worth remembering
        if (player % 10 == 0) {
            EXPECT_FALSE(limiter.TryTake(1)) << "at player " << player;
        }
        most = std::max(most, limiter.Buckets());
    }
    EXPECT_LE(most, 100u);
}

} // namespace
