/*
 * Checks a death count that lives in PlayerPrefs under one key, both in memory and on disk. Tests
 * that need an earlier count seed the store before they create the component, because a missing
 * key gets its 0 at start. A death raises the count and reaches the disk at once, while the report
 * values are read from the store without a component.
 */
#include "support/EngineFixture.hpp"

#include "engine/util/PlayerPrefs.hpp"
#include "game/profile/DeathCounter.hpp"
#include "game/profile/TraveledDistanceTracker.hpp"
#include "game/settings/PrefsFile.hpp"

using engine::GameObject;
using engine::PlayerPrefs;
using game::DeathCounter;

namespace {

class DeathCounterTest : public EngineFixture {
protected:
    DeathCounter* Create() { return GameObject::Create("Counters")->AddComponent<DeathCounter>(); }

    settingstest::PrefsFile prefs;
};

TEST_F(DeathCounterTest, FirstStartWritesZeroWithoutSaving) {
    DeathCounter* counter = Create();
    EXPECT_TRUE(PlayerPrefs::HasKey("DeathCounter"));
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(PlayerPrefs::GetInt("DeathCounter", -1), 0);
    EXPECT_EQ(counter->GetDeathCount(), 0);
    EXPECT_FALSE(prefs.OnDisk("DeathCounter")) << "the first start's 0 waits for the next save";
}

TEST_F(DeathCounterTest, ExistingCountIsKeptOnStart) {
    PlayerPrefs::SetInt("DeathCounter", 41);
    EXPECT_EQ(Create()->GetDeathCount(), 41);
}

TEST_F(DeathCounterTest, EachDeathAddsOneSavesAndLogs) {
    PlayerPrefs::SetInt("DeathCounter", 6);
    DeathCounter* counter = Create();
    counter->PlayerDied();
    EXPECT_EQ(counter->GetDeathCount(), 7);
    EXPECT_EQ(prefs.OnDisk("DeathCounter"), nlohmann::json(7));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Player Deaths: 7"));
    // The second death builds on the stored 7, so the count goes 6, 7, 8.
    counter->PlayerDied();
    EXPECT_EQ(prefs.OnDisk("DeathCounter"), nlohmann::json(8));
}

TEST_F(DeathCounterTest, ReportValuesReadTheStore) {
    // With neither key set the deaths read 0, but the distance has no value, so a report can tell
    // "no run yet" from a run of 0.
    game::DeviceCounterValues empty = DeathCounter::ReadReportValues();
    EXPECT_EQ(empty.deaths, 0);
    EXPECT_FALSE(empty.distance.has_value()) << "no run has been booked yet";

    PlayerPrefs::SetInt("DeathCounter", 3);
    PlayerPrefs::SetFloat("LastRunDistance", 12.75f);
    game::DeviceCounterValues values = DeathCounter::ReadReportValues();
    EXPECT_EQ(values.deaths, 3);
    ASSERT_TRUE(values.distance.has_value());
    EXPECT_FLOAT_EQ(*values.distance, 12.75f);
}

} // namespace
