// The cache of checked session tokens finds only the exact tokens put in it,
// not after they expire or their session signs out, and stays within its bound.

#include "server/auth/SessionCache.hpp"

#include <gtest/gtest.h>

namespace {

using namespace server;
using namespace std::chrono_literals;

TEST(SessionCache, FindsOnlyLiveTokensItWasGiven) {
    const TimePoint now{std::chrono::hours(24 * 365 * 56)};
    SessionCache cache(3);
    cache.Put("v1.a.sig", Session{"s1", 1, "p1"}, now + 1h);
    cache.Put("v1.a.sig2", Session{"s1", 1, "p1"}, now + 1h);
    EXPECT_EQ(cache.Find("v1.a.sig", now)->playerKey, 1);
    EXPECT_FALSE(cache.Find("v1.a.sigX", now)) << "another text, even a near one, is not found";
    EXPECT_FALSE(cache.Find("v1.a.sig", now + 1h)) << "expired";
    cache.Forget("s1");
    EXPECT_FALSE(cache.Find("v1.a.sig", now));
    EXPECT_FALSE(cache.Find("v1.a.sig2", now));
    for (int i = 0; i < 10; ++i) cache.Put("t" + std::to_string(i), Session{"s" + std::to_string(i), i, "p"}, now + 1h);
    EXPECT_LE(cache.Size(), 3u);
    EXPECT_TRUE(cache.Find("t9", now));
}

} // namespace
