// The daily results at launch: rank rewards of the stored play dates, the
// carry of a tomorrow's-map score into the daily pair, and the days in a top
// three. Each launch is a new engine on the same backend, as a new process.

#include "../daily/DailyMapFixture.hpp"

#include "game/profile/BookingQueue.hpp"
#include "support/TempFolder.hpp"

#include "engine/render/Sprite.hpp"
#include "engine/ui/Image.hpp"
#include "engine/util/DeviceClock.hpp"
#include "game/profile/InventoryManager.hpp"
#include "game/ui/LoadingScreenManager.hpp"
#include "server/time/IsoTime.hpp"

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

// The Friday board serves 01/24, 01/31 and 02/07 alike, so the tests can tell one week's standings
// from another's under a single id.
constexpr const char* Thursday = "thursday_leaderboard_buckets";
constexpr const char* Friday = "friday_leaderboard_buckets";

// A test prepares the past with scores and stored keys, launches the game on a later date, and
// then reads the balances, the keys and the log. The backend and its player outlive a launch,
// whereas the engine and its scene do not, so hub and dailyPanel are set anew by each scene that
// is built.
class RankRewardsTest : public dailytest::DailyMapFixture {
protected:
    // The balances belong to the signed-in player, so signing in comes first. Starting from 0
    // makes a later balance equal to what was paid.
    RankRewardsTest() {
        RegisterRewardsScene();
        StartSignedIn();
        Await(Suite().Economy().SetBalance("COIN", 0));
        Await(Suite().Economy().SetBalance("RUBY", 0));
    }

    // The builder runs at every load of the scene, which keeps the fixture's pointers on the
    // newest one. A new engine does not know the scene, so it must be registered again after each
    // StartEngineAgain.
    void RegisterRewardsScene() {
        engine->RegisterScene("Rewards", [this](engine::Scene&) {
            BuildScene();
            BuildDailyMap();
            auto* loading = engine::GameObject::Create("LoadingScreen")->AddComponent<game::LoadingScreenManager>();
            loading->loadingScreen = engine::GameObject::Create("Overlay", loading->gameObject());
            engine::GameObject* hubObject = engine::GameObject::Create("InventoryManager");
            // The object stays inactive until the day tracker has been handed over, so the hub
            // does not start without it.
            hubObject->SetActive(false);
            hub = hubObject->AddComponent<game::InventoryManager>();
            hub->GetDailyBest().dayManager = days;
            hubObject->SetActive(true);
        });
    }
    // Gives the rewards the notice they fill. The panel starts hidden, so finding it active after
    // a launch means that a notice was shown.
    void DressRewards(game::RankRewards& rewards) override {
        dailyPanel = engine::GameObject::Create("DailyNotice");
        dailyPanel->SetActive(false);
        rewards.lastScoreUiPanelDaily = dailyPanel;
        rewards.lastScoreUiTextDaily = engine::GameObject::Create("Text", dailyPanel)->AddComponent<engine::Text>();
        rewards.dailyRewardImg = engine::GameObject::Create("Img", dailyPanel)->AddComponent<engine::Image>();
        rewards.dailyRewardAmountText = engine::GameObject::Create("Amount", dailyPanel)->AddComponent<engine::Text>();
        rewards.rubySprite = ruby;
        rewards.coinSprite = coin;
    }

    /// Posts for the signed-in player with the server clock at `iso`.
    void PostAt(const std::string& iso, const std::string& board, double score) {
        // The clock stays at this time, so an OtherPosts that follows reaches the board of the
        // same week.
        SetServerTime(iso);
        Await(Suite().Leaderboards().AddPlayerScore(board, score));
    }
    /// Another player's score on a board at the clock's time.
    void OtherPosts(const std::string& board, double score) {
        // A device of its own signs in as a separate player, which leaves the session of the
        // player under test alone.
        auto device = OtherDevice();
        Await(device->Initialize());
        Await(device->Authentication().SignInAnonymously());
        Await(device->Leaderboards().AddPlayerScore(board, score));
        others.push_back(std::move(device));
    }
    // Writes the profile as an earlier launch would have left it. Play dates are month/day/year
    // text, while Top3Days is a JSON list of ISO dates.
    void Keys(std::map<std::string, std::string> keys) { Await(Suite().CloudSave().Save(keys)); }

    /// A new process on `iso` (server and device clocks): the scene loaded and
    /// run until both stored dates have been dealt with.
    void LaunchOn(const std::string& iso) {
        // The order matters: the scene is registered on the new engine, the clocks are set before
        // anything loads, and the log is emptied last, because Settled must see only the lines of
        // this launch.
        StartEngineAgain();
        RegisterRewardsScene();
        SetServerTime(iso);
        const auto device = *server::IsoTime::Parse(iso);
        platform.SetDeviceClock([device] { return device; });
        log.Clear();
        engine->LoadScene("Rewards");
        // One frame builds the scene, so that hub is this launch's manager and not the one of the
        // engine before.
        Frames(1);
        ASSERT_TRUE(RunUntil([this] { return hub && hub->IsInitialized(); }, 1200));
        ASSERT_TRUE(RunUntil([this] { return Settled(); }, 1200)) << ::testing::PrintToString(log.Messages());
        Frames(30); // the promotion reads the pairs
        // The claims, the grants and the promotion are booked: until they have gone.
        RunUntil([] { return game::BookingQueue::IsIdle(); }, 1200);
    }
    /// The tomorrow pair's reward has ended one way or another.
    bool Settled() const {
        // The tomorrow pair's outcome is read from the log: skipped, refused or claimed. LaunchOn
        // takes it as the end of both pairs, which relies on the daily pair being finished by
        // then.
        for (const char* line : {"TomorrowHighScoreDate. Skipping", "TomorrowHighScoreDate (", "for TomorrowHighScoreDate",
                                 "Reward for TomorrowHighScoreDate"}) {
            if (log.Contains(line)) return true;
        }
        return false;
    }

    // A key that was never stored gives nothing, which is how the tests see that no claim was
    // written.
    std::optional<std::string> Stored(const std::string& key) {
        auto data = Await(Suite().CloudSave().Load({key}));
        auto it = data.find(key);
        if (it == data.end()) return std::nullopt;
        return it->second;
    }
    // Read from the server, not from the game's own copy. A missing currency throws, so it cannot
    // be mistaken for a balance of 0.
    std::int64_t Held(const std::string& currency) {
        for (const auto& b : Await(Suite().Economy().GetBalances())) {
            if (b.CurrencyId == currency) return b.Balance;
        }
        throw std::runtime_error("no balance of " + currency);
    }
    // Expects the values to exist, so it is for use after a launch.
    game::RewardsReportValues Report() const { return *game::RankRewards::ReadReportValues(); }

    // Both objects belong to the scene; after a reload the old addresses may only be compared, not
    // followed.
    game::InventoryManager* hub = nullptr;
    engine::GameObject* dailyPanel = nullptr;
    // Two separate sprites, so that comparing pointers tells a ruby reward from a coin one.
    std::shared_ptr<const engine::Sprite> ruby = std::make_shared<engine::Sprite>();
    std::shared_ptr<const engine::Sprite> coin = std::make_shared<engine::Sprite>();
    // Keeps the other players' devices alive until the test ends.
    std::vector<std::unique_ptr<services::InProcessServiceSuite>> others;
};

// With 50 against 20 the player is first, which is worth 200 rubies. The second launch on the same
// day finds the claim and leaves the balance, the notice and the report untouched.
TEST_F(RankRewardsTest, AFirstPlaceOfDayZeroIsPaidOnDayOneOnceAcrossLaunches) {
    PostAt("2025-01-31T10:00:00Z", Friday, 50); // a Friday
    OtherPosts(Friday, 20);
    Keys({{"DailyHighScore", "50"}, {"DailyHighScoreDate", "01/31/2025"}, {"Top3Days", "[]"}});

    LaunchOn("2025-02-01T09:00:00Z");
    EXPECT_EQ(Held("RUBY"), 200);
    // The claim holds the play date and not the day of payment, so it can be compared with the
    // stored date at a later launch.
    EXPECT_EQ(Stored("DailyRewardClaimed"), "01/31/2025");
    EXPECT_TRUE(dailyPanel->activeSelf());
    auto* rewards = game::RankRewards::Instance();
    EXPECT_EQ(rewards->lastScoreUiTextDaily->text, "You finished number 1 on the Friday leaderboard!");
    EXPECT_EQ(rewards->dailyRewardAmountText->text, "200");
    EXPECT_EQ(rewards->dailyRewardImg->sprite, ruby);
    ASSERT_EQ(Report().claimed.size(), 1u);
    EXPECT_EQ(Report().claimed[0].currency, "RUBY");
    EXPECT_EQ(Report().notice, "You finished number 1 on the Friday leaderboard!");

    LaunchOn("2025-02-01T15:00:00Z");
    EXPECT_EQ(Held("RUBY"), 200);
    EXPECT_TRUE(log.Contains("Reward for DailyHighScoreDate has already been claimed for date 01/31/2025."));
    EXPECT_FALSE(dailyPanel->activeSelf());
    EXPECT_TRUE(Report().claimed.empty());
}

// The two weeks give different places, so the amount tells which board was read: 60 against 90 is
// second and pays 125, while this week's 70 would be first and pay 200. Without an entry in the
// older week the answer must be 0, not 200.
TEST_F(RankRewardsTest, AStoredDateReadsTheBoardOfItsOwnWeek) {
    struct Case {
        const char* name;
        bool entryThatWeek; // second place on 01/24
        bool entryThisWeek; // first place on 01/31
        std::int64_t rubies;
    };
    const Case cases[] = {
        {"only this week's board holds the player", false, true, 0},
        {"that week's board holds the player", true, true, 125},
    };
    // The rival's 90 belongs to the older week, so the clock has to stand on 01/24 before it is
    // posted.
    SetServerTime("2025-01-24T10:00:00Z");
    OtherPosts(Friday, 90);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Suite().Authentication().SignOut(true); // a new player for each case
        Await(Suite().Authentication().SignInAnonymously());
        Await(Suite().Economy().SetBalance("RUBY", 0));
        if (c.entryThatWeek) PostAt("2025-01-24T11:00:00Z", Friday, 60);
        if (c.entryThisWeek) PostAt("2025-01-31T10:00:00Z", Friday, 70);
        Keys({{"DailyHighScoreDate", "01/24/2025"}, {"Top3Days", "[]"}});

        LaunchOn("2025-02-01T09:00:00Z");
        EXPECT_EQ(Held("RUBY"), c.rubies);

        if (!c.entryThatWeek) {
            EXPECT_TRUE(log.Contains("No leaderboard score found for DailyHighScoreDate (Friday leaderboard)."));
        }
    }
}

// The player was alone on the board and so first, yet nothing is paid once the board has been
// reset. No claim is written either, which is why the second launch meets the same date and skips
// it again.
TEST_F(RankRewardsTest, AThursdayPlayDateIsSkippedAtEveryLaunch) {
    PostAt("2025-01-30T10:00:00Z", Thursday, 50);
    Keys({{"DailyHighScoreDate", "01/30/2025"}, {"Top3Days", "[]"}});
    for (const char* day : {"2025-01-31T09:00:00Z", "2025-02-01T09:00:00Z"}) {
        LaunchOn(day);
        EXPECT_TRUE(log.Contains("Leaderboard for DailyHighScoreDate has been reset since play date 01/30/2025. "
                                 "Skipping reward."));
        EXPECT_EQ(Held("RUBY"), 0);
        EXPECT_EQ(Stored("DailyRewardClaimed"), std::nullopt);
    }
}

TEST_F(RankRewardsTest, AClaimThatCannotBeSavedAtFirstIsKeptAndPaidOnce) {
    PostAt("2025-01-31T10:00:00Z", Friday, 50);
    Keys({{"DailyHighScoreDate", "01/31/2025"}, {"Top3Days", "[]"}});
    // The claim's first three attempts: nothing else saves at this launch.
    Suite().Faults().FailNext("CloudSave.Save", services::FaultKind::Failure, 3);
    // The three faults use up one round of attempts, which logs the error. LaunchOn then waits for
    // the queue, so the claim has been sent again and the grant made before the checks below.
    LaunchOn("2025-02-01T09:00:00Z");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed to save data after multiple attempts."));
    EXPECT_EQ(Stored("DailyRewardClaimed"), "01/31/2025") << "kept on the device and sent again";
    EXPECT_EQ(Held("RUBY"), 200) << "the grant follows its claim";
    EXPECT_TRUE(dailyPanel->activeSelf());
    LaunchOn("2025-02-01T11:00:00Z");
    EXPECT_TRUE(log.Contains("has already been claimed"));
    EXPECT_EQ(Held("RUBY"), 200);
}

// The claim is stored while the first save of the balance fails. The balance must come to 200 by
// sending the grant again, and the later launch must not turn that into 400.
TEST_F(RankRewardsTest, AFailedBalanceSaveOfARankRewardIsSentAgain) {
    PostAt("2025-01-31T10:00:00Z", Friday, 50);
    Keys({{"DailyHighScoreDate", "01/31/2025"}, {"Top3Days", "[]"}});
    Suite().Faults().FailNext("Economy.SetBalance", services::FaultKind::RequestFailed, 1);
    LaunchOn("2025-02-01T09:00:00Z");
    EXPECT_EQ(Stored("DailyRewardClaimed"), "01/31/2025");
    EXPECT_EQ(Held("RUBY"), 200);
    LaunchOn("2025-02-01T10:00:00Z");
    EXPECT_TRUE(log.Contains("has already been claimed"));
    EXPECT_EQ(Held("RUBY"), 200);
}

TEST_F(RankRewardsTest, AClaimWaitingForTheServerIsNotPaidAgainAtTheNextLaunch) {
    TempFolder folder("rank-claim");
    // With a file to keep them in, the bookings survive the change of engine that stands for a
    // restart.
    game::BookingQueue::KeepIn(folder / "bookings.json");
    PostAt("2025-01-31T10:00:00Z", Friday, 50);
    Keys({{"DailyHighScoreDate", "01/31/2025"}, {"Top3Days", "[]"}});
    // The claim and its grant cannot be stored at this launch, nor at the next.
    Suite().Faults().FailAlways("CloudSave.Save", services::FaultKind::RequestFailed);
    Suite().Faults().FailAlways("Economy.SetBalance", services::FaultKind::RequestFailed);
    LaunchOn("2025-02-01T09:00:00Z");
    EXPECT_EQ(Held("RUBY"), 0);
    LaunchOn("2025-02-01T10:00:00Z"); // the game quit and started again: its bookings wait in the data folder
    // The claim and its grant from the first launch. A second payment would have added to them.
    EXPECT_EQ(game::BookingQueue::Instance()->Pending(), 2);
    EXPECT_FALSE(log.Contains("successfully claimed")) << "a claim waiting for the server is not paid again"
                                                       << ::testing::PrintToString(log.Messages());
    Suite().Faults().Clear();
    // Once the services answer again the queue empties by itself, without another launch.
    ASSERT_TRUE(RunUntil([] { return game::BookingQueue::IsIdle(); }, 1200));
    EXPECT_EQ(Held("RUBY"), 200);
    EXPECT_EQ(Stored("DailyRewardClaimed"), "01/31/2025");
    LaunchOn("2025-02-01T11:00:00Z");
    EXPECT_EQ(Held("RUBY"), 200);
    // The queue is static and outlives the test, while the folder does not, so it must stop using
    // the file here.
    game::BookingQueue::KeepIn(std::nullopt);
}

// Each pair gets its own claim for the date, but the place on the board is worth 200 once, not
// 400. The launch a day later adds nothing.
TEST_F(RankRewardsTest, BothPairsOnOnePastDatePayOnce) {
    PostAt("2025-01-31T10:00:00Z", Friday, 50);
    Keys({{"DailyHighScoreDate", "01/31/2025"}, {"TomorrowHighScoreDate", "01/31/2025"}, {"Top3Days", "[]"}});
    LaunchOn("2025-02-01T09:00:00Z");
    EXPECT_EQ(Held("RUBY"), 200);
    EXPECT_EQ(Stored("DailyRewardClaimed"), "01/31/2025");
    EXPECT_EQ(Stored("TomorrowRewardClaimed"), "01/31/2025");
    LaunchOn("2025-02-02T09:00:00Z");
    EXPECT_EQ(Held("RUBY"), 200);
}

// The tomorrow score takes over only when it beats a best of the same day, or when the daily pair
// is from an earlier date: 50 replaces 30 but not 80, and it replaces 90 from 01/31 after that
// date has been paid.
TEST_F(RankRewardsTest, TheTomorrowScoreBecomesTheDailyBestOnItsDay) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> daily;
        const char* tomorrowScore;
        const char* dailyAfter;
        std::int64_t rubies; // the old daily date's reward, settled first
    };
    const Case cases[] = {
        {"a higher best of today stays", {{"DailyHighScore", "80"}, {"DailyHighScoreDate", "02/01/2025"}}, "50", "80", 0},
        {"an equal best of today stays", {{"DailyHighScore", "50"}, {"DailyHighScoreDate", "02/01/2025"}}, "50", "50", 0},
        {"a lower best of today is replaced",
         {{"DailyHighScore", "30"}, {"DailyHighScoreDate", "02/01/2025"}},
         "50",
         "50",
         0},
        {"an unpaid earlier date is paid, then replaced",
         {{"DailyHighScore", "90"}, {"DailyHighScoreDate", "01/31/2025"}},
         "50",
         "50",
         200},
    };
    // First place on 01/31, which only the last case needs. The others hold the launch day itself
    // as their daily date, so there is nothing to pay yet.
    PostAt("2025-01-31T10:00:00Z", Friday, 90);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Await(Suite().Economy().SetBalance("RUBY", 0));
        // A claim left from another case would make 01/31 look paid already.
        Await(Suite().CloudSave().Delete("DailyRewardClaimed"));
        std::map<std::string, std::string> keys = c.daily;
        keys["TomorrowHighScore"] = c.tomorrowScore;
        keys["TomorrowHighScoreDate"] = "02/01/2025";
        keys["Top3Days"] = "[]";
        Keys(keys);
        LaunchOn("2025-02-01T09:00:00Z");
        EXPECT_EQ(Stored("DailyHighScore"), c.dailyAfter);
        // The date is the same in every case, whether the old best stayed or was replaced.
        EXPECT_EQ(Stored("DailyHighScoreDate"), "02/01/2025");
        EXPECT_EQ(Held("RUBY"), c.rubies);
    }
}

// With 50 against 90 the player is second, so the launch records the day. A second launch an hour
// later finds the day in the list and does not add it again.
TEST_F(RankRewardsTest, TheDaysInTheTopThree) {
    SetServerTime("2025-01-31T08:00:00Z");
    OtherPosts(Friday, 90);
    PostAt("2025-01-31T09:00:00Z", Friday, 50);

    LaunchOn("2025-01-31T10:00:00Z");
    EXPECT_TRUE(RunUntil([this] { return hub->GetProfileStatistics().Top3Scores() == 1; }));
    EXPECT_EQ(Stored("Top3Days"), "[\"2025-01-31\"]");
    LaunchOn("2025-01-31T11:00:00Z");
    EXPECT_TRUE(RunUntil([this] { return hub->GetProfileStatistics().Top3Scores() == 1; }));
    EXPECT_EQ(Stored("Top3Days"), "[\"2025-01-31\"]") << "one entry per UTC day";

    // A list that cannot be read is left as it is stored.
    Keys({{"Top3Days", "{broken"}});
    LaunchOn("2025-02-07T10:00:00Z");
    // Gives the player a place in the new week's top three, so the unreadable list is the only
    // thing that stops the day from being recorded.
    Await(Suite().Leaderboards().AddPlayerScore(Friday, 95));
    LaunchOn("2025-02-07T11:00:00Z");
    EXPECT_TRUE(RunUntil([this] { return log.Contains("Error tracking top 3 days: "); }));
    // Leaves time for a mistaken save to arrive before the stored list is compared.
    Frames(60);
    EXPECT_EQ(Stored("Top3Days"), "{broken");
    EXPECT_EQ(hub->GetProfileStatistics().Top3Scores(), 0);
}

} // namespace

namespace {

// Launches by hand, since LaunchOn would wait for the profile and the reload has to happen before
// it is ready.
TEST_F(RankRewardsTest, AReloadWhileTheProfileLoadsStillPaysTheReward) {
    PostAt("2025-01-31T10:00:00Z", Friday, 50);
    Keys({{"DailyHighScoreDate", "01/31/2025"}, {"Top3Days", "[]"}});
    StartEngineAgain();
    RegisterRewardsScene();
    SetServerTime("2025-02-01T09:00:00Z");
    engine->LoadScene("Rewards");
    Frames(2);
    // Confirms the premise: if the hub were ready by now, the reload would no longer interrupt
    // anything.
    ASSERT_FALSE(hub->IsInitialized());
    engine->LoadScene("Rewards"); // the first scene's hub goes before it is ready
    Frames(1);
    ASSERT_TRUE(RunUntil([this] { return log.Contains("Reward for DailyHighScoreDate successfully claimed"); }, 1200));
    Frames(30);
    EXPECT_EQ(Held("RUBY"), 200);
}

TEST_F(RankRewardsTest, TheDaysInTheTopThreeAreCountedBeforeTheProfileCountsAsLoaded) {
    // Missions read the count once, when the profile is loaded ("Win 3 Times").
    PostAt("2025-01-31T09:00:00Z", Friday, 50);
    Keys({{"Top3Days", "[\"2025-01-29\",\"2025-01-30\"]"}});
    // The board answers two seconds late. A profile that became ready without waiting for it would
    // show the 2 stored days and not 3.
    Suite().Faults().SetLatency("Leaderboards.GetScores", std::chrono::milliseconds(2000));
    StartEngineAgain();
    RegisterRewardsScene();
    SetServerTime("2025-01-31T10:00:00Z");
    const auto device = *server::IsoTime::Parse("2025-01-31T10:00:00Z");
    platform.SetDeviceClock([device] { return device; });
    engine->LoadScene("Rewards");
    Frames(1);
    ASSERT_TRUE(RunUntil([this] { return hub && hub->IsInitialized(); }, 1200));
    EXPECT_EQ(hub->GetProfileStatistics().Top3Scores(), 3) << "a third day, counted when the profile is ready";
}

// The opposite of waiting for a slow board: when the day cannot be learned at all, the profile
// still becomes ready and counts the one stored day.
TEST_F(RankRewardsTest, TheProfileDoesNotWaitForADayThatNeverComes) {
    Keys({{"Top3Days", "[\"2025-01-29\"]"}});
    FailServerTime(100); // every fetch of the server date fails
    StartEngineAgain();
    RegisterRewardsScene();
    engine->LoadScene("Rewards");
    Frames(1);
    ASSERT_TRUE(RunUntil([this] { return hub && hub->IsInitialized(); }, 1200));
    EXPECT_EQ(hub->GetProfileStatistics().Top3Scores(), 1) << "the stored days, without today's board";
    EXPECT_TRUE(log.Contains("Error tracking top 3 days: the day's board is not known."));
}

// The late day may come after LaunchOn has returned, so the count is waited for.
TEST_F(RankRewardsTest, TheTopThreeAreReadFromTheDaysBoardOnceItIsKnown) {
    PostAt("2025-01-31T09:00:00Z", Friday, 50);
    Keys({{"Top3Days", "[]"}});
    Suite().Faults().SetLatency("CloudCode.*", std::chrono::milliseconds(3000)); // the day comes late
    LaunchOn("2025-01-31T10:00:00Z");
    EXPECT_TRUE(RunUntil([this] { return hub->GetProfileStatistics().Top3Scores() == 1; }, 1200));
    // The count is raised in the game before the list is known to be stored, so the queue must
    // empty before the key is read.
    ASSERT_TRUE(RunUntil([] { return game::BookingQueue::IsIdle(); }, 1200));
    EXPECT_EQ(Stored("Top3Days"), "[\"2025-01-31\"]");
}

// The reload builds a second set of rewards with a notice of its own. The surviving set must take
// over the new scene's parts, as its old ones went with the old scene, and the second set is
// removed.
TEST_F(RankRewardsTest, AReloadedScenesNoticesGoToTheRewardsThatLiveOn) {
    LaunchOn("2025-02-01T09:00:00Z");
    game::RankRewards* rewards = game::RankRewards::Instance();
    ASSERT_NE(rewards, nullptr);
    engine::GameObject* first = dailyPanel;
    engine->ReloadScene();
    Frames(1);
    // Shows that the scene really was built again; otherwise the checks below would pass with the
    // old panel.
    ASSERT_NE(dailyPanel, first);
    EXPECT_EQ(game::RankRewards::Instance(), rewards) << "the rewards live on with the manager";
    EXPECT_EQ(rewards->lastScoreUiPanelDaily.Get(), dailyPanel) << "the reloaded scene's notice";
    EXPECT_EQ(rewards->dailyRewardImg.Get(), dailyPanel->FindChild("Img")->GetComponent<engine::Image>());
    EXPECT_EQ(rewards->rubySprite, ruby);
    EXPECT_EQ(engine::FindObjectsOfType<game::RankRewards>(true).size(), 1u) << "the copy has gone";
}

} // namespace
