/*
 * Checks how the day tracker turns server time into the map's date, weekday and leaderboard id,
 * and how it dates the start and end of a run. A test fixes the clock or scripts the endpoint's
 * answers, starts the game and runs frames until the awaited state shows; it then reads the
 * tracker, the leaderboard manager, the logo label or the log. Fetches finish over frames, so
 * state read straight after a start is the state before the date is known. Failures are set up
 * before the call they should hit.
 */
#include "DailyMapFixture.hpp"

#include <stdexcept>
#include <string>

using game::DayManager;

namespace {

class DayManagerTest : public dailytest::DailyMapFixture {
protected:
    // Reads the pointer afresh, because each scene load builds a new tracker; before the first
    // load it is still null and counts as unknown.
    bool DateKnown() const { return days && days->IsGameOpenDateKnown(); }
    /// Loads the scene and runs until the game-open date is known.
    void StartWithDateFetched() {
        StartGame();
        ASSERT_TRUE(RunUntil([&] { return DateKnown(); }));
    }
};

TEST_F(DayManagerTest, LateOnTheLastDayOfAMonthNamesThatDaysBoard) {
    SetServerTime("2025-01-31T23:30:00Z");
    StartWithDateFetched();
    EXPECT_EQ(days->dateWhenGameOpened, "01/31/2025");
    EXPECT_EQ(days->tomorrowsDateWhenGameOpened, "02/01/2025");
    EXPECT_EQ(days->WeekDay, "Friday");
    EXPECT_EQ(Boards()->LeaderboardId(), "friday_leaderboard_buckets");
    EXPECT_FALSE(Boards()->IsTomorrowsMapInProgress());
    EXPECT_EQ(logoDate->text, "01/31/2025");
    EXPECT_TRUE(log.Contains("Weekday: Friday"));
    EXPECT_TRUE(log.Contains("Server time: 2025-01-31 23:30:00Z"));

    ASSERT_TRUE(days->ActivateWarpItem());
    EXPECT_EQ(days->TomorrowsWeekDay, "Saturday");
    EXPECT_TRUE(days->isNextDaysMapInProgress);
    EXPECT_EQ(Boards()->LeaderboardId(), "saturday_leaderboard_buckets");
    EXPECT_TRUE(Boards()->IsTomorrowsMapInProgress());
    EXPECT_EQ(logoDate->text, "02/01/2025");
}

TEST_F(DayManagerTest, EverySceneLoadClearsTheTomorrowsMapFlag) {
    SetServerTime("2025-01-31T23:30:00Z");
    StartWithDateFetched();
    ASSERT_TRUE(days->ActivateWarpItem());
    // The next load's date fetch fails for good: the flag must not wait for it.
    Suite().Faults().FailAlways("CloudCode.CallEndpoint", services::FaultKind::RequestFailed);
    engine->ReloadScene();
    // One frame with the endpoint down brings no date, so a cleared flag can only come from the
    // load itself.
    Frames(1);
    EXPECT_FALSE(Boards()->IsTomorrowsMapInProgress());
    Suite().Faults().Clear();
    engine->ReloadScene();
    ASSERT_TRUE(RunUntil([&] { return DateKnown(); }));
    EXPECT_EQ(Boards()->LeaderboardId(), "friday_leaderboard_buckets") << "today's board again";
}

TEST_F(DayManagerTest, TheYearsLastDayIsFollowedByTheNextYearsFirst) {
    SetServerTime("2024-12-31T12:00:00Z");
    StartWithDateFetched();
    EXPECT_EQ(days->dateWhenGameOpened, "12/31/2024");
    EXPECT_EQ(days->tomorrowsDateWhenGameOpened, "01/01/2025");
    EXPECT_EQ(days->WeekDay, "Tuesday");
}

TEST(DayManagerWeekdayTest, IncrementWeekday) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Input case is ignored and the output is capitalised, so "saturday" and "Saturday" both give
    // "Sunday"; "SUNDAY" covers the wrap to Monday.
    for (const Case& c : {Case{"Saturday", "Sunday"}, Case{"saturday", "Sunday"}, Case{"SUNDAY", "Monday"},
                          Case{"Friday", "Saturday"}, Case{"wednesday", "Thursday"}}) {
        EXPECT_EQ(DayManager::IncrementWeekday(c.in), c.out) << c.in;
    }
    // Only a full day name is accepted: an empty text, a short form, a misspelling and a leading
    // space each throw.
    for (const char* bad : {"", "Fri", "Caturday", " Monday"}) {
        try {
            DayManager::IncrementWeekday(bad);
            ADD_FAILURE() << "no error for '" << bad << "'";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Invalid weekday input.");
        }
    }
    EXPECT_EQ(DayManager::LeaderboardIdOf("Sunday"), "sunday_leaderboard_buckets");
}

TEST_F(DayManagerTest, TheWarpIsRefusedBeforeTheDateIsKnown) {
    SetServerTime("2025-01-31T10:00:00Z");
    FailServerTime(1);
    StartGame();
    // Called straight after the start, before the date is known. The refusal must leave no trace:
    // no weekday for tomorrow, no flag, and the board id still "Debug".
    EXPECT_FALSE(days->ActivateWarpItem());
    EXPECT_EQ(days->TomorrowsWeekDay, "");
    EXPECT_FALSE(days->isNextDaysMapInProgress);
    EXPECT_EQ(Boards()->LeaderboardId(), "Debug");
    EXPECT_FALSE(Boards()->IsTomorrowsMapInProgress());
    ASSERT_TRUE(RunUntil([&] { return DateKnown(); }));
    EXPECT_TRUE(days->ActivateWarpItem());
}

TEST_F(DayManagerTest, TheSignalWaitsForTheDateAndPassesAtOnceAfterwards) {
    SetServerTime("2025-01-31T10:00:00Z");
    StartGame();
    engine::Task<bool> early = days->WaitUntilFetchServerDateComplete();
    EXPECT_FALSE(early.IsCompleted());
    EXPECT_TRUE(Await(early));
    EXPECT_EQ(days->dateWhenGameOpened, "01/31/2025") << "the date is set before waiters resume";
    engine::Task<bool> late = days->WaitUntilFetchServerDateComplete();
    EXPECT_TRUE(late.IsCompleted());
}

TEST_F(DayManagerTest, AGameOpenFetchThatFailsThreeTimesLeavesTheDayUnknown) {
    SetServerTime("2025-01-31T10:00:00Z");
    StartSignedIn();
    // The seed manager's call (it starts first) succeeds; every later call fails.
    int calls = 0;
    Backend().Functions().Register("ReturnServerTime", [&calls](const server::FunctionContext&, const nlohmann::json&) {
        // The counter tells the callers apart: call 1 gets the date, call 2 and later throw, which
        // uses up the day tracker's three attempts.
        if (++calls > 1) throw std::runtime_error("down");
        return nlohmann::json{{"serverDateTime", "2025-01-31T10:00:00Z"}};
    });
    StartGame();
    RunUntil([&] { return log.Contains("Max retry attempts reached. Operation failed."); }, 600);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Attempt 3 failed: "));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Max retry attempts reached. Operation failed."));
    Frames(10);
    EXPECT_FALSE(DateKnown());
    EXPECT_EQ(days->dateWhenGameOpened, "");
    EXPECT_EQ(logoDate->text, "");
    EXPECT_EQ(Boards()->LeaderboardId(), "Debug");
}

TEST_F(DayManagerTest, TheBoardComesFromTheMapsDateAcrossMidnight) {
    StartSignedIn();
    // The first answer is the seed manager's, just before midnight; every later
    // one falls on the next day.
    int calls = 0;
    Backend().Functions().Register("ReturnServerTime", [&calls](const server::FunctionContext&, const nlohmann::json&) {
        return nlohmann::json{{"serverDateTime", ++calls == 1 ? "2025-01-31T23:59:59.9Z" : "2025-02-01T00:00:00.1Z"}};
    });
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return DateKnown(); }));
    // Proves the level was built for 01/31. Later answers already say 02/01, so a tracker that
    // took its date from one of them would pair Friday's map with Saturday's board.
    ASSERT_EQ(spawner->seed, game::SeedManager::SeedOf(*engine::DateTime::ParseIso8601("2025-01-31")));
    EXPECT_EQ(days->dateWhenGameOpened, "01/31/2025");
    EXPECT_EQ(days->WeekDay, "Friday");
    EXPECT_EQ(Boards()->LeaderboardId(), "friday_leaderboard_buckets");

    // A run on this scene that starts after midnight is a day change.
    days->StartRun();
    Await(days->CompleteRun());
    // Awaiting CompleteRun does not cover the start fetch, whose date may arrive later, so it
    // needs its own wait.
    ASSERT_TRUE(RunUntil([&] { return !days->dateWhenRunStarted.empty(); }));
    EXPECT_EQ(days->dateWhenRunStarted, "02/01/2025");
    EXPECT_EQ(days->tomorrowsDateWhenRunStarted, "02/02/2025");
    EXPECT_TRUE(days->CompareStartAndEndTimes()) << "start and end agree with each other";
    // Start and end are both 02/01 while the map belongs to 01/31, so the two checks answer
    // different questions.
    EXPECT_FALSE(days->IsRunOnGameOpenDay()) << "but not with the map's day";
}

TEST_F(DayManagerTest, RunDatesCompareAsWrittenAndEmptyOnesAreUnknown) {
    SetServerTime("2025-01-31T23:59:50Z");
    StartWithDateFetched();
    days->StartRun();
    ASSERT_TRUE(RunUntil([&] { return !days->dateWhenRunStarted.empty(); }));
    // The clock moves only after the start date is stored; moved earlier, the start fetch could
    // read 02/01 too and no crossing would be seen.
    SetServerTime("2025-02-01T00:00:05Z");
    Await(days->CompleteRun());
    EXPECT_EQ(days->dateWhenRunCompleted, "02/01/2025");
    EXPECT_FALSE(days->CompareStartAndEndTimes()) << "the run crossed midnight";
    EXPECT_FALSE(days->IsRunOnGameOpenDay());

    // Both fetches of the next run fail: equal texts, but nothing to book.
    Suite().Faults().FailAlways("CloudCode.CallEndpoint", services::FaultKind::RequestFailed);
    days->StartRun();
    EXPECT_FALSE(days->IsRunStartSettled());
    engine::Task<std::string> end = days->CompleteRun();
    Await(end, 900);
    EXPECT_FALSE(end.IsFaulted()) << "a final failure is logged, not passed on";
    EXPECT_EQ(end.Result(), "");
    EXPECT_TRUE(RunUntil([&] { return days->IsRunStartSettled(); })) << "a start fetch that gave up is settled";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The run's end date could not be fetched"));
    EXPECT_EQ(days->dateWhenRunStarted, "");
    EXPECT_EQ(days->dateWhenRunCompleted, "");
    // Two empty texts are equal, so this comparison alone cannot tell a same-day run from one with
    // no dates; IsRunOnGameOpenDay is false for the latter.
    EXPECT_TRUE(days->CompareStartAndEndTimes());
    EXPECT_FALSE(days->IsRunOnGameOpenDay());

    Suite().Faults().Clear();
    // Back on the map's day: the tracker still holds 01/31 from the scene load, so dates fetched
    // now match it.
    SetServerTime("2025-01-31T23:59:55Z");
    days->StartRun();
    Await(days->CompleteRun());
    RunUntil([&] { return !days->dateWhenRunStarted.empty(); });
    EXPECT_TRUE(days->IsRunOnGameOpenDay());
}

TEST_F(DayManagerTest, TwoFailuresThenSuccessTakeTwoWaitsOfTwoSeconds) {
    SetServerTime("2025-01-31T10:00:00Z");
    StartSignedIn();
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return DateKnown(); }));
    // Set after the date is known, so both failures fall on the run's end fetch and not on the
    // fetch that opens the game.
    FailServerTime(2);
    const double start = Now();
    Await(days->CompleteRun(), 900);
    // Attempts 1 and 2 are each followed by a 2 second wait, 2 + 2 = 4; the margin covers the
    // frames the calls themselves take.
    EXPECT_NEAR(Now() - start, 4.0, 0.2);
    EXPECT_EQ(days->dateWhenRunCompleted, "01/31/2025");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Attempt 2 failed: "));
}

} // namespace
