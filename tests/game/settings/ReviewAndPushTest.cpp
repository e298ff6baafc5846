// The store review prompt after ten completed runs, once per device, and the
// push-notification hooks, on the device stand-ins.

#include "../account/AccountFixture.hpp"

#include "engine/util/PlayerPrefs.hpp"
#include "game/settings/PushNotificationExample.hpp"
#include "game/settings/ReviewManagerCrossPlatform.hpp"
#include "services/push/NotificationPermissions.hpp"
#include "services/push/PushMessaging.hpp"
#include "services/review/StoreReviewFlow.hpp"
#include "support/TempFolder.hpp"

#include <filesystem>
#include <string>

using game::ReviewManagerCrossPlatform;
using services::ReviewErrorCode;

namespace {

// Puts the review manager and the push component in one scene, with the three device services
// replaced by members the tests can steer and count. A test first sets preferences or service
// answers, then calls Launch(), because the components act on them while the scene starts.
class DeviceHooksTest : public accounttest::AccountFixture {
protected:
    DeviceHooksTest() {
        engine::PlayerPrefs::Open(prefsFile);
        platform.Install<services::StoreReviewFlow>(&review)
            .Install<services::PushMessaging>(&push)
            .Install<services::NotificationPermissions>(&permissions);
        RegisterScene();
        StartSignedIn();
    }
    ~DeviceHooksTest() override {
        // The engine goes first: the scene's components use the open store and the service
        // members, and members of this class are destroyed before those of the base.
        engine.reset();
        engine::PlayerPrefs::Close();
    }
    void RegisterScene() {
        // The builder runs again for every load of the scene, ReloadScene included, so a reload
        // gets new components rather than the old ones.
        engine->RegisterScene("Device", [this](engine::Scene&) {
            BuildScene();
            engine::GameObject::Create("ReviewManager")->AddComponent<ReviewManagerCrossPlatform>();
            engine::GameObject::Create("Push")->AddComponent<game::PushNotificationExample>();
        });
    }
    /// Starts the game as a new process would: the device preferences read
    /// back from their file, a new engine, the scene loaded.
    void Launch() {
        engine.reset();
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::Open(prefsFile);
        StartEngineAgain();
        // The registration belongs to the engine just replaced, so it has to be repeated before
        // the scene can be loaded by name.
        RegisterScene();
        engine->LoadScene("Device");
        Frames(10);
    }
    // Saved at once, so that the count is in the file when Launch() closes and reopens the store.
    void RunsCompleted(int runs) {
        engine::PlayerPrefs::SetInt(ReviewManagerCrossPlatform::RunsCompletedKey, runs);
        engine::PlayerPrefs::Save();
    }

    // Declared before prefsFile, whose initialiser uses it; members are initialised in order of
    // declaration.
    const TempFolder folder{"review"};
    const std::filesystem::path prefsFile = folder / "prefs.json";
    services::StoreReviewFlow review;
    services::PushMessaging push;
    services::NotificationPermissions permissions;
};

TEST_F(DeviceHooksTest, TheReviewIsRequestedOnceAfterTenRunsAcrossLaunches) {
    // One run short of the threshold: the check is logged but no request is made.
    RunsCompleted(9);
    Launch();
    EXPECT_TRUE(log.Contains("Check IF review request"));
    EXPECT_EQ(review.Requests(), 0);
    RunsCompleted(10);
    Launch();
    EXPECT_EQ(review.Requests(), 1);
    EXPECT_EQ(review.Launches(), 1);
    EXPECT_TRUE(log.Contains("Review flow launched successfully."));
    EXPECT_EQ(ReviewManagerCrossPlatform::ReadReportValues()->requested, true);
    // A reload and a later launch, with more runs: never again.
    engine->ReloadScene();
    Frames(10);
    RunsCompleted(11);
    Launch();
    EXPECT_EQ(review.Requests(), 1);
    // The log runs on across launches, so a count of 1 covers the whole test.
    EXPECT_EQ(log.Count("Requesting review..."), 1);
}

TEST_F(DeviceHooksTest, AFailedFlowIsLoggedAndNotAskedForAgain) {
    struct Case {
        ReviewErrorCode request;
        ReviewErrorCode launch;
        const char* line;
    };
    const Case cases[] = {
        {ReviewErrorCode::ErrorRequestingFlow, ReviewErrorCode::NoError, "Error requesting review flow: ErrorRequestingFlow"},
        {ReviewErrorCode::NoError, ReviewErrorCode::ErrorLaunchingFlow, "Error launching review flow: ErrorLaunchingFlow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The case before has left the key set, which would suppress the request. The removal is
        // written out by the Save() inside RunsCompleted below.
        engine::PlayerPrefs::DeleteKey(ReviewManagerCrossPlatform::HasRequestedReviewKey);
        review.SetRequestError(c.request);
        review.SetLaunchError(c.launch);
        // The counter is not reset between cases, so the expectations are relative: the first case
        // takes it from 0 to 1, the second from 1 to 2.
        const int requestsBefore = review.Requests();
        RunsCompleted(10);
        Launch();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.line));
        EXPECT_EQ(review.Requests(), requestsBefore + 1);
        // Ten runs are still stored, so only the remembered request stops a second one: a failed
        // attempt uses up the single prompt.
        Launch();
        EXPECT_EQ(review.Requests(), requestsBefore + 1);
    }
    // A failed request doesn't get as far as launching, and a launch that fails is not counted.
    EXPECT_EQ(review.Launches(), 0);
}

TEST_F(DeviceHooksTest, TheTokenNeverReachesTheLogAndMessagesNameTheirSender) {
    const std::string token = "push-token-3f9a1c77d2";
    Launch();
    ASSERT_EQ(push.SubscriberCount(), 1u);
    push.DeliverToken(token);
    push.DeliverMessage({"sender-42", {{"k", "v"}}});
    Frames(3);
    EXPECT_TRUE(log.Contains("Received a new push registration token."));
    EXPECT_TRUE(log.Contains("Received a new message from: sender-42"));
    for (const std::string& line : log.Messages()) EXPECT_EQ(line.find(token), std::string::npos) << line;
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(token));
    // Each scene load subscribes its own handlers; the old scene's go with it.
    engine->ReloadScene();
    Frames(5);
    // Still 1 after the reload; 2 would mean that the destroyed component had left its handlers
    // behind.
    EXPECT_EQ(push.SubscriberCount(), 1u);
}

TEST_F(DeviceHooksTest, UnavailablePushMessagingHooksNothing) {
    // Set before Launch(), since the component checks the status while the scene starts.
    push.SetDependencyStatus(services::DependencyStatus::UnavailableMissing);
    Launch();
    EXPECT_EQ(push.SubscriberCount(), 0u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UnavailableMissing"));
}

TEST_F(DeviceHooksTest, ThePermissionIsAskedUntilGrantedOrRefusedForGood) {
    const std::string post = services::NotificationPermissions::PostNotifications;
    Launch();
    EXPECT_TRUE(log.Contains(post + " Permission denied"));
    permissions.SetAnswer(post, services::PermissionAnswer::Granted);
    Launch();
    EXPECT_TRUE(log.Contains(post + " Permission granted"));
    Launch();
    EXPECT_TRUE(log.Contains("permission granted!!"));
    EXPECT_EQ(permissions.Prompts(), 2);
}

} // namespace
