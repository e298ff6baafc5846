// What a run earned reaches the backend whatever happens after the death:
// failed requests, a server away when the run ends (the death screen says so
// in one line until it is back), a quit soon after the death, a restart before
// the post. And a run that ends past midnight while the server is away counts
// for no day.

#include "DeathScreenFixture.hpp"
#include "support/TempFolder.hpp"

#include "game/profile/BookingQueue.hpp"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using deathtest::DeathScreenFixture;
using namespace std::chrono_literals;

constexpr const char* kToday = "03/10/2027";
const std::map<std::string, std::string> kReturning = {
    {"DailyHighScore", "5"}, {"DailyHighScoreDate", kToday}, {"OverallHighScore", "20"}, {"totalCollectedScore", "100"}};

class RunBookingsTest : public DeathScreenFixture {
protected:
    ~RunBookingsTest() override { game::BookingQueue::KeepIn(std::nullopt); }

    /// A run that scores `score`, takes 3 coins and 2 jumps.
    void PlayRun(int score) {
        StartRun(score);
        hub->GetWallet().AddCoins(3);
        hub->GetJumpCount().IncreaseJumpsAmount();
        hub->GetJumpCount().IncreaseJumpsAmount();
        ASSERT_TRUE(RunUntil([this] { return days->IsRunStartSettled(); }));
    }
    /// The server away from now for `frames` frames.
    void ServerAway(int frames) {
        const std::int64_t now = engine->time().frameCount;
        Suite().Faults().DownDuring("*", now, now + frames);
    }
    bool Through(int frames = 2400) {
        return RunUntil([] { return game::RunBookkeeper::IsIdle(); }, frames);
    }
    void ExpectTheRunBooked(int score, std::int64_t coins) {
        EXPECT_EQ(Stored("DailyHighScore"), std::to_string(score));
        EXPECT_EQ(Stored("DailyHighScoreDate"), kToday);
        EXPECT_EQ(Stored("totalCollectedScore"), std::to_string(100 + score));
        EXPECT_EQ(BoardScore("wednesday_leaderboard_buckets"), double(score));
        EXPECT_TRUE(Public("lastPlaythrough").has_value());
        EXPECT_EQ(HeldCoins(), coins);
        EXPECT_EQ(Stored("JumpsTaken"), "2");
    }
};

TEST_F(RunBookingsTest, FailedRequestsAtTheEndOfARunLoseNothing) {
    SetServerTime("2027-03-10T10:00:00Z");
    StartPlayer(kReturning, 10);
    PlayRun(12);
    // One failed experience save and two failed coin saves, as seen in forty-one runs.
    Suite().Faults().FailNext("CloudSave.Save", services::FaultKind::RequestFailed, 1);
    Suite().Faults().FailNext("Economy.SetBalance", services::FaultKind::RequestFailed, 2);
    Die();
    ASSERT_TRUE(Through());
    ExpectTheRunBooked(12, 13);
}

TEST_F(RunBookingsTest, AServerAwayWhenTheRunEndsGetsTheRunOnceItIsBackAndTheScreenSaysSo) {
    SetServerTime("2027-03-10T10:00:00Z");
    StartPlayer(kReturning, 10);
    engine::Text* line = Label("PendingBookings", gameOver->gameoverScreen.Get());
    gameOver->pendingBookingsText = line;
    PlayRun(12);
    ServerAway(900); // fifteen seconds, around the death
    Die();
    Frames(300);
    EXPECT_GT(game::BookingQueue::Instance()->Pending(), 0);
    EXPECT_TRUE(line->gameObject()->activeSelf());
    EXPECT_EQ(line->text, "Saved on this device; it will reach the server when it is back");
    EXPECT_EQ(game::GameOverScript::ReadReportValues().pendingLine,
              std::optional<std::string>("Saved on this device; it will reach the server when it is back"));
    // What the backend holds meanwhile (read beside the faults): the old best.
    EXPECT_EQ(Suite().HeldData({"DailyHighScore"})->at("DailyHighScore"), "5");

    log.Clear();
    ASSERT_TRUE(Through(2400));
    Frames(2);
    EXPECT_FALSE(line->gameObject()->activeSelf()) << "gone once the bookings are through";
    EXPECT_TRUE(log.Contains("Successfully fetched player score and name on attempt 1."))
        << "the rank shown once the server is back";
    EXPECT_EQ(game::BookingQueue::Instance()->Pending(), 0);
    ExpectTheRunBooked(12, 13);
    EXPECT_EQ(outcome->branch, "newBest");
}

TEST_F(RunBookingsTest, AQuitSoonAfterTheDeathOnABusyBoardStillBooksTheCoinsAndJumps) {
    TempFolder folder("run-quit");
    game::BookingQueue::KeepIn(folder / "bookings.json");
    SetServerTime("2027-03-10T10:00:00Z");
    StartPlayer(kReturning, 10);
    PlayRun(12);
    // The death screen's list takes ten seconds; the game is quit after a fifth of one.
    Suite().Faults().SetLatency("Leaderboards.GetPlayerRange", 10000ms);
    Die();
    Frames(12);
    engine.reset();
    Suite().Faults().Clear();

    StartEngineAgain(); // the next start of the game
    game::BookingQueue::Ensure();
    ASSERT_TRUE(RunUntil([] { return game::BookingQueue::IsIdle(); }, 2400));
    EXPECT_EQ(HeldCoins(), 13);
    EXPECT_EQ(Stored("JumpsTaken"), "2");
    EXPECT_EQ(Stored("totalCollectedScore"), "112");
    EXPECT_EQ(Stored("DailyHighScore"), "12");
    EXPECT_EQ(BoardScore("wednesday_leaderboard_buckets"), 12.0);
}

TEST_F(RunBookingsTest, ARestartBeforeThePostHasGoneStillUploadsTheNewBestsGhost) {
    SetServerTime("2027-03-10T10:00:00Z");
    StartPlayer(kReturning, 10);
    StartRun(12);
    Frames(60); // a second of samples
    Suite().Faults().SetLatency("Leaderboards.AddPlayerScore", 3000ms);
    Die();
    Frames(30);
    engine->LoadScene("Main"); // the restart
    Frames(1);
    ASSERT_TRUE(Through());
    const std::optional<std::string> ghost = Public("lastPlaythrough");
    ASSERT_TRUE(ghost.has_value());
    EXPECT_NE(ghost->find(std::string("\"mapDate\":\"") + kToday + "\""), std::string::npos);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "the recorder has gone"));
}

TEST_F(RunBookingsTest, ARunEndingPastMidnightWhileTheServerIsAwayCountsForNoDay) {
    SetServerTime("2027-03-10T23:59:30Z"); // the clock stands: the run's minute is counted on the device
    StartPlayer(kReturning, 10);
    PlayRun(12);
    Frames(60 * 60); // the run ends a minute later, past midnight
    ServerAway(600);
    Die();
    ASSERT_TRUE(Through(2400));
    EXPECT_EQ(outcome->branch, "dayChanged");
    EXPECT_EQ(Stored("DailyHighScore"), "5");
    EXPECT_EQ(BoardScore("wednesday_leaderboard_buckets"), std::nullopt);
    EXPECT_EQ(Stored("totalCollectedScore"), "112") << "the experience and the coins count all the same";
    EXPECT_EQ(HeldCoins(), 13);
}

} // namespace
