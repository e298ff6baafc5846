/*
 * Checks how cloud keys are saved and loaded through the manager: what reaches the store, how
 * often a failed call is tried again, which lines are logged, and how a value, an absent key and a
 * failure differ in the result. The tests mostly arm faults by operation name first, then await
 * the manager's task, then compare result, log and store. Stored and Store talk to the same store
 * without the manager, so they show what really arrived there. Waits are measured as differences
 * of the engine's unscaled time.
 */
#include "services/ServicesFixture.hpp"

#include "engine/core/Find.hpp"
#include "engine/core/GameObject.hpp"
#include "game/profile/SaveGameManager.hpp"
#include "services/Services.hpp"
#include "services/core/FaultPlan.hpp"
#include "services/core/ServiceException.hpp"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

using game::CloudLoadStatus;
using game::SaveGameManager;
using services::FaultKind;
using servicestest::Is;

namespace {

// A signed-in player, the services installed for game code, and the manager.
class SaveGameManagerTest : public servicestest::ServicesFixture {
protected:
    // The services are installed and the player is signed in before the manager is created. The
    // log is cleared last, so that exact counts in the tests cover only lines logged after the
    // setup.
    SaveGameManagerTest() {
        platform.Install<services::ServiceSuite>(&Suite());
        StartSignedIn();
        manager = engine::GameObject::Create("SaveGameManager")->AddComponent<SaveGameManager>();
        log.Clear();
    }
    // Ends the engine while this class's fields still exist: they are destroyed only after this
    // body, and the objects and sinks that use them must not outlive them.
    ~SaveGameManagerTest() override {
        engine.reset();
    }

    /// What the store holds for the player, read past the manager.
    std::optional<std::string> Stored(const std::string& key) {
        std::map<std::string, std::string> data = Await(Suite().CloudSave().Load({key}));
        auto it = data.find(key);
        // An absent key becomes nullopt, while a key stored with an empty text gives an empty
        // string; several tests depend on that difference.
        if (it == data.end()) return std::nullopt;
        return it->second;
    }
    // Awaited, so the value is in the store before the next line of the test runs.
    void Store(const std::string& key, const std::string& value) { Await(Suite().CloudSave().Save({{key, value}})); }
    services::FaultPlan& Faults() { return Suite().Faults(); }
    double Now() const { return engine->time().unscaledTime; }

    /// The time of each log line that contains `text`.
    std::vector<double> TimesOf(const std::string& text) const {
        // Holds times in the order of logging, and only for lines logged after RecordLineTimes was
        // called.
        std::vector<double> out;
        for (const auto& [at, line] : timedLines)
            if (line.find(text) != std::string::npos) out.push_back(at);
        return out;
    }
    void RecordLineTimes() {
        // The sink keeps a pointer to this fixture and reads its engine, so a test that calls this
        // has to remove the sink before the fixture goes.
        sink = engine::Log::AddSink(
            [this](const engine::LogEntry& e) { timedLines.emplace_back(engine->time().unscaledTime, e.message); });
    }

    SaveGameManager* manager = nullptr;
    std::vector<std::pair<double, std::string>> timedLines;
    // Stays -1 until RecordLineTimes stores the handle that RemoveSink needs.
    int sink = -1;
};

TEST_F(SaveGameManagerTest, OneProcessWideInstanceAndALaterCopyRemovesItself) {
    EXPECT_EQ(SaveGameManager::Instance(), manager);
    engine::GameObject* copy = engine::GameObject::Create("Copy");
    copy->AddComponent<SaveGameManager>();
    // The copy gets one frame to disappear before the objects are counted.
    Frames(1);
    EXPECT_EQ(SaveGameManager::Instance(), manager);
    EXPECT_EQ(engine::FindObjectsOfType<SaveGameManager>(true).size(), 1u);
}

TEST_F(SaveGameManagerTest, EachSaveWritesOnlyItsKey) {
    Await(manager->SaveData("DailyHighScore", "12"));
    EXPECT_TRUE(log.Contains("Data saved successfully. Key: DailyHighScore, Value: 12"));
    // This makes the store newer than what the manager last wrote. If the next save also sent the
    // earlier key again, the 30 would fall back to 12.
    Store("DailyHighScore", "30"); // changed meanwhile, as by another device of the player
    Await(manager->SaveDataWithRetry("DailyHighScoreDate", "01/29/2025", 3, 1000));
    EXPECT_TRUE(log.Contains("Data saved successfully on attempt 1"));
    EXPECT_EQ(Stored("DailyHighScore"), "30");
    EXPECT_EQ(Stored("DailyHighScoreDate"), "01/29/2025");
}

// The attempts fall at about 0, 1 and 2 seconds, so the whole call takes 2 seconds. A further wait
// after the third failure would make it 3.
TEST_F(SaveGameManagerTest, ARetriedSaveThatKeepsFailingMakesThreeAttemptsOneSecondApart) {
    Faults().FailAlways("CloudSave.Save", FaultKind::Failure);
    RecordLineTimes();
    double start = Now();
    engine::Task<void> save = manager->SaveDataWithRetry("OverallHighScore", "99", 3, 1000);
    Await(save);
    double took = Now() - start;
    // Removed before the checks, because a failing ASSERT below leaves the test at once and would
    // leave the sink pointing at a destroyed fixture.
    engine::Log::RemoveSink(sink);

    EXPECT_EQ(log.Count("Error saving data: "), 3);
    std::vector<double> attempts;
    for (int n = 1; n <= 3; ++n) {
        std::vector<double> at = TimesOf("Save attempt " + std::to_string(n) + " failed: ");
        // An ASSERT rather than an EXPECT, since the next line reads the first element.
        ASSERT_EQ(at.size(), 1u) << n;
        attempts.push_back(at[0]);
    }
    EXPECT_NEAR(attempts[1] - attempts[0], 1.0, 0.1);
    EXPECT_NEAR(attempts[2] - attempts[1], 1.0, 0.1);
    EXPECT_EQ(log.Count("Failed to save data after multiple attempts."), 1);
    EXPECT_NEAR(took, 2.0, 0.15) << "two waits, none after the last attempt";
    EXPECT_EQ(Stored("OverallHighScore"), std::nullopt);
}

TEST_F(SaveGameManagerTest, ARetriedSaveStopsAtTheFirstSuccess) {
    // Only one call fails, so attempt 1 meets the fault and attempt 2 goes through after the wait.
    Faults().FailNext("CloudSave.Save", FaultKind::RateLimited);
    Await(manager->SaveDataWithRetry("EquippedSkin", "SKIN_3_RED_FROG", 3, 1000));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Rate limit exceeded while saving data: "));
    EXPECT_TRUE(log.Contains("Save attempt 1 failed: "));
    EXPECT_TRUE(log.Contains("Data saved successfully on attempt 2"));
    EXPECT_FALSE(log.Contains("Save attempt 2 failed"));
    EXPECT_EQ(Stored("EquippedSkin"), "SKIN_3_RED_FROG");
}

// A missing sign-in is not counted as a failed attempt: the retrying call logs the same line as
// the plain one, once each, and returns without using its 1000 ms wait.
TEST_F(SaveGameManagerTest, NobodySignedInSendsNothingAndIsNotRetried) {
    Suite().Authentication().SignOut();
    double start = Now();
    Await(manager->SaveDataWithRetry("PlayerName", "Frog", 3, 1000));
    Await(manager->SaveData("PlayerName", "Frog"));
    EXPECT_LT(Now() - start, 0.1);
    EXPECT_EQ(log.Count("Cannot save data: User is not signed in."), 2);
    EXPECT_FALSE(log.Contains("Save attempt"));
    EXPECT_FALSE(log.Contains("Failed to save data after multiple attempts."));
}

TEST_F(SaveGameManagerTest, ARetriedSaveStopsWhenAnotherPlayerSignsInDuringTheWait) {
    const std::string first = Suite().Authentication().PlayerId();
    Faults().FailNext("CloudSave.Save", FaultKind::RateLimited);
    engine::Task<void> save = manager->SaveDataWithRetry("OverallHighScore", "99", 3, 1000);
    while (!log.Contains("Save attempt 1 failed: ")) Frames(1);

    // Passing true makes the next anonymous sign-in create a different player; without it the same
    // player comes back, as a later test shows. The loop above has already seen attempt 1 fail, so
    // the change falls into the wait before attempt 2.
    Suite().Authentication().SignOut(true); // the device moves on to another player
    Await(Suite().Authentication().SignInAnonymously());
    ASSERT_NE(Suite().Authentication().PlayerId(), first);
    ASSERT_FALSE(save.IsCompleted()) << "the switch must happen during the wait";
    Await(save);

    // Stored reads for whoever is signed in, which is now the second player.
    EXPECT_EQ(Stored("OverallHighScore"), std::nullopt) << "the first player's value never reaches the second";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "another player is signed in"));
    EXPECT_FALSE(log.Contains("Save attempt 2"));
    EXPECT_FALSE(log.Contains("Data saved successfully"));
    EXPECT_FALSE(log.Contains("Failed to save data after multiple attempts."));
}

TEST_F(SaveGameManagerTest, ARetriedLoadFailsWhenAnotherPlayerSignsInDuringTheWait) {
    Faults().FailNext("CloudSave.Load", FaultKind::Failure);
    engine::Task<game::CloudLoadResult<std::string>> load =
        manager->LoadDataWithRetryChecked("OverallHighScore", 3, 1000);
    while (!log.Contains("Attempt 1 to load data for key OverallHighScore failed: ")) Frames(1);

    Suite().Authentication().SignOut(true);
    Await(Suite().Authentication().SignInAnonymously());
    // A second attempt would find this value and report it as Present with "5", so the Failed
    // status below shows that the load did not go on under the new player.
    Store("OverallHighScore", "5"); // the second player's own value
    game::CloudLoadResult<std::string> result = Await(load);

    EXPECT_EQ(result.status, CloudLoadStatus::Failed) << "neither the other player's value nor an absent key";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "another player is signed in"));
    EXPECT_FALSE(log.Contains("Data loaded successfully"));
}

// The counterpart of the two tests above: what matters after the wait is which player is signed
// in, not whether the sign-in lasted without a break.
TEST_F(SaveGameManagerTest, ARetriedSaveGoesOnWhenTheSamePlayerSignsInAgainDuringTheWait) {
    const std::string player = Suite().Authentication().PlayerId();
    Faults().FailNext("CloudSave.Save", FaultKind::RateLimited);
    engine::Task<void> save = manager->SaveDataWithRetry("OverallHighScore", "99", 3, 1000);
    while (!log.Contains("Save attempt 1 failed: ")) Frames(1);

    Suite().Authentication().SignOut(); // the device keeps its sign-in: the same player returns
    Await(Suite().Authentication().SignInAnonymously());
    ASSERT_EQ(Suite().Authentication().PlayerId(), player);
    Await(save);

    EXPECT_TRUE(log.Contains("Data saved successfully on attempt 2"));
    EXPECT_EQ(Stored("OverallHighScore"), "99");
}

// Each kind of store failure, for one save and one load.
struct FailureLines {
    FaultKind kind;
    // Both texts are looked for as part of an error line, so whatever follows the colon is left
    // open.
    const char* saveLine;
    const char* loadLine;
};

class StoreFailureTest : public SaveGameManagerTest, public ::testing::WithParamInterface<FailureLines> {};

// Awaiting the save and the loads raises nothing for these kinds. The plain load turns the failure
// into nullopt, and only the checked load keeps it apart from an absent key and carries an error
// text.
TEST_P(StoreFailureTest, IsLoggedByKindAndSwallowed) {
    const FailureLines& c = GetParam();
    Store("AnalyticsConsent", "true");
    Faults().FailNext("CloudSave.Save", c.kind);
    // One fault for each of the two loads through the manager, so both fail and the final read by
    // Stored gets its answer.
    Faults().FailNext("CloudSave.Load", c.kind);
    Faults().FailNext("CloudSave.Load", c.kind);
    Await(manager->SaveData("AnalyticsConsent", "false"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.saveLine)) << c.saveLine;

    EXPECT_EQ(Await(manager->LoadData("AnalyticsConsent")), std::nullopt);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.loadLine)) << c.loadLine;
    game::CloudLoadResult<std::string> checked = Await(manager->LoadDataChecked("AnalyticsConsent"));
    EXPECT_EQ(checked.status, CloudLoadStatus::Failed) << "a failed read is not an absent key";
    EXPECT_FALSE(checked.error.empty());
    EXPECT_EQ(Stored("AnalyticsConsent"), "true") << "a failed save leaves the earlier value";
}

// The last two kinds share the general error lines; validation and rate limit have lines of their
// own.
INSTANTIATE_TEST_SUITE_P(
    Kinds, StoreFailureTest,
    ::testing::Values(
        FailureLines{FaultKind::Validation, "Validation error while saving data: ", "Validation error while loading data: "},
        FailureLines{FaultKind::RateLimited, "Rate limit exceeded while saving data: ",
                     "Rate limit exceeded while loading data: "},
        FailureLines{FaultKind::Failure, "Error saving data: ", "Error loading data: "},
        FailureLines{FaultKind::RequestFailed, "Error saving data: ", "Error loading data: "}),
    [](const ::testing::TestParamInfo<FailureLines>& info) { // "rate_limit"
        std::string name(services::ToString(info.param.kind));
        // GoogleTest accepts only letters, digits and underscores in the name of a parameterized
        // test, so hyphens are replaced.
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

TEST_F(SaveGameManagerTest, LoadsTellAValueAnEmptyTextAndAnAbsentKeyApart) {
    Store("PlayerName", "Frog#1234");
    Store("DailyHighScoreDate", "");
    EXPECT_EQ(Await(manager->LoadData("PlayerName")), "Frog#1234");
    EXPECT_EQ(Await(manager->LoadData("DailyHighScoreDate")), "") << "an empty text stays empty";
    EXPECT_EQ(Await(manager->LoadDataWithRetry("DailyHighScoreDate", 3, 1000)), "");
    EXPECT_EQ(Await(manager->LoadData("Never")), std::nullopt);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No data found for key: Never"));

    // The plain load gives nullopt for an absent key and for a failed read alike, so code that
    // must tell them apart needs this status. An empty text counts as Present.
    EXPECT_EQ(Await(manager->LoadDataChecked("DailyHighScoreDate")).status, CloudLoadStatus::Present);
    EXPECT_EQ(Await(manager->LoadDataChecked("Never")).status, CloudLoadStatus::Absent);
}

// An absent key is a complete answer, not a failure, so the retrying load ends after its first
// read even though three attempts are allowed.
TEST_F(SaveGameManagerTest, AnAbsentKeyIsReadOnceWithoutWaiting) {
    double start = Now();
    EXPECT_EQ(Await(manager->LoadDataWithRetry("TomorrowHighScore", 3, 1000)), std::nullopt);
    EXPECT_LT(Now() - start, 0.1);
    // Counted before the checked load below, which does a read of its own.
    EXPECT_EQ(log.Count("No data found for key: TomorrowHighScore."), 1);
    EXPECT_FALSE(log.Contains("Attempt"));
    EXPECT_EQ(Await(manager->LoadDataWithRetryChecked("TomorrowHighScore", 3, 1000)).status,
              CloudLoadStatus::Absent);
}

TEST_F(SaveGameManagerTest, StoreFailuresOfALoadAreRetried) {
    Store("JumpsTaken", "17");
    // Attempts 1 and 2 fail and attempt 3 reads the value, which takes two waits of one second.
    Faults().FailNext("CloudSave.Load", FaultKind::RateLimited, 2);
    double start = Now();
    EXPECT_EQ(Await(manager->LoadDataWithRetry("JumpsTaken", 3, 1000)), "17");
    EXPECT_NEAR(Now() - start, 2.0, 0.15);
    EXPECT_TRUE(log.Contains("Attempt 1 to load data for key JumpsTaken failed: "));
    EXPECT_TRUE(log.Contains("Attempt 2 to load data for key JumpsTaken failed: "));
    EXPECT_TRUE(log.Contains("Data loaded successfully for key: JumpsTaken on attempt 3"));

    // Starts the second half with an empty log, so its checks do not see the attempts of the
    // first.
    log.Clear();
    Faults().FailAlways("CloudSave.Load", FaultKind::Validation);
    start = Now();
    // When every attempt fails, the plain form ends with nullopt instead of raising.
    EXPECT_EQ(Await(manager->LoadDataWithRetry("JumpsTaken", 3, 1000)), std::nullopt);
    EXPECT_NEAR(Now() - start, 2.0, 0.15) << "no wait after the last attempt";
    EXPECT_EQ(log.Count("Attempt 3 to load data for key JumpsTaken failed: "), 1);
    EXPECT_FALSE(log.Contains("Attempt 4"));
    EXPECT_TRUE(log.Contains("Failed to load data for key JumpsTaken after 3 attempts."));
    game::CloudLoadResult<std::string> checked = Await(manager->LoadDataWithRetryChecked("JumpsTaken", 3, 1000));
    EXPECT_EQ(checked.status, CloudLoadStatus::Failed);
}

TEST_F(SaveGameManagerTest, ALoadWithRetryRaisesAFailureThatIsNotTheStoresOwn) {
    Store("WelcomeBundlePurchased", "true");
    // A single fault is enough to show the rule: if this kind were retried, the second attempt
    // would return "true" and nothing would be raised. LoadData, by contrast, logs the same kind
    // and gives nullopt.
    Faults().FailNext("CloudSave.Load", FaultKind::RequestFailed);
    double start = Now();
    std::exception_ptr raised = FailureOf(manager->LoadDataWithRetry("WelcomeBundlePurchased", 3, 1000));
    EXPECT_TRUE(Is<services::RequestFailedException>(raised));
    EXPECT_LT(Now() - start, 0.1) << "not retried";
    EXPECT_FALSE(log.Contains("Attempt 1 to load data"));

    // The checked form reports it instead of raising.
    Faults().FailNext("CloudSave.Load", FaultKind::Unauthorized);
    game::CloudLoadResult<std::string> checked =
        Await(manager->LoadDataWithRetryChecked("WelcomeBundlePurchased", 3, 1000));
    EXPECT_EQ(checked.status, CloudLoadStatus::Failed);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error loading data: "));
    // The fault was used up by the call before, so this load reads the value, which also shows
    // that the failure left it untouched.
    EXPECT_EQ(Await(manager->LoadDataWithRetryChecked("WelcomeBundlePurchased", 3, 1000)).value, "true");
}

TEST_F(SaveGameManagerTest, NoAttemptsReadNothing) {
    Store("DailyRewardClaimed", "true");
    // With zero attempts the result is nullopt although the key has a value, and no line names the
    // key.
    EXPECT_EQ(Await(manager->LoadDataWithRetry("DailyRewardClaimed", 0, 1000)), std::nullopt);
    EXPECT_FALSE(log.Contains("DailyRewardClaimed"));
}

// The stored text has no spaces between the elements, and a quote inside an element is escaped, so
// it comes back unchanged.
TEST_F(SaveGameManagerTest, AListRoundTripsAsACompactJsonArray) {
    Await(manager->SaveListToCloud({"01/27/2025", "01/29/2025", "with \"quote\""}, "Top3Days"));
    EXPECT_TRUE(log.Contains("List saved to cloud!"));
    EXPECT_EQ(Stored("Top3Days"), R"(["01/27/2025","01/29/2025","with \"quote\""])");
    EXPECT_EQ(Await(manager->LoadListFromCloud("Top3Days")),
              (std::vector<std::string>{"01/27/2025", "01/29/2025", "with \"quote\""}));

    // Saving an empty list writes "[]" over the old array instead of removing the key, so the
    // checked load reports Present with no elements, not Absent.
    Await(manager->SaveListToCloud({}, "Top3Days"));
    EXPECT_EQ(Stored("Top3Days"), "[]");
    game::CloudLoadResult<std::vector<std::string>> empty = Await(manager->LoadListFromCloudChecked("Top3Days"));
    EXPECT_EQ(empty.status, CloudLoadStatus::Present);
    EXPECT_TRUE(empty.value.empty());
}

// Lists that cannot be read: the plain load gives an empty list, the checked
// one says whether there is nothing stored or something it could not read.
struct ListCase {
    const char* name;
    // Without a value the key is never written, which makes the absent case.
    std::optional<std::string> stored;
    // Arms one fault before each of the two loads, since each fault fails only one call.
    bool failRead;
    CloudLoadStatus status;
    const char* line;
};

class ListLoadTest : public SaveGameManagerTest, public ::testing::WithParamInterface<ListCase> {};

// The failed read has a valid list in the store, so its Failed status can come only from the
// fault. "[1,2]" is valid JSON but holds no strings and fails like text that is no JSON at all,
// while an empty text still counts as Present.
TEST_P(ListLoadTest, GivesAnEmptyListAndTellsWhy) {
    const ListCase& c = GetParam();
    if (c.stored) Store("Top3Days", *c.stored);
    if (c.failRead) Faults().FailNext("CloudSave.Load", FaultKind::Failure);
    EXPECT_EQ(Await(manager->LoadListFromCloud("Top3Days")), std::vector<std::string>{});
    EXPECT_TRUE(log.Contains(c.line)) << c.line;
    if (c.failRead) Faults().FailNext("CloudSave.Load", FaultKind::Failure);
    EXPECT_EQ(Await(manager->LoadListFromCloudChecked("Top3Days")).status, c.status);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListLoadTest,
    ::testing::Values(ListCase{"Absent", std::nullopt, false, CloudLoadStatus::Absent, "Top3Days not found"},
                      ListCase{"EmptyText", "", false, CloudLoadStatus::Present, "Loaded value is empty or null."},
                      ListCase{"NotJson", "01/27/2025", false, CloudLoadStatus::Failed, "Error deserializing data: "},
                      ListCase{"NotStrings", "[1,2]", false, CloudLoadStatus::Failed, "Error deserializing data: "},
                      ListCase{"FailedRead", "[\"01/27/2025\"]", true, CloudLoadStatus::Failed,
                               "Error loading data: "}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

TEST_F(SaveGameManagerTest, AFailedListSaveIsLoggedAndKeepsTheStoredList) {
    Store("Top3Days", R"(["01/27/2025"])");
    Faults().FailNext("CloudSave.Save", FaultKind::RateLimited);
    Await(manager->SaveListToCloud({}, "Top3Days"));
    // A list save logs a rate limit with the general error line, whereas SaveData has a separate
    // line for it.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error saving data: "));
    EXPECT_EQ(Stored("Top3Days"), R"(["01/27/2025"])");
}

} // namespace
