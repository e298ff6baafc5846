// The guard of a stored total when its owner goes: a save waiting for it
// decides at once, and saves only a total whose stored value was loaded.

#include "game/profile/StoredTotalGuard.hpp"

#include <gtest/gtest.h>

namespace {

TEST(StoredTotalGuardTest, AnAbandonedGuardIsSettledAndSavesOnlyALoadedTotal) {
    struct Case {
        const char* name;
        bool loadedBefore;
        bool loadInFlight;
        bool canSave;
    };
    const Case cases[] = {
        {"no load ever started", false, false, false},
        {"the first load in flight", false, true, false},
        {"a reload in flight after a loaded value", true, true, true},
    };
    for (const Case& c : cases) {
        game::StoredTotalGuard guard;
        if (c.loadedBefore) {
            guard.BeginLoad();
            guard.LoadSucceeded(10, 0);
        }
        if (c.loadInFlight) guard.BeginLoad();
        EXPECT_FALSE(guard.IsSettled()) << c.name << ": a save would wait";
        guard.AbandonLoads();
        EXPECT_TRUE(guard.IsSettled()) << c.name;
        EXPECT_EQ(guard.CanSave(), c.canSave) << c.name;
    }
}

} // namespace
