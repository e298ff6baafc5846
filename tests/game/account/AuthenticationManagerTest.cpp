/*
 * Drives the start-up sign-in frame by frame and reads its course from the gate, the popups and
 * the log. A restored session comes first, then a provider whose marker is stored, then anonymous
 * sign-in. Closing a provider's popup continues the same attempt anonymously, while closing the
 * no-network or start-up failure popup reloads the scene for a new attempt. The manager outlives
 * these reloads, so counts of log lines and of scene builds tell a new attempt from one that goes
 * on. Faults, provider behaviour and markers have to be in place before the scene loads, because
 * the attempt begins with it.
 */
#include "AccountFixture.hpp"

#include "engine/core/Find.hpp"
#include "services/core/FaultPlan.hpp"

#include <string>
#include <vector>

using accounttest::AccountFixture;
using accounttest::Behaviour;
using engine::PlayerPrefs;
using game::AuthenticationManager;
using services::FaultKind;

namespace {

class AuthenticationManagerTest : public AccountFixture {};

TEST_F(AuthenticationManagerTest, TheGateOpensOnceAndALateWaiterContinuesAtOnce) {
    engine->LoadScene("Main");
    ASSERT_NE(Manager(), nullptr);
    // The task is kept so that the very wait begun before sign-in can be checked again after the
    // gate has opened.
    engine::Task<void> early = Manager()->WaitUntilSignedIn();
    EXPECT_FALSE(early.IsCompleted());
    ASSERT_TRUE(RunUntil([&] { return GateOpen(); }));
    EXPECT_TRUE(early.IsCompleted()) << "a wait begun before sign-in continues in the frame the gate opens";
    EXPECT_TRUE(log.Contains("Signed in anonymously with player ID: " + PlayerId()));

    EXPECT_TRUE(Manager()->WaitUntilSignedIn().IsCompleted()) << "a late waiter continues at once";
    Manager()->OnPlayerSignedIn(); // opening again is harmless
    EXPECT_TRUE(GateOpen());

    Manager()->LogOut();
    EXPECT_TRUE(log.Contains("User logged out successfully."));
    EXPECT_FALSE(Suite().Authentication().IsSignedIn());
    EXPECT_TRUE(Manager()->WaitUntilSignedIn().IsCompleted()) << "signing out never closes the gate";
    // The first call signed the player out, so this one finds nobody signed in and answers with a
    // warning.
    Manager()->LogOut();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "User is not currently signed in."));

    // A reload once the gate is open starts no attempt; the reloaded scene's copy removes itself.
    AuthenticationManager* kept = Manager();
    engine->ReloadScene();
    // A few frames pass before anything is counted, so the reloaded scene has had its start and
    // its extra manager is gone.
    Frames(3);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(Manager(), kept);
    EXPECT_EQ(engine::FindObjectsOfType<AuthenticationManager>(true).size(), 1u);
    // The line appears once for each attempt that finds the network, so a count still at 1 after
    // the reload means that no second attempt began.
    EXPECT_EQ(log.Count("Device is connected to the internet."), 1);
    // The kept manager outlives the scene its provider references came from. It has to take up the
    // new scene's components, or it would go on pointing at those of the old scene.
    EXPECT_EQ(Manager()->googlePlayGamesAuth.Get(), Google()) << "the new scene's provider components are used";
}

// The start-up decision, by what the device knows before launch.
struct StartUpCase {
    // Becomes part of the test's name, which GoogleTest allows to hold letters, digits and
    // underscores, and which has to be unique within the suite.
    const char* name;
    // Has the player signed in before the game starts. Such a session wins over both markers.
    bool signedInBefore;
    const char* googleMarker; // text left under the key; empty: none
    const char* appleMarker;
    // Parts of log lines, not whole ones: "Signed in anonymously with player ID: " matches
    // whatever ID follows it.
    std::vector<std::string> expected;
    // Lines of the ways not taken. They show that a provider was not even tried, which the open
    // gate alone would not tell.
    std::vector<std::string> absent;
};

class StartUpOrderTest : public AccountFixture, public ::testing::WithParamInterface<StartUpCase> {};

TEST_P(StartUpOrderTest, SignsInAsTheMarkersSay) {
    const StartUpCase& c = GetParam();
    if (c.signedInBefore) StartSignedIn();
    // Any non-empty text counts, also one left by an earlier installation.
    if (*c.googleMarker) PlayerPrefs::SetString("GooglePlayAuthCode", c.googleMarker);
    // The dereference looks at the first character, so "" leaves the key unset instead of storing
    // an empty text. The pointers therefore must not be null.
    if (*c.appleMarker) PlayerPrefs::SetString("AppleAuthCode", c.appleMarker);

    StartGame();
    ASSERT_TRUE(RunUntil([&] { return GateOpen(); })) << ::testing::PrintToString(log.Messages());
    EXPECT_TRUE(Suite().Authentication().IsSignedIn());
    // Sign-in without a failure ends without a question to the player, whichever way it took.
    EXPECT_FALSE(Ui()->IsPopupOpen());
    for (const auto& line : c.expected) EXPECT_TRUE(log.Contains(line)) << line;
    for (const auto& line : c.absent) EXPECT_FALSE(log.Contains(line)) << line;
}

// Fragments short enough to match success and failure alike: "Apple sign-in" is found in "Apple
// sign-in successful." and in "Apple sign-in failed: ". Without a marker none of them may appear.
const std::vector<std::string> kAnyProvider = {"Attempting to sign in with Google Play Games...", "Login with Google",
                                               "Sign-in with Apple", "Apple sign-in", "Google Play Games sign-in"};

// The cases fix the order of the decision. With both markers Google is asked and Apple is left
// alone; with a restored session neither is asked, although both markers are set. The Apple marker
// "x" shows that the text itself is not used as a credential.
INSTANTIATE_TEST_SUITE_P(
    Markers, StartUpOrderTest,
    ::testing::Values(
        StartUpCase{"AlreadySignedIn", true, "linked", "linked", {"User is already signed in."},
                    {"Attempting to sign in with Google Play Games...", "Login with Google", "Sign-in with Apple",
                     "Signed in anonymously"}},
        StartUpCase{"GoogleMarker", false, "4/0AX4XfWh-left-by-an-old-install", "",
                    {"Device is connected to the internet.", "Attempting to sign in with Google Play Games...",
                     "Login with Google Play Games successful.", "SignIn is successful.",
                     "Google Play Games sign-in successful."},
                    {"Signed in anonymously", "Apple sign-in", "User is already signed in."}},
        StartUpCase{"NoMarker", false, "", "",
                    {"User has not logged into Apple or Google previously. Sign in anonymously.",
                     "Signed in anonymously with player ID: "},
                    kAnyProvider},
        StartUpCase{"AppleMarker", false, "", "x", {"SignIn is successful.", "Apple sign-in successful."},
                    {"Attempting to sign in with Google Play Games...", "Signed in anonymously",
                     "User has not logged into Apple or Google previously."}},
        StartUpCase{"BothMarkers", false, "linked", "linked",
                    {"Attempting to sign in with Google Play Games...", "Google Play Games sign-in successful."},
                    {"Sign-in with Apple", "Apple sign-in", "Signed in anonymously"}}),
    [](const ::testing::TestParamInfo<StartUpCase>& info) { return std::string(info.param.name); });

// A provider that fails at start-up: its popup, and anonymous sign-in only once it is closed.
struct ProviderFailureCase {
    const char* name;
    // The two flags choose the markers stored before launch, and also what has to be left under
    // the same keys at the end.
    bool googleMarker;
    bool appleMarker;
    // Called after the markers are set and before the game starts. It gets everything that can be
    // made to fail, and each case touches just the one it needs, which is why the lambdas leave
    // the other parameters unnamed.
    std::function<void(AccountFixture&, services::LocalGooglePlayGamesClient&, services::LocalAppleSignInClient&,
                       services::FaultPlan&)>
        fail;
    const char* popup;
    std::string failureLine;
};

class ProviderFailureTest : public AccountFixture, public ::testing::WithParamInterface<ProviderFailureCase> {};

// Follows one failed provider from its popup through a stretch of waiting to the anonymous
// sign-in. The attempt is a single one throughout: it is suspended on the popup and goes on when
// the popup closes.
TEST_P(ProviderFailureTest, ShowsItsPopupAndFallsBackToAnonymousOnlyWhenClosed) {
    const ProviderFailureCase& c = GetParam();
    if (c.googleMarker) PlayerPrefs::SetString("GooglePlayAuthCode", "linked");
    if (c.appleMarker) PlayerPrefs::SetString("AppleAuthCode", "linked");
    c.fail(*this, *google, *apple, Suite().Faults());

    StartGame();
    ASSERT_TRUE(RunUntil([&] { return PopupShows(c.popup); })) << ::testing::PrintToString(log.Messages());
    EXPECT_TRUE(log.Contains(c.failureLine)) << c.failureLine;
    // The popup is left open for 180 frames, long enough for a fallback that did not wait for the
    // player to show up in the gate or the log.
    Frames(180);
    EXPECT_FALSE(GateOpen()) << "the gate waits for the popup";
    EXPECT_FALSE(log.Contains("Signed in anonymously"));
    // The attempt still counts as under way because it is waiting for the popup. The start-up
    // failure popup differs: there the attempt is already over while the popup is open.
    EXPECT_TRUE(Manager()->IsStartUpAttemptUnderWay());

    ClosePopup();
    ASSERT_TRUE(RunUntil([&] { return GateOpen(); }));
    EXPECT_TRUE(log.Contains("Error popup closed."));
    EXPECT_TRUE(log.Contains("Signed in anonymously with player ID: " + PlayerId()));
    EXPECT_FALSE(Manager()->IsStartUpAttemptUnderWay());
    EXPECT_FALSE(log.Contains("Apple sign-in successful.")) << "the fallback is anonymous, never the other provider";
    // The markers stay, so the next launch tries the provider again.
    EXPECT_EQ(PlayerPrefs::GetString("GooglePlayAuthCode"), c.googleMarker ? "linked" : "");
    EXPECT_EQ(PlayerPrefs::GetString("AppleAuthCode"), c.appleMarker ? "linked" : "");
    // Closing a provider's popup continues in the same scene; it does not reload, as closing the
    // other two popups does.
    EXPECT_EQ(builds, 1);
}

// The cases stop the sign-in at different steps: the provider refuses, it gives nothing usable,
// the device does not support it, or the service turns down what the provider issued. All steps of
// one provider end in the same popup, so the log line is what tells them apart.
INSTANTIATE_TEST_SUITE_P(
    Providers, ProviderFailureTest,
    ::testing::Values(
        ProviderFailureCase{"GoogleLoginRefused", true, false,
                            [](auto&, auto& g, auto&, auto&) { g.Provider().SetBehaviour(Behaviour::Refuse); },
                            AuthenticationManager::GooglePlayGamesFailedMessage,
                            "Login with Google Play Games failed."},
        ProviderFailureCase{"GoogleGivesNoCode", true, false,
                            [](auto&, auto& g, auto&, auto&) { g.Provider().SetBehaviour(Behaviour::ReturnNothing); },
                            AuthenticationManager::GooglePlayGamesFailedMessage,
                            "Authorization code is empty. Make sure the user is logged into Google Play Games."},
        ProviderFailureCase{"GoogleServiceSignInRefused", true, false,
                            [](auto&, auto&, auto&, services::FaultPlan& f) {
                                // The provider itself still works here. The failure comes one step
                                // later, when the service is given the code.
                                f.FailNext("Authentication.SignInWithGooglePlayGames", FaultKind::InvalidCredential);
                            },
                            AuthenticationManager::GooglePlayGamesFailedMessage, "Google Play Games sign-in failed: "},
        ProviderFailureCase{"BothMarkersGoogleRefused", true, true,
                            [](auto&, auto& g, auto&, auto&) { g.Provider().SetBehaviour(Behaviour::Refuse); },
                            AuthenticationManager::GooglePlayGamesFailedMessage,
                            "Google Play Games sign-in failed. Falling back to anonymous login..."},
        ProviderFailureCase{"AppleLoginRefused", false, true,
                            [](auto&, auto&, auto& a, auto&) { a.Provider().SetBehaviour(Behaviour::Refuse); },
                            AuthenticationManager::AppleFailedMessage, "Sign-in with Apple error. Message: "},
        ProviderFailureCase{"AppleNotAnAppleIdCredential", false, true,
                            [](auto&, auto&, auto& a, auto&) { a.Provider().SetBehaviour(Behaviour::ReturnNothing); },
                            AuthenticationManager::AppleFailedMessage,
                            "Sign-in with Apple error. Message: appleIDCredential is null"},
        ProviderFailureCase{"AppleUnsupportedDevice", false, true,
                            [](auto&, auto&, auto& a, auto&) { a.SetSupported(false); },
                            AuthenticationManager::AppleFailedMessage,
                            "Authorization code is empty. Make sure the user is logged into Apple."},
        ProviderFailureCase{"AppleServiceSignInRefused", false, true,
                            [](auto&, auto&, auto&, services::FaultPlan& f) {
                                // A failed request instead of a refused credential: the player
                                // sees the same popup and gets the same fallback.
                                f.FailNext("Authentication.SignInWithApple", FaultKind::RequestFailed);
                            },
                            AuthenticationManager::AppleFailedMessage, "Apple sign-in failed: "}),
    [](const ::testing::TestParamInfo<ProviderFailureCase>& info) { return std::string(info.param.name); });

// Three launches in a row, two offline and one online, each begun by loading the scene. The counts
// at the end come from all three: two warnings, two closed popups and one launch that found the
// network.
TEST_F(AuthenticationManagerTest, TheNoNetworkPopupReloadsTheSceneAndTheRelaunchSignsIn) {
    platform.SetNetworkReachable(false);
    StartGame();
    AuthenticationManager* kept = Manager();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No internet connection available."));
    EXPECT_TRUE(PopupShows(AuthenticationManager::NoInternetMessage));
    Frames(60);
    EXPECT_FALSE(GateOpen());

    // Closed while still offline: the reload launches again, and says so again.
    ClosePopup();
    // The second build has already happened when ClosePopup returns, so the reload hangs on the
    // closing itself.
    EXPECT_EQ(builds, 2);
    Frames(2);
    EXPECT_TRUE(PopupShows(AuthenticationManager::NoInternetMessage));
    EXPECT_EQ(log.Count("No internet connection available."), 2);
    EXPECT_FALSE(Suite().IsInitialized()) << "nothing is started without the network";

    // Closed after the network came back: the reload signs in.
    platform.SetNetworkReachable(true);
    // The network has to be back before the popup is closed, because the reload that follows
    // checks it again.
    ClosePopup();
    EXPECT_EQ(builds, 3);
    ASSERT_TRUE(RunUntil([&] { return GateOpen(); }));
    EXPECT_EQ(Manager(), kept) << "the same manager across the reloads";
    EXPECT_EQ(log.Count("Error popup closed."), 2);
    // The two offline launches stopped before this line, so just the third one logged it.
    EXPECT_EQ(log.Count("Device is connected to the internet."), 1);
    EXPECT_TRUE(log.Contains("Signed in anonymously with player ID: "));
}

// The services do not start, or anonymous sign-in fails: the popup, whose
// closing reloads the scene, and the reload's attempt signs in.
struct StartUpFailureCase {
    const char* name;
    // Names the service call that fails, as the fault plan knows it.
    const char* operation;
    FaultKind kind;
    // The beginning of the error line; the reason that follows it is not compared.
    const char* line;
};

class StartUpFailureTest : public AccountFixture, public ::testing::WithParamInterface<StartUpFailureCase> {};

TEST_P(StartUpFailureTest, ShowsAPopupWhoseClosingTriesAgain) {
    const StartUpFailureCase& c = GetParam();
    // One call fails and the next goes through, so the same set-up serves both the failing launch
    // and the reload that succeeds.
    Suite().Faults().FailNext(c.operation, c.kind);
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return PopupShows(AuthenticationManager::StartUpFailedMessage); }))
        << ::testing::PrintToString(log.Messages());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.line)) << c.line;
    EXPECT_FALSE(GateOpen());
    // The attempt has ended although its popup is still open. What follows is a new attempt after
    // the reload, not the rest of this one.
    EXPECT_FALSE(Manager()->IsStartUpAttemptUnderWay());
    Frames(60);
    EXPECT_EQ(builds, 1) << "nothing happens until the player closes the popup";

    ClosePopup();
    EXPECT_EQ(builds, 2);
    ASSERT_TRUE(RunUntil([&] { return GateOpen(); }));
    // Both launches found the network: the first failed after that line, the second signed in.
    EXPECT_EQ(log.Count("Device is connected to the internet."), 2);
    EXPECT_FALSE(Ui()->IsPopupOpen());
}

// The kind of fault decides the line. For anonymous sign-in a plain Failure is logged as
// "Anonymous sign-in failed: ", while a failed request is reported with the more general line
// about starting the services. The popup and the retry are the same for all.
INSTANTIATE_TEST_SUITE_P(
    Faults, StartUpFailureTest,
    ::testing::Values(StartUpFailureCase{"ServicesDoNotStart", "Services.Initialize", FaultKind::RequestFailed,
                                         "Starting the services and signing in failed: "},
                      StartUpFailureCase{"AnonymousSignInRefused", "Authentication.SignInAnonymously",
                                         FaultKind::Failure, "Anonymous sign-in failed: "},
                      StartUpFailureCase{"AnonymousSignInRequestFails", "Authentication.SignInAnonymously",
                                         FaultKind::RequestFailed, "Starting the services and signing in failed: "}),
    [](const ::testing::TestParamInfo<StartUpFailureCase>& info) { return std::string(info.param.name); });

// Two failures in one launch: first the provider, then the anonymous fallback. The second one must
// not leave the player without a popup, since the gate is still shut and nothing else would start
// a new attempt.
TEST_F(AuthenticationManagerTest, AFallbackAfterTheProviderPopupThatFailsAlsoEndsInTheRetryPopup) {
    PlayerPrefs::SetString("GooglePlayAuthCode", "linked");
    google->Provider().SetBehaviour(Behaviour::Refuse);
    // The fault stays in wait while Google is tried, because that way does not call the anonymous
    // sign-in. The fallback is the first to meet it.
    Suite().Faults().FailNext("Authentication.SignInAnonymously", FaultKind::RequestFailed);
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return PopupShows(AuthenticationManager::GooglePlayGamesFailedMessage); }));
    ClosePopup();
    ASSERT_TRUE(RunUntil([&] { return PopupShows(AuthenticationManager::StartUpFailedMessage); }));
    EXPECT_FALSE(GateOpen());

    // Set before the popup is closed, since closing it reloads the scene and the new attempt asks
    // the provider again.
    google->Provider().SetBehaviour(Behaviour::Issue);
    ClosePopup();
    ASSERT_TRUE(RunUntil([&] { return GateOpen(); }));
    EXPECT_TRUE(log.Contains("Google Play Games sign-in successful.")) << "the next launch tries the provider again";
}

TEST_F(AuthenticationManagerTest, AReloadDuringTheProviderPopupStartsAFreshAttempt) {
    // The popup goes with the old scene, so the attempt waiting on it could
    // never finish; the reload starts a new one instead of leaving the gate shut.
    PlayerPrefs::SetString("GooglePlayAuthCode", "linked");
    google->Provider().SetBehaviour(Behaviour::Refuse);
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return PopupShows(AuthenticationManager::GooglePlayGamesFailedMessage); }));

    // The provider has to work before the reload, as the fresh attempt asks it straight away.
    google->Provider().SetBehaviour(Behaviour::Issue);
    engine->ReloadScene();
    ASSERT_TRUE(RunUntil([&] { return GateOpen(); }));
    EXPECT_TRUE(log.Contains("Google Play Games sign-in successful."));
    // One line from the abandoned attempt and one from the new one.
    EXPECT_EQ(log.Count("Attempting to sign in with Google Play Games..."), 2);
    // The abandoned attempt must not go on to its anonymous fallback once its popup has gone with
    // the scene.
    EXPECT_FALSE(log.Contains("Signed in anonymously"));
}

TEST_F(AuthenticationManagerTest, NoSecondAttemptWhileOneIsUnderWay) {
    // The long start of the services keeps the first attempt busy, so the reload below falls into
    // the middle of it.
    Suite().Faults().SetLatency("Services.Initialize", std::chrono::milliseconds(1000));
    StartGame();
    EXPECT_TRUE(Manager()->IsStartUpAttemptUnderWay());
    engine->ReloadScene();
    ASSERT_TRUE(RunUntil([&] { return GateOpen(); }));
    // A reload during running work leaves that attempt to finish, unlike one during the provider's
    // popup, where a second attempt is needed.
    EXPECT_EQ(log.Count("Device is connected to the internet."), 1);
    EXPECT_EQ(log.Count("Signed in anonymously with player ID: "), 1);
}

} // namespace
