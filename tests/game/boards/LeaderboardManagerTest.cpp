/*
 * Exercises the leaderboard manager's score posting against a service suite that can be told to
 * fail, under a server clock that the tests set. What a retry did is read from outside: the lines
 * it logged, the engine time that passed and the score left on a board. A test either goes through
 * StartOnFriday, which returns once the day and its board are known, or makes the date fetch fail
 * first so that posts begin while the day is still unknown. The board follows the day and the
 * score follows the player, so the later tests change one of these while a post is waiting.
 */
#include "../daily/DailyMapFixture.hpp"

#include "services/leaderboards/LeaderboardsException.hpp"

#include <optional>
#include <string>

using game::LeaderboardManager;
using services::FaultKind;

namespace {

// The boards of 2025-01-31 and of the day after it. A score on the wrong one shows that a post
// took the wrong day.
constexpr const char* Friday = "friday_leaderboard_buckets";
constexpr const char* Saturday = "saturday_leaderboard_buckets";

class LeaderboardManagerTest : public dailytest::DailyMapFixture {
protected:
    /// 2025-01-31 is a Friday.
    void StartOnFriday() {
        // The clock is set before the game starts, so that the date the game fetches is already
        // this Friday.
        SetServerTime("2025-01-31T10:00:00Z");
        StartGame();
        // The pointer is tested first because the tracker may not exist yet while the scene is
        // being built.
        ASSERT_TRUE(RunUntil([&] { return days && days->IsGameOpenDateKnown(); }));
        ASSERT_EQ(Boards()->LeaderboardId(), Friday);
    }
    /// The signed-in player's score on `board`; nothing without an entry.
    std::optional<double> ScoreOn(const std::string& board) {
        try {
            return Await(Suite().Leaderboards().GetPlayerScore(board)).Score;
        } catch (const services::LeaderboardsException& e) {
            // Only a missing entry becomes an empty result. Any other service error is thrown on,
            // so a failing read cannot pass for "no score" in the tests that expect nothing on a
            // board.
            if (e.Reason() == services::LeaderboardsErrorReason::EntryNotFound) return std::nullopt;
            throw;
        }
    }
};

enum class Operation { PostScore, PostDefault, EntryCheck };

// The texts an operation is recognised by in the log. The failure patterns stop where the error's
// own text begins, so they are looked up as parts of a line, not as whole lines.
struct OperationLines {
    const char* fault;   // the service call it makes
    const char* success; // with the attempt as {0}
    const char* failure; // with the attempt as {0}
    const char* final;
};

// Both posts go through the same service call and differ only in their log lines, while the entry
// check is made to fail at its read.
OperationLines LinesOf(Operation op) {
    switch (op) {
    case Operation::PostScore:
        return {"Leaderboards.AddPlayerScore", "Score posted successfully on attempt {0}", "Post score attempt {0} failed: ",
                "Failed to post score after multiple attempts."};
    case Operation::PostDefault:
        return {"Leaderboards.AddPlayerScore", "Default score posted successfully on attempt {0}. ",
                "Attempt {0} to post default score failed: ", "Failed to post default score after maximum retries."};
    case Operation::EntryCheck:
        return {"Leaderboards.GetPlayerScore", "Successfully fetched player score on attempt {0}.",
                "Attempt {0} to fetch player score failed: ",
                "Failed to fetch player score and post default score after maximum retries."};
    }
    // Reached only by a value outside the enumeration; the pointers are then null.
    return {};
}

// Starts the operation and hands back its task without awaiting it, so that the caller can time it
// and catch its error. The wait of 1000 is in milliseconds: the tests expect one second for each
// pause.
engine::Task<void> Begin(LeaderboardManager& boards, Operation op, int maxRetries) {
    switch (op) {
    case Operation::PostScore: return boards.PostScoreWithRetry(42, maxRetries, 1000);
    case Operation::PostDefault: return boards.PostDefaultScoreWithRetry(maxRetries, 1000);
    case Operation::EntryCheck: return boards.GetScoreAndPostDefaultIfNeededWithRetry(maxRetries, 1000);
    }
    return engine::CompletedTask();
}

// The pattern is chosen at run time, so fmt needs the runtime wrapper instead of its compile-time
// check. "Post score attempt {0} failed: " with 2 gives "Post score attempt 2 failed: ".
std::string Line(const char* pattern, int attempt) { return fmt::format(fmt::runtime(pattern), attempt); }

// Each case arms a number of faults and runs one operation with three attempts. With one counted
// failure, attempt 1 logs its failure, a second passes, and attempt 2 logs the success, so about
// 1.0 s is measured.
TEST_F(LeaderboardManagerTest, TheRetryPatternOverTheOperations) {
    struct Case {
        Operation op;
        FaultKind kind;
        int failures;    // 3: every attempt fails
        bool counted;    // false: the failure ends the operation and reaches the caller
        bool errorLine;  // "Error posting score: " before each failure line
    };
    // Which errors count depends on the operation: a failed request is retried by the score post,
    // but ends the default post and the entry check at once.
    const Case cases[] = {
        {Operation::PostScore, FaultKind::Failure, 3, true, true},
        {Operation::PostScore, FaultKind::RequestFailed, 3, true, false}, // any error counts
        {Operation::PostScore, FaultKind::RateLimited, 1, true, true},
        {Operation::PostDefault, FaultKind::Failure, 3, true, false},
        {Operation::PostDefault, FaultKind::Validation, 1, true, false},
        {Operation::PostDefault, FaultKind::RequestFailed, 1, false, false},
        {Operation::EntryCheck, FaultKind::RateLimited, 3, true, false},
        {Operation::EntryCheck, FaultKind::Failure, 1, true, false},
        {Operation::EntryCheck, FaultKind::RequestFailed, 1, false, false},
    };
    StartOnFriday();
    Await(Suite().Leaderboards().AddPlayerScore(Friday, 7)); // the entry check finds one
    for (const Case& c : cases) {
        const OperationLines lines = LinesOf(c.op);
        SCOPED_TRACE(std::string(lines.failure) + " " + std::string(services::ToString(c.kind)) + " x" +
                     std::to_string(c.failures));
        log.Clear();
        // Faults are cleared before new ones are armed, so that a case meets only its own.
        Suite().Faults().Clear();
        Suite().Faults().FailNext(lines.fault, c.kind, c.failures);
        const double start = Now();
        engine::Task<void> task = Begin(*Boards(), c.op, 3);
        std::exception_ptr failure = FailureOf(task);
        const double seconds = Now() - start;

        if (!c.counted) {
            EXPECT_NE(failure, nullptr) << "the caller sees the error";
            EXPECT_EQ(log.Count(Line(lines.failure, 1)), 0);
            EXPECT_FALSE(log.Contains(lines.final));
            // Less than one pause of a second, so the operation ended without waiting for another
            // attempt.
            EXPECT_LT(seconds, 0.5);
            continue;
        }
        EXPECT_EQ(failure, nullptr) << "a counted failure never reaches the caller";
        const int failed = c.failures < 3 ? c.failures : 3;
        for (int attempt = 1; attempt <= 3; ++attempt) {
            EXPECT_EQ(log.Count(Line(lines.failure, attempt)), attempt <= failed ? 1 : 0)
                << attempt;
        }
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, Line(lines.failure, 1)));
        EXPECT_EQ(log.Count("Error posting score: "), c.errorLine ? failed : 0);
        if (c.failures >= 3) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, lines.final));
            // The first 20 characters end before the attempt number, for instance "Score posted
            // success", so a success on any attempt would be found.
            EXPECT_FALSE(log.Contains(Line(lines.success, 1).substr(0, 20)));
            EXPECT_NEAR(seconds, 2.0, 0.2) << "two fixed waits, none after the last attempt";
        } else {
            // The attempt after the last failure is the one that succeeds: one failure means
            // success on attempt 2.
            EXPECT_TRUE(log.Contains(engine::LogLevel::Info, Line(lines.success, c.failures + 1)));
            EXPECT_FALSE(log.Contains(lines.final));
            EXPECT_NEAR(seconds, 1.0 * c.failures, 0.2);
        }
        EXPECT_FALSE(log.Contains("posting default score")) << "the entry was there all along";
    }
    // The third case stores 42 over the 7 posted at the start. The default posts that succeed in
    // later cases leave it in place.
    EXPECT_EQ(ScoreOn(Friday), 42) << "the successful post kept the higher score";
}

// With 0 or -1 retries no service call is tried, so there is no failure line and no entry
// afterwards. The score post still logs its final line once for each of the two calls; the other
// operations end silently.
TEST_F(LeaderboardManagerTest, NoRetriesMakesNoAttempt) {
    StartOnFriday();
    for (Operation op : {Operation::PostScore, Operation::PostDefault, Operation::EntryCheck}) {
        const OperationLines lines = LinesOf(op);
        log.Clear();
        for (int retries : {0, -1}) Await(Begin(*Boards(), op, retries));
        EXPECT_EQ(log.Count(lines.final), op == Operation::PostScore ? 2 : 0) << lines.final;
        EXPECT_FALSE(log.Contains(Line(lines.failure, 1))) << lines.failure;
    }
    EXPECT_EQ(ScoreOn(Friday), std::nullopt);
}

TEST_F(LeaderboardManagerTest, APostBeforeTheDayIsKnownWaitsAndLandsOnTheWeekdayBoard) {
    SetServerTime("2025-01-31T10:00:00Z");
    // Two failed fetches of the date keep the day unknown long enough for both operations to begin
    // without a board.
    FailServerTime(2);
    StartGame();
    ASSERT_EQ(Boards()->LeaderboardId(), LeaderboardManager::DefaultLeaderboardId);
    engine::Task<void> post = Boards()->PostScoreWithRetry(42, 3, 1000);
    engine::Task<void> entry = Boards()->GetScoreAndPostDefaultIfNeededWithRetry(3, 1000);
    Frames(60);
    EXPECT_FALSE(post.IsCompleted()) << "the day is not known yet";
    EXPECT_FALSE(log.Contains("Score posted"));
    Await(post);
    Await(entry);
    EXPECT_TRUE(days->IsGameOpenDateKnown());
    EXPECT_EQ(ScoreOn(Friday), 42) << "the default 0 never lowers the run's score";
    // A post that had not waited would have used the default board, which was the manager's
    // current one when the post began.
    EXPECT_EQ(ScoreOn(LeaderboardManager::DefaultLeaderboardId), std::nullopt);
}

// A missing entry is an answer, not a fault to try again: the first query logs its failure, and
// the default score is posted straight away in place of a second query.
TEST_F(LeaderboardManagerTest, APlayerWithoutAnEntryGetsOneDefaultPostWithNoWait) {
    StartOnFriday();
    const double start = Now();
    Await(Boards()->GetScoreAndPostDefaultIfNeededWithRetry(3, 1000));
    EXPECT_LT(Now() - start, 0.5) << "no wait before the default post";
    EXPECT_EQ(log.Count("Attempt 1 to fetch player score failed: "), 1);
    EXPECT_FALSE(log.Contains("Attempt 2 to fetch player score")) << "no further query";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Leaderboard entry not found, posting default score."));
    // The success line ends with the board's id, which shows where the default score went.
    EXPECT_EQ(log.Count(std::string("Default score posted successfully on attempt 1. ") + Friday), 1);
    EXPECT_EQ(ScoreOn(Friday), 0);
    std::optional<game::BoardReportValues> report = LeaderboardManager::ReadReportValues();
    ASSERT_TRUE(report && report->entry);
    EXPECT_EQ(report->id, Friday);
    EXPECT_EQ(report->entry->score, 0);
    // Ranks count from 0, so the only player on the board is in first place.
    EXPECT_EQ(report->entry->rank, 0);
}

TEST_F(LeaderboardManagerTest, AfterAReloadTheManagerWaitsForTheNewScenesTracker) {
    StartOnFriday();
    // The next scene's date never arrives: its posts wait, never taking the
    // earlier scene's known day or board.
    Suite().Faults().FailAlways("CloudCode.CallEndpoint", FaultKind::RequestFailed);
    SetServerTime("2025-02-01T10:00:00Z");
    engine->ReloadScene();
    // One frame lets the reloaded scene be built, after which days is expected to be its tracker.
    Frames(1);
    EXPECT_EQ(Boards()->CurrentDayManager(), days) << "the reloaded scene's tracker";
    engine::Task<void> post = Boards()->PostScoreWithRetry(42, 3, 1000);
    Frames(600);
    EXPECT_FALSE(post.IsCompleted());
    EXPECT_EQ(ScoreOn(Friday), std::nullopt);

    Suite().Faults().Clear();
    // The post was begun in the scene before this one. It completes once a loaded scene knows its
    // day, and uses that scene's board: the clock now reads 2025-02-01, a Saturday.
    engine->ReloadScene();
    Await(post);
    EXPECT_EQ(Boards()->CurrentDayManager(), days);
    EXPECT_EQ(ScoreOn(Saturday), 42) << "the board of the scene's own map";
    EXPECT_EQ(ScoreOn(Friday), std::nullopt);
}

// The two runs post different scores, 30 and 20, so each board shows which run reached it. The
// warp moves only the first one to the next day's board.
TEST_F(LeaderboardManagerTest, AWarpRunPostsToTomorrowsBoardUntilTheNextLoad) {
    StartOnFriday();
    ASSERT_TRUE(days->ActivateWarpItem());
    Await(Boards()->PostScoreWithRetry(30, 3, 1000));
    EXPECT_EQ(ScoreOn(Saturday), 30);
    engine->ReloadScene();
    ASSERT_TRUE(RunUntil([&] { return days && days->IsGameOpenDateKnown(); }));
    Await(Boards()->PostScoreWithRetry(20, 3, 1000));
    EXPECT_EQ(ScoreOn(Friday), 20) << "today's board again after the reload";
}

TEST_F(LeaderboardManagerTest, ARetriedPostKeepsThePlayerItStartedFor) {
    StartOnFriday();
    const std::string first = PlayerId();
    // One fault is enough: the pause of a second after the failed attempt is the time in which the
    // player is changed.
    Suite().Faults().FailNext("Leaderboards.AddPlayerScore", FaultKind::Failure);
    engine::Task<void> post = Boards()->PostScoreWithRetry(42, 3, 1000);
    ASSERT_TRUE(RunUntil([&] { return log.Contains("Post score attempt 1 failed: "); }));

    Suite().Authentication().SignOut(true); // the device moves on to another player
    Await(Suite().Authentication().SignInAnonymously());
    ASSERT_NE(PlayerId(), first);
    ASSERT_FALSE(post.IsCompleted()) << "the switch must happen during the wait";
    // The abandoned post ends normally with a warning, so awaiting it does not throw.
    Await(post);

    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "another player is signed in"));
    EXPECT_FALSE(log.Contains("Score posted successfully"));
    EXPECT_EQ(ScoreOn(Friday), std::nullopt) << "the first player's score never lands on the second";
}

// Here the player changes during the wait for the day, before any attempt is made. The post must
// therefore remember its player from the moment it was called.
TEST_F(LeaderboardManagerTest, APostWaitingForTheDayKeepsThePlayerItWasMadeFor) {
    SetServerTime("2025-01-31T10:00:00Z");
    FailServerTime(2);
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return GateOpen(); }));
    const std::string first = PlayerId();
    engine::Task<void> post = Boards()->PostScoreWithRetry(42, 3, 1000);
    // One frame lets the post get under way; the check after it confirms that the day is still
    // unknown when the player changes.
    Frames(1);
    ASSERT_FALSE(days->IsGameOpenDateKnown());

    Suite().Authentication().SignOut(true);
    Await(Suite().Authentication().SignInAnonymously());
    ASSERT_NE(PlayerId(), first);
    Await(post);

    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "another player is signed in"));
    EXPECT_EQ(ScoreOn(Friday), std::nullopt);
}

} // namespace
