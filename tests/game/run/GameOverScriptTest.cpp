// The death screen's results: what one run saves, posts and uploads, by the
// kind of run; the score label; the revives; and bookings that outlive a
// restart.

#include "DeathScreenFixture.hpp"

#include "game/player/PlayerMovement.hpp"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using deathtest::DeathScreenFixture;
using namespace std::chrono_literals;

// The day the tests pin the server clock to, written month first as the saved date keys have it.
// It is a Wednesday, so its scores belong on the Wednesday board and those of kTomorrow on the
// Thursday board.
constexpr const char* kToday = "03/10/2027";
constexpr const char* kTomorrow = "03/11/2027";

// What disturbs the run. The moment matters: the warp and the failing date fetches are set before
// the run starts, midnight passes during it, and the loads begin to fail just before the death.
enum class During { Nothing, CrossMidnight, LoadsFail, StartFetchRetries, StartFetchGivesUp, TomorrowsMap };

// One row of the table: what the cloud holds before the run, the score and the disturbance, then
// what the booking must decide and leave behind. Keys left out of saved are not checked.
struct RunCase {
    const char* name;
    std::map<std::string, std::string> stored;
    int score;
    During during;
    const char* branch;
    /// The keys as stored after the death (none: absent).
    std::map<std::string, std::optional<std::string>> saved;
    // None means that the run posts nothing and that its board has no entry for the player.
    std::optional<int> posted;
    // "today" or "tomorrow" for the map whose ghost is uploaded, "" for no upload.
    const char* ghost;
    bool looks;
};

// GoogleTest finds this by argument type and prints the case's name in failures instead of its raw
// bytes.
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

// The usual starting point: a score of 12 beats the day's 5 but not the overall 20, and brings the
// total from 100 to 112.
const std::map<std::string, std::string> kReturning = {
    {"DailyHighScore", "5"}, {"DailyHighScoreDate", kToday}, {"OverallHighScore", "20"}, {"totalCollectedScore", "100"}};

// Takes the base map by value, so kReturning stays as it is. A change replaces an existing key or
// adds a new one.
std::map<std::string, std::string> With(std::map<std::string, std::string> keys,
                                        const std::map<std::string, std::string>& changes) {
    for (const auto& [key, value] : changes) keys[key] = value;
    return keys;
}

// The total grows by the score whichever branch is taken, while the day's best needs a strictly
// higher score: 12 against a stored 12 is no best. A best from an earlier day does not count, so 3
// replaces 90. The overall best moves on its own comparison, even in the run across midnight,
// where 12 beats 10 although the day's best stays 5 and nothing is posted. A first run of 0 is
// saved and posted, but leaves no overall best, ghost or looks.
const RunCase kRuns[] = {
    {"FirstRunScoresZero", {}, 0, During::Nothing, "firstZero",
     {{"DailyHighScore", "0"}, {"DailyHighScoreDate", kToday}, {"OverallHighScore", std::nullopt},
      {"totalCollectedScore", "0"}},
     0, "", false},
    {"ANewBestOfTheDay", kReturning, 12, During::Nothing, "newBest",
     {{"DailyHighScore", "12"}, {"DailyHighScoreDate", kToday}, {"OverallHighScore", "20"},
      {"totalCollectedScore", "112"}},
     12, "today", true},
    {"ABestOfAnEarlierDay", With(kReturning, {{"DailyHighScore", "90"}, {"DailyHighScoreDate", "03/09/2027"}}), 3,
     During::Nothing, "newBest",
     {{"DailyHighScore", "3"}, {"DailyHighScoreDate", kToday}, {"totalCollectedScore", "103"}}, 3, "today", true},
    {"ALowerScore", With(kReturning, {{"DailyHighScore", "30"}}), 12, During::Nothing, "noBest",
     {{"DailyHighScore", "30"}, {"OverallHighScore", "20"}, {"totalCollectedScore", "112"}}, std::nullopt, "", true},
    {"AScoreEqualToTheBest", With(kReturning, {{"DailyHighScore", "12"}}), 12, During::Nothing, "noBest",
     {{"DailyHighScore", "12"}}, std::nullopt, "", true},
    {"ARunAcrossMidnight", With(kReturning, {{"OverallHighScore", "10"}}), 12, During::CrossMidnight, "dayChanged",
     {{"DailyHighScore", "5"}, {"DailyHighScoreDate", kToday}, {"OverallHighScore", "12"},
      {"totalCollectedScore", "112"}},
     std::nullopt, "", false},
    // The stored best cannot be read for a while: the booking waits and reads it again.
    {"AFailedBestLoad", With(kReturning, {{"DailyHighScore", "30"}, {"OverallHighScore", "40"}}), 35,
     During::LoadsFail, "newBest",
     {{"DailyHighScore", "35"}, {"OverallHighScore", "40"}, {"totalCollectedScore", "135"}}, 35, "today", true},
    {"AStartDateFetchThatRetries", kReturning, 12, During::StartFetchRetries, "newBest",
     {{"DailyHighScore", "12"}, {"DailyHighScoreDate", kToday}}, 12, "today", true},
    // The server away at the run's start: its day is the one the last server time and the time since tell.
    {"AStartDateFetchThatGivesUp", kReturning, 12, During::StartFetchGivesUp, "newBest",
     {{"DailyHighScore", "12"}, {"DailyHighScoreDate", kToday}, {"totalCollectedScore", "112"}}, 12, "today", true},
    {"TomorrowsMap", kReturning, 7, During::TomorrowsMap, "tomorrow",
     {{"TomorrowHighScore", "7"}, {"TomorrowHighScoreDate", kTomorrow}, {"DailyHighScore", "5"},
      {"totalCollectedScore", "107"}},
     7, "tomorrow", true},
};

class RunResultsTest : public DeathScreenFixture, public ::testing::WithParamInterface<RunCase> {};

TEST_P(RunResultsTest, BooksWhatTheRunEarned) {
    const RunCase& c = GetParam();
    // One minute before midnight, so that CrossMidnight is a small step of the clock and the other
    // cases still end on the same day.
    SetServerTime("2027-03-10T23:59:00Z");
    StartPlayer(c.stored, 10);
    if (c.during == During::TomorrowsMap) {
        // The item has to be active before the run starts, so that the run is played and booked on
        // tomorrow's map.
        ASSERT_TRUE(days->ActivateWarpItem());
    }
    if (c.during == During::StartFetchRetries || c.during == During::StartFetchGivesUp) {
        // After one failure the retry still gets the date; three failures use up the attempts.
        FailServerTime(c.during == During::StartFetchRetries ? 1 : 3);
    }
    StartRun(c.score);
    // These feed the checks at the end: 10 stored coins plus 3 make 13, and two jumps are saved as
    // "2".
    hub->GetWallet().AddCoins(3);
    hub->GetJumpCount().IncreaseJumpsAmount();
    hub->GetJumpCount().IncreaseJumpsAmount();
    if (c.during == During::CrossMidnight) {
        // The start date must be in before the clock moves. Fetched after midnight it would be the
        // 11th, the same as the end date, and no change of day would be seen.
        ASSERT_TRUE(RunUntil([&] { return !days->dateWhenRunStarted.empty(); }));
        SetServerTime("2027-03-11T00:00:05Z");
    }
    if (c.during == During::StartFetchGivesUp) {
        // The fetch must have given up before the death, or the case would test a fetch still in
        // progress.
        ASSERT_TRUE(RunUntil([&] { return days->IsRunStartSettled(); }));
    }
    // Turned on only now, because StartPlayer itself needs working loads.
    if (c.during == During::LoadsFail) Suite().Faults().FailAlways("CloudSave.Load", services::FaultKind::Failure);

    Die();
    if (c.during == During::LoadsFail) {
        // Long enough for loads to be tried and to fail. The branch must still be empty, since
        // treating an unreadable best as no best would let a lower score replace it.
        Frames(240);
        EXPECT_EQ(outcome->branch, "") << "nothing is decided on a best that could not be read";
        Suite().Faults().Clear();
    }
    // Faults are cleared only after this wait, so the whole booking runs under the case's
    // conditions.
    ASSERT_TRUE(WaitUntilBooked()) << ::testing::PrintToString(log.Messages());
    Suite().Faults().Clear();
    Frames(30); // the looks are saved beside the booking

    ASSERT_TRUE(outcome && outcome->finished);
    EXPECT_EQ(outcome->branch, c.branch);
    EXPECT_EQ(outcome->posted, c.posted);
    // The board follows the weekday of the map, not of the clock: the warped run ends on Wednesday
    // but belongs on Thursday's board.
    const char* board = c.during == During::TomorrowsMap ? "thursday_leaderboard_buckets" : "wednesday_leaderboard_buckets";
    EXPECT_EQ(BoardScore(board), c.posted ? std::optional<double>(*c.posted) : std::nullopt) << board;
    EXPECT_EQ(outcome->ghostUpload, c.ghost);
    // The record itself, public under the key of its map, with that map's date.
    const std::string ghost = c.ghost;
    const std::optional<std::string> today = Public("lastPlaythrough"), tomorrow = Public("tomorrowGhostData");
    // Both keys are checked in each case, so a ghost stored under the other map's key fails as
    // well as a missing one.
    EXPECT_EQ(today.has_value(), ghost == "today");
    EXPECT_EQ(tomorrow.has_value(), ghost == "tomorrow");
    if (today) {
        EXPECT_NE(today->find(std::string("\"mapDate\":\"") + kToday + "\""), std::string::npos) << *today;
    }
    if (tomorrow) {
        EXPECT_NE(tomorrow->find(std::string("\"mapDate\":\"") + kTomorrow + "\""), std::string::npos) << *tomorrow;
    }
    EXPECT_EQ(outcome->looksSaved, c.looks);
    // An expected nullopt demands that the key is absent, as for OverallHighScore after a first
    // run of 0.
    for (const auto& [key, value] : c.saved) EXPECT_EQ(Stored(key), value) << key;
    EXPECT_EQ(Public("PlayerSkinOnDeath"), c.looks ? std::optional<std::string>("frog_green_0") : std::nullopt);
    EXPECT_EQ(Public("PlayerCostumeOnDeath"), c.looks ? std::optional<std::string>("costume_crown_0") : std::nullopt);

    // The tail, whatever the branch.
    EXPECT_EQ(HeldCoins(), 13);
    EXPECT_EQ(Stored("JumpsTaken"), "2");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("DeathCounter", 0), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("runscompleted", 0), 1);
}

// The case names become part of the test names, so each must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Runs, RunResultsTest, ::testing::ValuesIn(kRuns),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameOverScoreText, ShowsAtLeastFourDigits) {
    // Zeros fill up to four digits, so 42 becomes 0042, while 1234 already has four and stays as
    // it is.
    const std::pair<int, const char*> cases[] = {
        {0, "Score: 0000"}, {7, "Score: 0007"}, {42, "Score: 0042"}, {999, "Score: 0999"}, {1234, "Score: 1234"}};
    for (const auto& [score, text] : cases) EXPECT_EQ(game::GameOverScript::ScoreText(score), text) << score;
}

class DeathScreenTest : public DeathScreenFixture {};

TEST_F(DeathScreenTest, TheScreenShowsTheScoreAndTheRunsBoardDate) {
    SetServerTime("2027-03-10T10:00:00Z");
    StartPlayer(kReturning);
    StartRun(7);
    Die();
    EXPECT_EQ(gameOver->playerScore->text, "Score: 0007");
    // Checked right after the death, before a frame has run: the label must be cleared to "", not
    // left at the fixture's dash.
    EXPECT_EQ(gameOver->playerDailyBest->text, "") << "no best is shown before it is loaded";
    ASSERT_TRUE(WaitUntilBooked());
    EXPECT_EQ(gameOver->currentLeaderboardDate->text, kToday);
    EXPECT_EQ(gameOver->playerDailyBest->text, "Best today: 0007") << "the run beat the stored 5";
    EXPECT_TRUE(log.Contains("Runs completed: 1"));
    EXPECT_TRUE(log.Contains("New daily score 7 is higher than saved daily score 5. Saving the new daily score."));
    // The two bests are judged apart: 7 beats the day's 5 and is saved, but not the overall 20.
    EXPECT_TRUE(log.Contains("Current overall score 7 is not higher than the saved score 20. No save necessary."));
    EXPECT_TRUE(log.Contains("Loaded overall high score from cloud: 20"));
    EXPECT_TRUE(log.Contains("Player Deaths: 1"));
}

TEST_F(DeathScreenTest, ARunBelowTheDaysBestShowsTheStoredBestBesideItsScore) {
    SetServerTime("2027-03-10T10:00:00Z");
    StartPlayer(kReturning);
    StartRun(3);
    Die();
    ASSERT_TRUE(WaitUntilBooked());
    EXPECT_EQ(gameOver->playerScore->text, "Score: 0003");
    // 3 is below the stored 5, so the label keeps the stored best and does not repeat the run's
    // score.
    EXPECT_EQ(gameOver->playerDailyBest->text, "Best today: 0005");
}

TEST_F(DeathScreenTest, ThePublicLooksAreTheFrogsIdleSpritesNotItsFall) {
    SetServerTime("2027-03-10T10:00:00Z");
    StartPlayer(kReturning);
    auto named = [](const std::string& name) {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->name = name;
        return sprite;
    };
    struct Case {
        const char* costumeIdle; // "": no costume worn
        std::optional<std::string> savedCostume;
    };
    // The second pass also shows that a death without a costume overwrites the crown saved by the
    // first. It stores "", which is not the same as an absent key.
    for (const Case& c : {Case{"costume_crown_0", "costume_crown_0"}, Case{"", ""}}) {
        auto* frog = engine::GameObject::Create("Frog")->AddComponent<game::PlayerMovement>();
        frog->pIdle = named("frog_blue_0");
        frog->cIdle = *c.costumeIdle ? named(c.costumeIdle) : nullptr;
        // At the moment of death the frog still shows its fall.
        gameOver->skin->SetSprite(named("frog_blue_2"));
        gameOver->costume->SetSprite(named("costume_crown_2"));
        StartRun(1);
        Die();
        ASSERT_TRUE(WaitUntilBooked());
        Frames(30);
        EXPECT_EQ(Public("PlayerSkinOnDeath"), "frog_blue_0") << c.costumeIdle;
        EXPECT_EQ(Public("PlayerCostumeOnDeath"), c.savedCostume) << c.costumeIdle;
        // Nothing here ties the frog to the death screen by hand, so the old one has to go before
        // the next pass creates another; otherwise it would be open whose sprites are saved.
        engine::Destroy(frog->gameObject());
        Frames(1);
    }
}

TEST_F(DeathScreenTest, TheCoinReviveNeedsFiftyCoins) {
    SetServerTime("2027-03-10T10:00:00Z");
    // One coin short of the price, to test the limit from both sides.
    StartPlayer({}, 49);
    StartRun(4);
    Die();
    gameOver->ReviveButtonHandlerCoins();
    EXPECT_TRUE(log.Contains("Not enough coins to revive!"));
    // A refused revive must change nothing: the flag, the button and the coins stay as they were,
    // so the player can try again.
    EXPECT_FALSE(gameOver->isRevivedBeforeWithCoins);
    EXPECT_TRUE(gameOver->reviveButtonCoin->activeSelf());
    EXPECT_EQ(hub->GetWallet().Coins(), 49);

    // Exactly 50 is enough, and the revive takes all of it, leaving 0.
    hub->GetWallet().AddCoins(1);
    gameOver->ReviveButtonHandlerCoins();
    EXPECT_TRUE(gameOver->isRevivedBeforeWithCoins);
    EXPECT_FALSE(gameOver->reviveButtonCoin->activeSelf());
    EXPECT_FALSE(gameOver->gameoverScreen->activeSelf());
    EXPECT_EQ(hub->GetWallet().Coins(), 0);
    ASSERT_TRUE(WaitUntilBooked());
    // The wallet showed 0 at once; this checks that the price also reached the backend.
    EXPECT_EQ(HeldCoins(), 0);
}

TEST_F(DeathScreenTest, EachReviveIsOfferedOncePerRun) {
    SetServerTime("2027-03-10T10:00:00Z");
    // Enough coins for one revive at 50, so the coin button is hidden later because it was used.
    StartPlayer({}, 60);
    StartRun(4);
    Die();
    EXPECT_TRUE(gameOver->reviveButtonCoin->activeSelf());
    EXPECT_TRUE(gameOver->reviveButtonAd->activeSelf());
    EXPECT_FALSE(gameOver->replaceAdItemButton->activeSelf());
    gameOver->ReviveWithAd();
    EXPECT_FALSE(gameOver->gameoverScreen->activeSelf());

    // The revive closed the screen, so it is opened again by hand before the next death.
    gameOver->gameoverScreen->SetActive(true);
    Die();
    // Each revive is spent separately: after the ad only the ad button is gone, and after the
    // coins both are.
    EXPECT_TRUE(gameOver->reviveButtonCoin->activeSelf());
    EXPECT_FALSE(gameOver->reviveButtonAd->activeSelf());
    gameOver->ReviveButtonHandlerCoins();

    gameOver->gameoverScreen->SetActive(true);
    Die();
    EXPECT_FALSE(gameOver->reviveButtonCoin->activeSelf());
    EXPECT_FALSE(gameOver->reviveButtonAd->activeSelf());
    EXPECT_FALSE(gameOver->replaceAdItemButton->activeSelf());
    ASSERT_TRUE(WaitUntilBooked());
    // Every death counts on the device, also those followed by a revive.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("DeathCounter", 0), 3);
}

TEST_F(DeathScreenTest, ALaterDeathOfTheSameRunHasTheLastWord) {
    SetServerTime("2027-03-10T10:00:00Z");
    StartPlayer(kReturning);
    // Slow saves: the first death's booking is still running at the second death.
    Suite().Faults().SetLatency("CloudSave.*", 300ms);
    StartRun(8);
    Die();
    // Kept because the second Die replaces outcome while this booking is still running.
    auto first = outcome;
    Frames(5);
    gameOver->ReviveWithAd();
    // A revived run goes on counting, so 15 is the score of the whole run and already includes the
    // 8.
    session->CurrentScore = 15;
    Die();
    ASSERT_TRUE(WaitUntilBooked());
    Suite().Faults().Clear();
    EXPECT_EQ(first->branch, "newBest");
    EXPECT_EQ(outcome->branch, "newBest");
    EXPECT_EQ(outcome->posted, 15);
    EXPECT_EQ(Stored("DailyHighScore"), "15");
    // 100 + 15. Adding each death's score on its own would give 123.
    EXPECT_EQ(Stored("totalCollectedScore"), "115") << "the profile's total plus the final score";
}

TEST_F(DeathScreenTest, EachDeathOfARevivedRunChecksTheDayWithItsOwnEndDate) {
    SetServerTime("2027-03-10T10:00:00Z");
    StartPlayer(kReturning);
    Suite().Faults().SetLatency("CloudSave.*", 200ms);
    StartRun(8);
    Die();
    // Both outcomes are needed at the end, as the point is that the second death does not disturb
    // the first one's decision.
    auto first = outcome;
    Frames(5); // the first death's end date has arrived
    gameOver->ReviveWithAd();
    // The second death's end date is slow: the tracker's field stays empty while
    // the first booking makes its day check.
    Suite().Faults().SetLatency("CloudCode.*", 3000ms);
    session->CurrentScore = 15;
    Die();
    // A longer limit than usual, because the second end date alone takes three seconds.
    ASSERT_TRUE(WaitUntilBooked(1800));
    Suite().Faults().Clear();
    // The first booking must judge the day by the date it was given at its own death. Read from
    // the tracker's field at this point, the date would be empty.
    EXPECT_EQ(first->branch, "newBest");
    EXPECT_EQ(outcome->branch, "newBest");
    EXPECT_EQ(Stored("DailyHighScore"), "15");
}

TEST_F(DeathScreenTest, ARestartDuringTheBookingStillBooksTheRun) {
    SetServerTime("2027-03-10T10:00:00Z");
    StartPlayer(kReturning, 10);
    StartRun(12);
    hub->GetWallet().AddCoins(5);
    // The first post fails, so the post is waiting to retry when the scene goes.
    Suite().Faults().FailNext("Leaderboards.AddPlayerScore", services::FaultKind::Failure, 1);
    Die();
    // Waiting for this message places the reload between the failed attempt and its retry.
    ASSERT_TRUE(RunUntil([this] { return log.Contains("Post score attempt 1 failed"); }))
        << ::testing::PrintToString(log.Messages());
    engine->LoadScene("Main"); // what the end of the lily-pad transition does
    Frames(1);
    // Makes sure the test means something: were the booking finished already, the reload would not
    // have interrupted it.
    EXPECT_FALSE(game::RunBookkeeper::IsIdle());
    ASSERT_TRUE(WaitUntilBooked(1800)) << ::testing::PrintToString(log.Messages());
    Suite().Faults().Clear();
    EXPECT_EQ(outcome->branch, "newBest");
    EXPECT_EQ(Stored("DailyHighScore"), "12");
    // Waited for separately, so the check on the board does not depend on the retry being over
    // when the bookkeeper turns idle.
    ASSERT_TRUE(RunUntil([this] { return log.Contains("Score posted successfully on attempt 2"); }));
    EXPECT_EQ(BoardScore("wednesday_leaderboard_buckets"), 12.0);
    EXPECT_EQ(HeldCoins(), 15);
    // The reload must not book the same death a second time.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("DeathCounter", 0), 1);

    // The new scene's profile read the stored values only after the bookings.
    ASSERT_TRUE(RunUntil([this] { return hub && hub->GetWallet().BalancesLoaded() && hub->IsInitialized(); }));
    // 10 stored plus 5 earned, and 100 + 12 for the experience below. Had the new profile loaded
    // before the bookings were through, it would show 10 and 100.
    EXPECT_EQ(hub->GetWallet().Coins(), 15);
    EXPECT_EQ(hub->GetPlayerExperience().TotalCollectedScore(), 112);
}


// A restart reloads the scene onto today's map, and across the server's
// midnight onto the next day's: a post still waiting when that happens must
// land on the board of the map the run was played on.
struct RestartCase {
    const char* name;
    // With the item the run is played on tomorrow's map, and the reload returns to today's.
    bool warp;
    // Moves the server clock past midnight before the reload, so the new scene has the next day's
    // map.
    bool acrossMidnight;
    // The board that must get the score; otherBoard is the one of the map shown after the reload,
    // and it must stay without an entry.
    const char* runsBoard;
    const char* otherBoard;
};

void PrintTo(const RestartCase& c, std::ostream* os) { *os << c.name; }

class RestartBeforeThePostTest : public DeathScreenFixture, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(RestartBeforeThePostTest, ThePostGoesToTheBoardOfTheRunsMap) {
    const RestartCase& c = GetParam();
    SetServerTime("2027-03-10T23:59:00Z");
    StartPlayer(kReturning);
    if (c.warp) {
        ASSERT_TRUE(days->ActivateWarpItem());
    }
    StartRun(9);
    // The run's start must be settled on the 10th before the clock may move.
    ASSERT_TRUE(RunUntil([&] { return days->IsRunStartSettled(); }));
    // Slow saves keep the booking short of its post while the scene goes.
    Suite().Faults().SetLatency("CloudSave.*", 300ms);
    Die();
    // The end date is also needed before midnight. If it came later, the run would count as
    // crossing the day and would not be posted at all.
    ASSERT_TRUE(RunUntil([&] { return !days->dateWhenRunCompleted.empty(); }));
    // A post made before the reload would reach the right board in any case and prove nothing.
    ASSERT_FALSE(outcome->posted.has_value()) << "the post was made before the restart";
    if (c.acrossMidnight) SetServerTime("2027-03-11T00:00:05Z");
    engine->LoadScene("Main");
    ASSERT_TRUE(WaitUntilBooked(1800)) << ::testing::PrintToString(log.Messages());
    Suite().Faults().Clear();
    ASSERT_EQ(outcome->posted, 9) << outcome->branch;
    ASSERT_TRUE(RunUntil([this] { return log.Contains("Score posted successfully on attempt 1"); }))
        << ::testing::PrintToString(log.Messages());
    // Both boards are read, since a score sent to the wrong one or to both would otherwise go
    // unnoticed.
    EXPECT_EQ(BoardScore(c.runsBoard), 9.0);
    EXPECT_EQ(BoardScore(c.otherBoard), std::nullopt);
}

// The two rows are mirror images: the reload leaves Thursday's map for Wednesday's in the first
// and Wednesday's for Thursday's in the second. A post that took its board from the loaded scene
// would fail both.
const RestartCase kRestarts[] = {
    {"OnTomorrowsMap", true, false, "thursday_leaderboard_buckets", "wednesday_leaderboard_buckets"},
    {"AcrossMidnight", false, true, "wednesday_leaderboard_buckets", "thursday_leaderboard_buckets"},
};

INSTANTIATE_TEST_SUITE_P(Restarts, RestartBeforeThePostTest, ::testing::ValuesIn(kRestarts),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
