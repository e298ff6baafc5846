/*
 * Checks that the server's UTC date decides the level's seed and that the countdown leads to the
 * next map. The rule tests call the static functions directly, without a scene. The scene tests
 * follow the whole path: the endpoint's text is parsed, its date gives today's and tomorrow's
 * seed, the spawner builds the level from the first, and the countdown reloads the scene at
 * midnight if no run is under way.
 */
#include "DailyMapFixture.hpp"

#include "engine/util/DateTime.hpp"

#include <string>
#include <vector>

using engine::DateTime;
using game::SeedManager;

namespace {

DateTime At(const std::string& iso) { return *DateTime::ParseIso8601(iso); }

TEST(SeedRuleTest, TheDateTableGivesItsSeeds) {
    struct Case {
        const char* date;
        int64_t ticks;
        int32_t seed;
    };
    // A tick is 100 ns, so neighbouring dates lie 864,000,000,000 ticks apart. Seeds are signed
    // 32-bit values, and the June date covers a negative one.
    for (const Case& c : {Case{"2024-12-31", 638712000000000000, 421177646},
                          Case{"2025-01-01", 638712864000000000, 887908855},
                          Case{"2025-01-02", 638713728000000000, 1850092224},
                          Case{"2025-06-15", 638855424000000000, -1702384737}}) {
        EXPECT_EQ(At(c.date).Ticks(), c.ticks) << c.date;
        EXPECT_EQ(SeedManager::SeedOf(At(c.date)), c.seed) << c.date;
    }
}

TEST(SeedRuleTest, TimeOfDayAndZoneMarkingPlayNoPartOnceInUtc) {
    // The last text lies on January 2 locally, but one hour less is 23:30 on January 1 in UTC, so
    // it shares the seed; the text without a zone is read as UTC.
    for (const char* t : {"2025-01-01T00:00:00Z", "2025-01-01T12:34:56.789Z", "2025-01-01T23:59:59.9999999Z",
                          "2025-01-01T10:00:00", "2025-01-02T00:30:00+01:00"}) {
        EXPECT_EQ(SeedManager::SeedOf(At(t)), 887908855) << t;
        EXPECT_EQ(SeedManager::GetTomorrowSeed(At(t)), 1850092224) << t;
    }
    EXPECT_EQ(SeedManager::SeedOf(At("2024-12-31T23:59:59Z")), 421177646);
}

TEST(SeedRuleTest, CountdownLabelAndSpanToMidnight) {
    EXPECT_EQ(SeedManager::GetTimeUntilNextMidnight(At("2025-01-01T00:00:00Z")), DateTime::TicksPerDay);
    EXPECT_EQ(SeedManager::GetTimeUntilNextMidnight(At("2025-01-01T23:59:58.5Z")), 15'000'000);
    struct Case {
        int64_t ticks;
        const char* text;
    };
    // The label shows the hours within a day and drops fractions: a full day of 24 hours reads
    // 00:00:00, 1.5 s reads 00:00:01, and 9,999,999 ticks on top of 10:07:03 do not round up.
    for (const Case& c : {Case{DateTime::TicksPerDay, "NEXT MAP IN \n00:00:00"},
                          Case{DateTime::TicksPerDay - DateTime::TicksPerSecond, "NEXT MAP IN \n23:59:59"},
                          Case{15'000'000, "NEXT MAP IN \n00:00:01"}, Case{5'000'000, "NEXT MAP IN \n00:00:00"},
                          Case{(10 * 3600 + 7 * 60 + 3) * DateTime::TicksPerSecond + 9'999'999, "NEXT MAP IN \n10:07:03"}}) {
        EXPECT_EQ(SeedManager::CountdownText(c.ticks), c.text) << c.ticks;
    }
}

class SeedManagerTest : public dailytest::DailyMapFixture {
protected:
    // The scene builder reads this flag when the scene loads, so setting it in the constructor is
    // early enough. The server-time failures a test injects then fall on the seed manager's
    // attempts.
    SeedManagerTest() { withDayManager = false; }

    /// Runs frames until the level has its seed; the time it took.
    double SecondsUntilSeeded(int maxFrames = 900) {
        // The elapsed time is returned even when the frame limit is reached, so callers must check
        // seedIsInitialized themselves.
        const double start = Now();
        RunUntil([&] { return spawner->seedIsInitialized; }, maxFrames);
        return Now() - start;
    }
    std::vector<std::string> Chain() const {
        std::vector<std::string> names;
        for (auto& s : spawner->ActiveSegments()) names.push_back(s ? s->name() : "<gone>");
        return names;
    }
};

TEST_F(SeedManagerTest, TheServerDateSeedsAndBuildsTheLevel) {
    SetServerTime("2024-12-31T23:59:59Z");
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return spawner->IsSpawningComplete(); }));
    EXPECT_EQ(spawner->seed, 421177646);
    EXPECT_EQ(seedLabel->text, "Seed: 421177646");
    // One second before the year ends the map is still that of 12/31, and tomorrow's seed is the
    // table's value for 2025-01-01.
    EXPECT_EQ(seeds->TomorrowsSeed, 887908855);
    EXPECT_EQ(spawner->ActiveSegments().size(), 5u);
    for (const char* line : {"Attempt 1 to fetch server date...", "Server time: 2024-12-31 23:59:59Z",
                             "Server date (used for seed): 12/31/2024", "Generated daily seed: 421177646",
                             "Tomorrow's seed: 887908855"}) {
        EXPECT_TRUE(log.Contains(line)) << line;
    }
    EXPECT_EQ(log.Count("Attempt 1 to spawn level"), 1) << "one build per scene load";
}

TEST_F(SeedManagerTest, ANegativeSeedIsShownWithItsSign) {
    SetServerTime("2025-06-15T08:00:00Z");
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return spawner->seedIsInitialized; }));
    EXPECT_EQ(spawner->seed, -1702384737);
    EXPECT_EQ(seedLabel->text, "Seed: -1702384737");
}

TEST_F(SeedManagerTest, TwoFailuresThenSuccessSeedsAfterAboutFourSeconds) {
    SetServerTime("2025-01-01T10:00:00Z");
    FailServerTime(2);
    StartGame();
    const double seconds = SecondsUntilSeeded();
    EXPECT_TRUE(spawner->seedIsInitialized);
    // Two failed attempts, each followed by 2 s, make about 4 s before attempt 3 seeds the level.
    EXPECT_NEAR(seconds, 4.0, 0.2);
    EXPECT_EQ(log.Count("Retrying in 2 seconds..."), 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Attempt 2 failed: "));
    EXPECT_TRUE(log.Contains("Attempt 3 to fetch server date..."));
    EXPECT_EQ(spawner->seed, 887908855);
    EXPECT_FALSE(Ui()->IsPopupOpen());
}

TEST_F(SeedManagerTest, ThreeFailuresShowTheErrorWhoseClosingReloads) {
    SetServerTime("2025-01-01T10:00:00Z");
    // Uses up all three attempts of the first load; the fault is then spent, so the fetch after
    // the reload succeeds.
    FailServerTime(3);
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return PopupShows(SeedManager::FetchFailedMessage); }, 600));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Max retry attempts reached. Unable to fetch server date."));
    EXPECT_EQ(log.Count("Retrying in 2 seconds..."), 2) << "no wait after the last attempt";
    EXPECT_FALSE(spawner->seedIsInitialized) << "no seed, no level";
    EXPECT_EQ(seeds->TomorrowsSeed, 0);
    const int before = builds;
    ClosePopup();
    EXPECT_TRUE(log.Contains("Error popup closed."));
    EXPECT_EQ(builds, before + 1);
    ASSERT_TRUE(RunUntil([&] { return spawner->seedIsInitialized; })) << "the reloaded scene fetches again";
    EXPECT_EQ(spawner->seed, 887908855);
}

TEST_F(SeedManagerTest, UnreadableTextIsTriedAgainAtOnceAndRegionalFormsAreUnreadable) {
    StartSignedIn();
    AnswerServerTime("01/02/2025"); // two cultures, two days: refused
    StartGame();
    // An unreadable answer costs an attempt like a failed call but is not followed by a wait, so
    // 60 frames are enough for the popup.
    ASSERT_TRUE(RunUntil([&] { return PopupShows(SeedManager::FetchFailedMessage); }, 60))
        << "three immediate attempts, no 2 s waits";
    EXPECT_EQ(log.Count("Error parsing the server date."), 3);
    EXPECT_EQ(log.Count("Retrying in"), 0);
    EXPECT_FALSE(spawner->seedIsInitialized);
}

TEST_F(SeedManagerTest, AnOffsetIsTakenOffBeforeTheDateIsRead) {
    StartSignedIn();
    AnswerServerTime("2025-01-01T00:30:00+01:00");
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return spawner->seedIsInitialized; }));
    // 00:30 at +01:00 is 23:30 UTC on the day before, so the seed is that of 2024-12-31.
    EXPECT_EQ(spawner->seed, 421177646);
    EXPECT_TRUE(log.Contains("Server time: 2024-12-31 23:30:00Z"));
}

TEST_F(SeedManagerTest, CountdownFromJustBeforeMidnightReloadsWhenNoRunIsUnderWay) {
    SetServerTime("2025-01-01T23:59:58.5Z");
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return !countdown->text.empty(); }));
    EXPECT_EQ(countdown->text, "NEXT MAP IN \n00:00:01");
    const int before = builds;
    // The server clock stands still, yet the label moves: after the fetch the countdown runs on
    // game time. About one second later roughly 0.5 s remain, which already reads 00:00:00
    // although midnight is not reached, so there is no reload yet.
    Frames(61);
    EXPECT_EQ(countdown->text, "NEXT MAP IN \n00:00:00");
    EXPECT_EQ(builds, before);
    RunUntil([&] { return builds > before; }, 62);
    EXPECT_EQ(builds, before + 1);
    EXPECT_TRUE(log.Contains("Date has changed! Reload scene."));
}

TEST_F(SeedManagerTest, NoReloadAtMidnightWhileARunIsUnderWay) {
    SetServerTime("2025-01-01T23:59:58.5Z");
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return !countdown->text.empty(); }));
    session->isGameStarted = true;
    const int before = builds;
    // Far longer than the 1.5 s left, so midnight passes with the run's flag set.
    Frames(300);
    EXPECT_EQ(builds, before);
    EXPECT_FALSE(log.Contains("Date has changed! Reload scene."));
    EXPECT_EQ(countdown->text, "NEXT MAP IN \n00:00:00") << "the label keeps its last text";
}

TEST_F(SeedManagerTest, CountdownFromMidnightShowsAFullDay) {
    SetServerTime("2025-01-01T00:00:00Z");
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return !countdown->text.empty(); }));
    EXPECT_EQ(countdown->text, "NEXT MAP IN \n00:00:00");
    Frames(61);
    EXPECT_EQ(countdown->text, "NEXT MAP IN \n23:59:59");
}

TEST_F(SeedManagerTest, TomorrowsMapIsRefusedUntilTheDateIsKnown) {
    SetServerTime("2025-01-01T10:00:00Z");
    FailServerTime(1);
    StartGame();
    EXPECT_FALSE(seeds->LoadTomorrowsMap()) << "seed 0 is no map";
    EXPECT_FALSE(log.Contains("Regenerating level"));
    ASSERT_TRUE(RunUntil([&] { return spawner->IsSpawningComplete(); }));
    EXPECT_TRUE(seeds->LoadTomorrowsMap());
    EXPECT_EQ(spawner->seed, 1850092224);
    EXPECT_TRUE(log.Contains("Regenerating level with new seed: 1850092224"));
}

TEST_F(SeedManagerTest, ASeedOverrideBuildsOnceAndTheDateIsStillFetched) {
    SetServerTime("2025-01-01T10:00:00Z");
    engine->AddSceneLoadedListener([](engine::Scene&) {
        engine::FindObjectOfType<game::SeedManager>(true)->UseSeedOverride(7);
    });
    StartGame();
    // Tomorrow's seed comes from the fetch and not from the override, so this waits for the
    // server's answer; the frames after it would expose a second build.
    ASSERT_TRUE(RunUntil([&] { return seeds->IsTomorrowsSeedKnown(); }));
    Frames(5);
    EXPECT_EQ(spawner->seed, 7);
    EXPECT_EQ(log.Count("Attempt 1 to spawn level"), 1) << "one build per scene load, never two";
    // The override replaces only the level's seed; the seeds derived from the date stay those of
    // the server's day.
    EXPECT_EQ(seeds->DailySeed(), 887908855);
    EXPECT_EQ(seeds->TomorrowsSeed, 1850092224);
    EXPECT_FALSE(countdown->text.empty());
}

} // namespace
