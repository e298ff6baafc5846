// The platform context holds what the program installed for the game, by the
// interface the game looks it up by, for as long as its engine lives.

#include "engine/core/Engine.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

class Store {
public:
    virtual ~Store() = default;
    virtual int Price() const = 0;
};

class SimulatedStore : public Store {
public:
    int Price() const override { return 99; }
};

TEST(PlatformContext, AFacilityIsFoundByTheInterfaceItWasInstalledAs) {
    engine::Engine engine;
    SimulatedStore store;
    engine.Platform().Install<Store>(&store);
    ASSERT_NE(engine.Platform().Find<Store>(), nullptr);
    EXPECT_EQ(engine.Platform().Find<Store>()->Price(), 99);
    EXPECT_EQ(engine.Platform().Find<SimulatedStore>(), nullptr) << "installed as the interface only";
    engine.Platform().Install<Store>(nullptr);
    EXPECT_EQ(engine.Platform().Find<Store>(), nullptr);
}

TEST(PlatformContext, EveryEngineStartsWithNothingInstalledAndTheNetworkReachable) {
    SimulatedStore store;
    {
        engine::Engine first;
        first.Platform().Install<Store>(&store);
        first.Platform().SetNetworkReachable(false);
    }
    engine::Engine second;
    EXPECT_EQ(second.Platform().Find<Store>(), nullptr);
    EXPECT_TRUE(second.Platform().IsNetworkReachable());
}

} // namespace
