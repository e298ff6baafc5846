// The analytics consent question, the three events, and the screen across a
// scene reload, over the embedded backend with its events file.

#include "game/account/AccountFixture.hpp"

#include "engine/core/Find.hpp"
#include "engine/ui/Button.hpp"
#include "game/settings/AnalyticsManager.hpp"
#include "support/TempFolder.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

using game::AnalyticsManager;

namespace {

// Fixture for the consent tests. Its scene holds a hidden screen with two buttons and the manager
// that uses them. A test first stores an answer or none, then launches, and afterwards compares
// three records: the manager's state, the answer in the cloud save, and the events file written by
// the backend.
class AnalyticsConsentTest : public accounttest::AccountFixture {
protected:
    AnalyticsConsentTest() {
        // The path has to be in the settings before the suite is rebuilt from them, and the suite
        // is installed only afterwards, so that the game uses the one that writes to this file.
        settings.analyticsFile = eventsFile;
        RebuildSuite();
        platform.Install<services::ServiceSuite>(&Suite());
        engine->RegisterScene("Consent", [this](engine::Scene&) {
            ++builds;
            BuildScene();
            engine::GameObject* screen = engine::GameObject::Create("AnalyticsConsentScreen");
            // Starts hidden, so a visible screen in a test is the manager's doing.
            screen->SetActive(false);
            auto* confirm = engine::GameObject::Create("Confirm", screen)->AddComponent<engine::Button>();
            auto* decline = engine::GameObject::Create("Decline", screen)->AddComponent<engine::Button>();
            auto* m = engine::GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
            m->AnalyticsConsentScreen = screen;
            m->confirmButton = confirm;
            m->declineButton = decline;
        });
    }

    /// A player who has signed in before and stored this answer (none: nothing stored).
    void StoredAnswer(const std::optional<std::string>& answer) {
        // Signing in comes first because the answer is saved for the signed-in player.
        StartSignedIn();
        if (answer) Await(Suite().CloudSave().Save({{AnalyticsManager::ConsentKey, *answer}}));
    }
    void Launch() {
        engine->LoadScene("Consent");
        // The instance is tested first because it may not exist yet while the scene loads. The
        // wait ends when the stored answer has been dealt with, whether or not the question is
        // shown.
        ASSERT_TRUE(RunUntil([] { return AnalyticsManager::Instance() && AnalyticsManager::Instance()->IsConsentChecked(); }));
        Frames(2);
    }
    AnalyticsManager* Analytics() const { return AnalyticsManager::Instance(); }
    // Includes inactive objects, since the screen is hidden for much of each test.
    engine::GameObject* Screen() const { return engine::FindObjectByName("AnalyticsConsentScreen", true); }
    void Press(const char* name) {
        engine::GameObject* button = engine::FindObjectByName(name, true);
        ASSERT_TRUE(button);
        button->GetComponent<engine::Button>()->Press();
        // Waits for the log line of either answer. The log is not cleared here, so a second press
        // in the same test would be satisfied by the line of the first.
        ASSERT_TRUE(RunUntil([this] { return log.Contains("Analytics consent confirmed") ||
                                             log.Contains("Analytics consent declined"); }));
    }
    std::optional<std::string> Stored() {
        // Asks the backend rather than the manager, so it shows what was really saved. An empty
        // result means that no answer is stored, which differs from a stored "false".
        auto data = Await(Suite().CloudSave().Load({AnalyticsManager::ConsentKey}));
        auto it = data.find(AnalyticsManager::ConsentKey);
        if (it == data.end()) return std::nullopt;
        return it->second;
    }
    /// The events the backend wrote, as JSON lines.
    std::vector<nlohmann::json> Written() const {
        // If the file does not exist, the stream yields no lines and the result is empty, so
        // "nothing was written" needs no special case.
        std::vector<nlohmann::json> out;
        std::ifstream in(eventsFile);
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    /// Sends one of each event and waits until they have been flushed.
    void TrackAll(int score) {
        // The order matters: the tests read the written events by index, with the score first,
        // then coins, then the ad.
        Analytics()->TrackScore(score);
        Analytics()->TrackReviveWithCoins();
        Analytics()->TrackReviveWithAd();
        Frames(20);
    }

    // Must stay declared before the file path, which is built from it; members are initialised in
    // the order of their declaration.
    const TempFolder folder{"analytics"};
    const std::filesystem::path eventsFile = folder / "events.jsonl";
};

// One launch: the answer stored beforehand, whether reading it fails, the expected screen and
// collection states, and the log line of the branch taken.
struct ConsentCase {
    const char* name;
    std::optional<std::string> stored;
    bool failedRead;
    bool screen;
    bool collecting;
    const char* line;
};

class StoredConsentTest : public AnalyticsConsentTest, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(StoredConsentTest, TheStoredAnswerDecidesAtLaunch) {
    const ConsentCase& c = GetParam();
    StoredAnswer(c.stored);
    // Set after the answer has been saved and before the launch, so it is the manager's read that
    // fails.
    if (c.failedRead) Suite().Faults().FailAlways("CloudSave.Load", services::FaultKind::RequestFailed);
    Launch();
    Suite().Faults().Clear();
    EXPECT_TRUE(log.Contains(c.line));
    EXPECT_EQ(Analytics()->IsConsentScreenShown(), c.screen);
    EXPECT_EQ(Analytics()->IsCollecting(), c.collecting);
    // Compares two booleans: the start line must be present when collection is expected and absent
    // when it is not.
    EXPECT_EQ(log.Contains("Starting analytics data collection"), c.collecting);
}

// The match is exact, so "TRUE" counts as no answer and the question is asked. A failed read also
// leads to the question, even though "false" is stored, and collection stays off until the player
// answers.
INSTANTIATE_TEST_SUITE_P(
    Answers, StoredConsentTest,
    ::testing::Values(
        ConsentCase{"true", "true", false, false, true, "Player has consent to analytics use."},
        ConsentCase{"false", "false", false, false, false, "Player has not consent to analytics use. Don't ask again."},
        ConsentCase{"absent", std::nullopt, false, true, false, "Player has not chosen analytics consent. Let's ask."},
        ConsentCase{"other_text", "TRUE", false, true, false, "Player has not chosen analytics consent. Let's ask."},
        ConsentCase{"failed_read", "false", true, true, false, "Player has not chosen analytics consent. Let's ask."}),
    [](const ::testing::TestParamInfo<ConsentCase>& info) { return std::string(info.param.name); });

TEST_F(AnalyticsConsentTest, ADeclinedPlayerRecordsNothingAndIsNeverAskedAgain) {
    StoredAnswer(std::nullopt);
    Launch();
    ASSERT_TRUE(Analytics()->IsConsentScreenShown());
    // Sent while the question is still open; the empty file at the end covers these events as well
    // as those sent after declining.
    TrackAll(5);
    Press("Decline");
    EXPECT_FALSE(Analytics()->IsConsentScreenShown());
    EXPECT_EQ(Stored(), "false");
    TrackAll(9);
    // The game said it sent them; the service dropped every one.
    EXPECT_EQ(log.Count("User score sent to analytics!"), 2);
    // One from each round of tracking: the line is logged whether or not the service accepts the
    // event.
    EXPECT_EQ(log.Count("Revived with ad event sent to analytics!"), 2);
    EXPECT_TRUE(Written().empty());
    EXPECT_FALSE(Analytics()->IsCollecting());
}

TEST_F(AnalyticsConsentTest, AfterConfirmingOnlyLaterEventsAreSent) {
    StoredAnswer(std::nullopt);
    Launch();
    TrackAll(5); // before the answer: dropped
    Press("Confirm");
    EXPECT_FALSE(Analytics()->IsConsentScreenShown());
    EXPECT_EQ(Stored(), "true");
    EXPECT_TRUE(Analytics()->IsCollecting());
    TrackAll(12);
    std::vector<nlohmann::json> events = Written();
    // Six events were tracked, three before the answer and three after it. Only the later three
    // arrive, and the score of 12 rather than 5 shows which round they came from.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["event"], "scoreCollected");
    EXPECT_EQ(events[0]["parameters"], (nlohmann::json{{"userScore", 12}}));
    EXPECT_EQ(events[1]["event"], "revivedWithCoins");
    EXPECT_EQ(events[2]["event"], "revivedWithAd");
    // An event without parameters is written with an empty object, not with null or a missing
    // field.
    EXPECT_EQ(events[2]["parameters"], nlohmann::json::object());
}

TEST_F(AnalyticsConsentTest, AQuestionOpenAtAReloadIsAskedOnTheNewScenesScreen) {
    StoredAnswer(std::nullopt);
    Launch();
    ASSERT_TRUE(Analytics()->IsConsentScreenShown());
    // Kept to compare after the reload. The scene builder creates another manager object each
    // time, yet the instance must remain this one.
    AnalyticsManager* first = Analytics();
    engine->ReloadScene();
    Frames(2);
    EXPECT_EQ(Analytics(), first); // the same manager, the new scene's screen
    ASSERT_TRUE(Screen());
    EXPECT_TRUE(Screen()->activeSelf());
    EXPECT_TRUE(Analytics()->IsConsentScreenShown());
    // The log is not cleared, so a count of one covers both scenes: the reload shows the open
    // question again without repeating the decision.
    EXPECT_EQ(log.Count("Player has not chosen analytics consent. Let's ask."), 1); // asked once per process
    // The new scene's buttons answer it.
    Press("Confirm");
    // Looks the screen up by name in the current scene, so it checks the new screen and not the
    // one that went with the old scene.
    EXPECT_FALSE(Screen()->activeSelf());
    EXPECT_EQ(Stored(), "true");
    // Answered: the next reload shows nothing.
    engine->ReloadScene();
    Frames(2);
    EXPECT_FALSE(Analytics()->IsConsentScreenShown());
}

TEST_F(AnalyticsConsentTest, AFailedSaveStillHidesTheScreenAndConfirmStartsCollection) {
    StoredAnswer(std::nullopt);
    Launch();
    // Set after the launch, so reading the stored answer works and only the save of the new one
    // fails.
    Suite().Faults().FailAlways("CloudSave.Save", services::FaultKind::Failure);
    Press("Confirm");
    Suite().Faults().Clear();
    EXPECT_FALSE(Analytics()->IsConsentScreenShown());
    // Consent given now takes effect for this session even though it could not be stored.
    EXPECT_TRUE(Analytics()->IsCollecting());
    EXPECT_EQ(Stored(), std::nullopt); // asked again at the next launch
}

} // namespace
